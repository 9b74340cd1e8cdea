#include "model/file/EllipseRecord.h"

namespace morvak {

void EllipseRecord::Pack(ByteWriter& out, int) const
{
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, width, height, angle, lineWidth, lineColor, fillColor, lineStyle}) out.I32(v);
    out.Zeros(20);
}

bool EllipseRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "ellipse or diamond record")) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &height, &angle, &lineWidth, &lineColor, &fillColor, &lineStyle})
        *v = in.I32();
    in.Skip(20);
    return in.Ok();
}

}  // namespace morvak
