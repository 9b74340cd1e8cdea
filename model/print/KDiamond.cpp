/*
 * Supplies KShape with a diamond outline spanning the box, and writes the same diamond as an SVG
 * polygon whose corners are the midpoints of the box's four sides.
 */
#include "model/print/KDiamond.h"

#include <array>

#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"

namespace morvak {

KDiamond::KDiamond(int32_t dpi, const DiamondRecord& record) : KShape(KType::Diamond, dpi, record) {}

QPainterPath KDiamond::Outline() const
{
    return DiamondOutline(X, Y, W, H);
}

void KDiamond::WriteSvg(std::string& out) const
{
    const int32_t hw = MulDiv(W, 1, 2), hh = MulDiv(H, 1, 2);
    // Corners in order left, top, right, bottom.
    const std::array<Point, 4> points = {Point{X, AddDots(Y, hh)}, Point{AddDots(X, hw), Y},
                                         Point{AddDots(X, W), AddDots(Y, hh)}, Point{AddDots(X, hw), AddDots(Y, H)}};
    out += "<polygon";
    WriteSvgPoints(out, points);
    WriteSvgStyle(out);
    out += "/>";
}

}  // namespace morvak
