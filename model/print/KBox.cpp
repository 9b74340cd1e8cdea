/*
 * Builds a print-time box from its record and supplies KShape's outline and SVG. The corner radius
 * is clamped once and kept in tenths and in dots; the dot value drives both the drawn corners and
 * the SVG rx and ry.
 */
#include "model/print/KBox.h"

#include <algorithm>

#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/ShapeOutline.h"

namespace morvak {

KBox::KBox(int32_t dpi, const BoxRecord& record)
    : KShape(KType::Box, dpi, record),
      cornerRadiusTenths(ToTenths(ClampLength(record.cornerRadius))),
      cornerRadius(ToDots(ClampLength(record.cornerRadius), dpi))
{
}

QPainterPath KBox::Outline() const
{
    // The outline helper takes a corner diameter, so the radius is doubled in 64 bits and capped
    // at kMaxDots before narrowing back to int32.
    const int32_t d = static_cast<int32_t>(std::min<int64_t>(int64_t{2} * cornerRadius, kMaxDots));
    return RoundedRectOutline(X, Y, W, H, d);
}

void KBox::WriteSvg(std::string& out) const
{
    out += "<rect";
    SvgIntAttr(out, "x", X);
    SvgIntAttr(out, "y", Y);
    SvgIntAttr(out, "width", W);
    SvgIntAttr(out, "height", H);
    if (cornerRadius > 0) {
        SvgIntAttr(out, "rx", cornerRadius);
        SvgIntAttr(out, "ry", cornerRadius);
    }
    WriteSvgStyle(out);
    out += "/>";
}

}  // namespace morvak
