#include "model/file/TextRecord.h"

namespace morvak {

void TextRecord::Pack(ByteWriter& out, int version) const
{
    version >= 7 ? PackV7(out) : PackV6(out);
}

bool TextRecord::Unpack(ByteReader& in, int version)
{
    *this = {};
    if (!in.Need(FixedSize(version), "text record")) return false;
    return version >= 7 ? UnpackV7(in) : UnpackV6(in);
}

void TextRecord::PackV7(ByteWriter& out) const
{
    const bool bound = !dataSource.empty();
    const bool serial = autoSerial && bound && !serialFactorId.empty();
    const std::string& storedFormat = bound ? format : std::string();
    const bool withOptions = bound && singleLine && editType != 0 && !editOptions.empty();
    const std::string& storedOptions = withOptions ? editOptions : std::string();

    for (uint8_t b : {printable, invert, autoSize, singleLine, boxBackground, uint8_t(serial), previewEditable, keyword})
        out.U8(b);
    for (int32_t v : {x, y, width, height, angle, foreColor, backColor, hAlign, vAlign}) out.I32(v);
    out.LogFont(font);
    out.FixedText(dataSource, kFixedTextSize);
    out.FixedText(serial ? serialFactorId : std::string(), kFixedTextSize);
    out.FixedText(serial ? serialFactorName : std::string(), kFixedTextSize);
    out.Zeros(2);
    out.I32(ByteWriter::TailLength(rawContent));
    out.I32(ByteWriter::TailLength(storedFormat));
    out.U8(storedFormat.empty() ? 0 : formatType);
    out.U8(shrinkToFit);
    out.U8(withOptions ? editType : 0);
    out.U8(0);
    out.I32(ByteWriter::TailLength(storedOptions));
    out.I32(lineSpacing);
    out.Zeros(188);
    out.Tail(rawContent);
    out.Tail(storedFormat);
    out.Tail(storedOptions);
}

bool TextRecord::UnpackV7(ByteReader& in)
{
    for (uint8_t* b : {&printable, &invert, &autoSize, &singleLine, &boxBackground, &autoSerial, &previewEditable,
                       &keyword})
        *b = in.U8();
    for (int32_t* v : {&x, &y, &width, &height, &angle, &foreColor, &backColor, &hAlign, &vAlign}) *v = in.I32();
    font = in.LogFont();
    dataSource = in.FixedText(kFixedTextSize);
    serialFactorId = in.FixedText(kFixedTextSize);
    serialFactorName = in.FixedText(kFixedTextSize);
    in.Skip(2);
    const int32_t contentLength = in.I32();
    const int32_t formatLength = in.I32();
    formatType = in.U8();
    shrinkToFit = in.U8();
    editType = in.U8();
    in.Skip(1);
    const int32_t optionsLength = in.I32();
    lineSpacing = in.I32();
    in.Skip(188);
    rawContent = in.Tail(contentLength, "text content");
    format = in.Tail(formatLength, "text format");
    editOptions = in.Tail(optionsLength, "text edit options");
    return in.Ok();
}

void TextRecord::PackV6(ByteWriter& out) const
{
    for (uint8_t b : {printable, contentIsFormat, invert, autoSize, singleLine}) out.U8(b);
    out.Zeros(3);
    for (int32_t v : {x, y, width, height, angle, foreColor, backColor, hAlign, vAlign}) out.I32(v);
    out.LogFont(font);
    out.FixedText(dataSource, kFixedTextSize);
    out.Zeros(2);
    out.I32(ByteWriter::TailLength(rawContent));
    for (uint8_t b : {boxBackground, previewEditable, keyword}) out.U8(b);
    out.Zeros(17);
    out.Tail(rawContent);
}

bool TextRecord::UnpackV6(ByteReader& in)
{
    for (uint8_t* b : {&printable, &contentIsFormat, &invert, &autoSize, &singleLine}) *b = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &height, &angle, &foreColor, &backColor, &hAlign, &vAlign}) *v = in.I32();
    font = in.LogFont();
    dataSource = in.FixedText(kFixedTextSize);
    in.Skip(2);
    const int32_t contentLength = in.I32();
    for (uint8_t* b : {&boxBackground, &previewEditable, &keyword}) *b = in.U8();
    in.Skip(17);
    rawContent = in.Tail(contentLength, "text content");
    return in.Ok();
}

}  // namespace morvak
