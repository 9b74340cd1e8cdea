#include "model/file/LineRecord.h"

namespace morvak {

void LineRecord::Pack(ByteWriter& out, int) const
{
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, x2, y2, 0, lineWidth, lineColor, lineStyle}) out.I32(v);
    out.Zeros(20);
}

bool LineRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "line record")) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &x2, &y2}) *v = in.I32();
    in.Skip(4);
    for (int32_t* v : {&lineWidth, &lineColor, &lineStyle}) *v = in.I32();
    in.Skip(20);
    return in.Ok();
}

}  // namespace morvak
