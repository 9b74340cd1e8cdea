/*
 * Builds a print-time triangle from its stored record, keeping the record's triangle kind, and
 * gives its shape two ways: as a Qt outline for drawing and as an SVG polygon, both placing the
 * apex by ApexAtLeft.
 */
#include "model/print/KTriangle.h"

#include <array>

#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"

namespace morvak {

KTriangle::KTriangle(int32_t dpi, const TriangleRecord& record)
    : KShape(KType::Triangle, dpi, record), triangleKind(record.triangleKind)
{
}

QPainterPath KTriangle::Outline() const
{
    return TriangleOutline(X, Y, W, H, ApexAtLeft());
}

void KTriangle::WriteSvg(std::string& out) const
{
    // With X = 10 and W = 7, the half width 3.5 gives an apex at 14 for the centred kinds.
    const int32_t apexX = ApexAtLeft() ? X : AddDots(X, MulDiv(W, 1, 2));
    const std::array<Point, 3> points = {Point{apexX, Y}, Point{AddDots(X, W), AddDots(Y, H)}, Point{X, AddDots(Y, H)}};
    out += "<polygon";
    WriteSvgPoints(out, points);
    WriteSvgStyle(out);
    out += "/>";
}

}  // namespace morvak
