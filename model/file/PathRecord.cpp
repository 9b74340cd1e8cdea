#include "model/file/PathRecord.h"

namespace morvak {

void PathRecord::Pack(ByteWriter& out, int) const
{
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, width, height, angle, fillColor, backColor, static_cast<int32_t>(points.size())})
        out.I32(v);
    out.Zeros(20);
    for (const PathPoint& p : points) {
        out.U8(p.type);
        out.Zeros(3);
        out.F32(p.x);
        out.F32(p.y);
    }
}

bool PathRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "path record")) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &height, &angle, &fillColor, &backColor}) *v = in.I32();
    const int32_t count = in.I32();
    in.Skip(20);
    // A count below 1 means no points (the designer's reader drops such a record).
    if (count < 1 || !in.NeedItems(count, PathPoint::kSize, "path points")) return in.Ok();
    points.resize(static_cast<size_t>(count));
    for (PathPoint& p : points) {
        p.type = in.U8();
        in.Skip(3);
        p.x = in.F32();
        p.y = in.F32();
    }
    return in.Ok();
}

}  // namespace morvak
