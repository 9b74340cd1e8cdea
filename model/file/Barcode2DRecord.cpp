#include "model/file/Barcode2DRecord.h"

namespace morvak {

void Barcode2DRecord::Pack(ByteWriter& out, int fileVersion) const
{
    fileVersion >= 7 ? PackV7(out) : PackV6(out);
}

bool Barcode2DRecord::Unpack(ByteReader& in, int fileVersion)
{
    *this = {};
    if (!in.Need(FixedSize(fileVersion), "2-D code record")) return false;
    return fileVersion >= 7 ? UnpackV7(in) : UnpackV6(in);
}

void Barcode2DRecord::PackV7(ByteWriter& out) const
{
    const bool bound = !dataSource.empty();
    const bool serial = autoSerial && bound && !serialFactorId.empty();
    const std::string& storedFormat = bound ? format : std::string();

    for (uint8_t b : {printable, printAsGraphic, autoExtent, uint8_t(serial), previewEditable, keyword}) out.U8(b);
    out.Zeros(2);
    for (int32_t v : {x, y, width, height, angle, moduleWidth, moduleHeight, errorLevel, version, mask}) out.I32(v);
    out.FixedText(typeName, kFixedTextSize);
    out.FixedText(dataSource, kFixedTextSize);
    out.FixedText(serial ? serialFactorId : std::string(), kFixedTextSize);
    out.FixedText(serial ? serialFactorName : std::string(), kFixedTextSize);
    out.I32(ByteWriter::TailLength(rawContent));
    out.I32(ByteWriter::TailLength(storedFormat));
    out.I32(static_cast<int32_t>(logo.size()));
    out.U8(storedFormat.empty() ? 0 : formatType);
    out.Zeros(3);
    for (int32_t v : {foreColor, backColor, margin}) out.I32(v);
    out.U8(fixedSize);
    out.Zeros(183);
    out.Tail(rawContent);
    out.Tail(storedFormat);
    out.Append(logo);
}

bool Barcode2DRecord::UnpackV7(ByteReader& in)
{
    for (uint8_t* b : {&printable, &printAsGraphic, &autoExtent, &autoSerial, &previewEditable, &keyword})
        *b = in.U8();
    in.Skip(2);
    for (int32_t* v : {&x, &y, &width, &height, &angle, &moduleWidth, &moduleHeight, &errorLevel, &version, &mask})
        *v = in.I32();
    typeName = in.FixedText(kFixedTextSize);
    dataSource = in.FixedText(kFixedTextSize);
    serialFactorId = in.FixedText(kFixedTextSize);
    serialFactorName = in.FixedText(kFixedTextSize);
    const int32_t contentLength = in.I32();
    const int32_t formatLength = in.I32();
    const int32_t logoLength = in.I32();
    formatType = in.U8();
    in.Skip(3);
    for (int32_t* v : {&foreColor, &backColor, &margin}) *v = in.I32();
    fixedSize = in.U8();
    in.Skip(183);
    rawContent = in.Tail(contentLength, "2-D code content");
    format = in.Tail(formatLength, "2-D code format");
    logo = in.BlobTail(logoLength, "2-D code logo");
    return in.Ok();
}

void Barcode2DRecord::PackV6(ByteWriter& out) const
{
    for (uint8_t b : {printable, contentIsFormat, printAsGraphic, autoExtent}) out.U8(b);
    for (int32_t v : {x, y, width, height, angle, moduleWidth, moduleHeight, errorLevel, version, mask}) out.I32(v);
    out.FixedText(typeName, kFixedTextSize);
    out.FixedText(dataSource, kFixedTextSize);
    out.I32(ByteWriter::TailLength(rawContent));
    out.I32(static_cast<int32_t>(logo.size()));
    out.U8(previewEditable);
    out.U8(keyword);
    out.Zeros(18);
    out.Tail(rawContent);
    out.Append(logo);
}

bool Barcode2DRecord::UnpackV6(ByteReader& in)
{
    for (uint8_t* b : {&printable, &contentIsFormat, &printAsGraphic, &autoExtent}) *b = in.U8();
    for (int32_t* v : {&x, &y, &width, &height, &angle, &moduleWidth, &moduleHeight, &errorLevel, &version, &mask})
        *v = in.I32();
    typeName = in.FixedText(kFixedTextSize);
    dataSource = in.FixedText(kFixedTextSize);
    const int32_t contentLength = in.I32();
    const int32_t logoLength = in.I32();
    previewEditable = in.U8();
    keyword = in.U8();
    in.Skip(18);
    rawContent = in.Tail(contentLength, "2-D code content");
    logo = in.BlobTail(logoLength, "2-D code logo");
    return in.Ok();
}

}  // namespace morvak
