#include "model/file/BarcodeRecord.h"

namespace morvak {

void BarcodeRecord::Pack(ByteWriter& out, int version) const
{
    version >= 7 ? PackV7(out) : PackV6(out);
}

bool BarcodeRecord::Unpack(ByteReader& in, int version)
{
    *this = {};
    if (!in.Need(FixedSize(version), "barcode record")) return false;
    return version >= 7 ? UnpackV7(in) : UnpackV6(in);
}

void BarcodeRecord::PackV7(ByteWriter& out) const
{
    const bool bound = !dataSource.empty();
    const bool serial = autoSerial && bound && !serialFactorId.empty();
    const std::string& storedFormat = bound ? format : std::string();

    for (uint8_t b : {printable, showText, textAbove, checkDigit, includeAsterisks, printAsGraphic, customFont,
                      uint8_t(serial), previewEditable, keyword})
        out.U8(b);
    out.Zeros(2);
    for (int32_t v : {x, y, width, height, moduleWidth, barHeight, angle, textAlign}) out.I32(v);
    out.F32(wideRatio);
    out.LogFont(font);
    out.FixedText(typeName, kFixedTextSize);
    out.FixedText(dataSource, kFixedTextSize);
    out.FixedText(serial ? serialFactorId : std::string(), kFixedTextSize);
    out.FixedText(serial ? serialFactorName : std::string(), kFixedTextSize);
    out.Zeros(100);
    out.I32(ByteWriter::TailLength(rawContent));
    out.I32(ByteWriter::TailLength(storedFormat));
    out.U8(storedFormat.empty() ? 0 : formatType);
    out.Zeros(3);
    for (int32_t v : {foreColor, backColor, margin}) out.I32(v);
    out.Zeros(180);
    out.Tail(rawContent);
    out.Tail(storedFormat);
}

bool BarcodeRecord::UnpackV7(ByteReader& in)
{
    for (uint8_t* b : {&printable, &showText, &textAbove, &checkDigit, &includeAsterisks, &printAsGraphic,
                       &customFont, &autoSerial, &previewEditable, &keyword})
        *b = in.U8();
    in.Skip(2);
    for (int32_t* v : {&x, &y, &width, &height, &moduleWidth, &barHeight, &angle, &textAlign}) *v = in.I32();
    wideRatio = in.F32();
    font = in.LogFont();
    typeName = in.FixedText(kFixedTextSize);
    dataSource = in.FixedText(kFixedTextSize);
    serialFactorId = in.FixedText(kFixedTextSize);
    serialFactorName = in.FixedText(kFixedTextSize);
    in.Skip(100);
    const int32_t contentLength = in.I32();
    const int32_t formatLength = in.I32();
    formatType = in.U8();
    in.Skip(3);
    for (int32_t* v : {&foreColor, &backColor, &margin}) *v = in.I32();
    in.Skip(180);
    rawContent = in.Tail(contentLength, "barcode content");
    format = in.Tail(formatLength, "barcode format");
    return in.Ok();
}

void BarcodeRecord::PackV6(ByteWriter& out) const
{
    for (uint8_t b : {printable, uint8_t(0), showText, textAbove, checkDigit, includeAsterisks, printAsGraphic,
                      customFont})
        out.U8(b);
    for (int32_t v : {x, y, width, height, moduleWidth, barHeight, angle, textAlign}) out.I32(v);
    out.F32(wideRatio);
    out.LogFont(font);
    out.FixedText(typeName, kFixedTextSize);
    out.FixedText(dataSource, kFixedTextSize);
    out.I32(ByteWriter::TailLength(rawContent));
    out.U8(previewEditable);
    out.U8(keyword);
    out.Zeros(18);
    out.Tail(rawContent);
}

bool BarcodeRecord::UnpackV6(ByteReader& in)
{
    printable = in.U8();
    in.Skip(1);
    for (uint8_t* b : {&showText, &textAbove, &checkDigit, &includeAsterisks, &printAsGraphic, &customFont})
        *b = in.U8();
    for (int32_t* v : {&x, &y, &width, &height, &moduleWidth, &barHeight, &angle, &textAlign}) *v = in.I32();
    wideRatio = in.F32();
    font = in.LogFont();
    typeName = in.FixedText(kFixedTextSize);
    dataSource = in.FixedText(kFixedTextSize);
    const int32_t contentLength = in.I32();
    previewEditable = in.U8();
    keyword = in.U8();
    in.Skip(18);
    rawContent = in.Tail(contentLength, "barcode content");
    return in.Ok();
}

}  // namespace morvak
