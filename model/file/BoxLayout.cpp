#include "model/file/BoxLayout.h"

namespace morvak {

void BoxLayout::PackLayout(ByteWriter& out, int32_t field24, int64_t reserved) const
{
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, width, height, lineWidth, field24, lineColor, fillColor, lineStyle, angle}) out.I32(v);
    out.Zeros(static_cast<size_t>(reserved));
}

bool BoxLayout::UnpackLayout(ByteReader& in, int32_t& field24, int64_t reserved, const char* what)
{
    *this = {};
    if (!in.Need(44 + reserved, what)) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &height, &lineWidth, &field24, &lineColor, &fillColor, &lineStyle, &angle})
        *v = in.I32();
    in.Skip(reserved);
    return in.Ok();
}

}  // namespace morvak
