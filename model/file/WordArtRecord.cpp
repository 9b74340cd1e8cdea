#include "model/file/WordArtRecord.h"

namespace morvak {

void WordArtRecord::Pack(ByteWriter& out, int) const
{
    out.U8(printable);
    out.U8(outline);
    out.Zeros(2);
    for (int32_t v : {effect, x, y, width, height, angle, color, circleStep, outlineWidth}) out.I32(v);
    out.LogFont(font);
    out.I32(ByteWriter::TailLength(text));
    out.Zeros(20);
    out.Tail(text);
}

bool WordArtRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "word art record")) return false;
    printable = in.U8();
    outline = in.U8();
    in.Skip(2);
    for (int32_t* v : {&effect, &x, &y, &width, &height, &angle, &color, &circleStep, &outlineWidth}) *v = in.I32();
    font = in.LogFont();
    const int32_t textLength = in.I32();
    in.Skip(20);
    text = in.Tail(textLength, "word art text");
    return in.Ok();
}

}  // namespace morvak
