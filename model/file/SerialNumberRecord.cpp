#include "model/file/SerialNumberRecord.h"

namespace morvak {

void SerialNumberRecord::Pack(ByteWriter& out, int) const
{
    for (uint8_t b : {printable, inverse, secondFlag, uint8_t(0)}) out.U8(b);
    for (int32_t v : {x, y, width, height, angle, textColor, backColor, 0}) out.I32(v);
    out.LogFont(font);
    out.FixedText(text, kTextFieldSize);
    out.I32(ByteWriter::TailLength(definition));
    out.Zeros(20);
    out.Tail(definition);
}

bool SerialNumberRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "serial-number record")) return false;
    printable = in.U8();
    inverse = in.U8();
    secondFlag = in.U8();
    in.Skip(1);
    for (int32_t* v : {&x, &y, &width, &height, &angle, &textColor, &backColor}) *v = in.I32();
    in.Skip(4);
    font = in.LogFont();
    text = in.FixedText(kTextFieldSize);
    const int32_t definitionLength = in.I32();
    in.Skip(20);
    definition = in.Tail(definitionLength, "serial-number definition");
    return in.Ok();
}

}  // namespace morvak
