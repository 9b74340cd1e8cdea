#include "platform/GdiPath.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The parametric angle of the point seen at angle degrees (clockwise, y down) from the centre of an
// ellipse with radii rx, ry, in the same turn.
double ParametricAngle(double angle, double rx, double ry)
{
    if (rx <= 0 || ry <= 0 || rx == ry) return angle;
    const double turns = std::floor(angle / 360.0) * 360.0;
    const double radians = (angle - turns) / kDegrees;
    double t = std::atan2(std::sin(radians) * rx, std::cos(radians) * ry) * kDegrees;
    if (t < 0) t += 360;
    return turns + t;
}

}  // namespace

QPainterPath NewGdiPath()
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void AddArc(QPainterPath& path, const RectF& rect, float startAngle, float sweepAngle)
{
    const QRectF box(rect.x, rect.y, rect.width, rect.height);
    const double rx = rect.width / 2.0, ry = rect.height / 2.0;
    double start = 0, sweep = 0;
    if (std::fabs(sweepAngle) >= 360) {
        start = ParametricAngle(startAngle, rx, ry);
        sweep = sweepAngle > 0 ? 360 : -360;
    } else {
        start = ParametricAngle(startAngle, rx, ry);
        sweep = ParametricAngle(static_cast<double>(startAngle) + sweepAngle, rx, ry) - start;
    }
    // Qt counts angles counter-clockwise on a y-down surface.
    if (path.isEmpty()) path.arcMoveTo(box, -start);  // no figure yet (a lone move counts as none)
    path.arcTo(box, -start, -sweep);
}

QPainterPath ArcPath(const RectF& rect, float startAngle, float sweepAngle)
{
    QPainterPath path = NewGdiPath();
    AddArc(path, rect, startAngle, sweepAngle);
    return path;
}
