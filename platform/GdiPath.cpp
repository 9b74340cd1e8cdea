#include "platform/GdiPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Truncated toward zero, within int32.
int32_t TruncatedCoordinate(float v)
{
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(static_cast<double>(v), kLow, kHigh));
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

QPainterPath GdiPathFromPoints(std::span<const PointF> points, std::span<const uint8_t> types)
{
    QPainterPath path = NewGdiPath();
    const size_t count = std::min(points.size(), types.size());
    const auto kindAt = [&](size_t i) { return types[i] & kGdiPathTypeMask; };
    const auto at = [&](size_t i) { return QPointF(points[i].x, points[i].y); };
    const auto usableBezier = [&](size_t i) {
        return i + 2 < count && kindAt(i + 1) == kGdiPathBezier && kindAt(i + 2) == kGdiPathBezier &&
               IsFinite(points[i + 1]) && IsFinite(points[i + 2]);
    };
    bool inFigure = false;
    for (size_t i = 0; i < count; ++i) {
        if (IsFinite(points[i])) {
            if (!inFigure || kindAt(i) == kGdiPathStart) {
                path.moveTo(at(i));
                inFigure = true;
            } else if (kindAt(i) == kGdiPathBezier && usableBezier(i)) {
                path.cubicTo(at(i), at(i + 1), at(i + 2));
                i += 2;
            } else {
                path.lineTo(at(i));
            }
        }
        if ((types[i] & kGdiPathCloseSubpath) && inFigure) {
            path.closeSubpath();
            inFigure = false;
        }
    }
    return path;
}

GdiPathData GdiPathDataOf(const QPainterPath& path)
{
    GdiPathData data;
    data.points.reserve(static_cast<size_t>(path.elementCount()));
    data.types.reserve(static_cast<size_t>(path.elementCount()));
    size_t figureStart = 0;
    const auto closeFigure = [&data, &figureStart]() {
        const size_t end = data.points.size();
        if (end < figureStart + 2 || !(data.points[figureStart] == data.points.back())) return;
        if ((data.types.back() & kGdiPathTypeMask) == kGdiPathLine && end > figureStart + 2) {
            data.points.pop_back();
            data.types.pop_back();
        }
        data.types.back() |= kGdiPathCloseSubpath;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        uint8_t type = kGdiPathLine;
        if (e.isMoveTo()) {
            closeFigure();
            figureStart = data.points.size();
            type = kGdiPathStart;
        } else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
            type = kGdiPathBezier;
        }
        data.points.push_back(PointF{static_cast<float>(e.x), static_cast<float>(e.y)});
        data.types.push_back(type);
    }
    closeFigure();
    return data;
}

Rect GdiPointBounds(std::span<const PointF> points)
{
    bool any = false;
    Rect bounds;
    for (const PointF& p : points) {
        if (!IsFinite(p)) continue;
        const int32_t x = TruncatedCoordinate(p.x);
        const int32_t y = TruncatedCoordinate(p.y);
        if (!any) {
            bounds = Rect{x, y, x, y};
            any = true;
            continue;
        }
        bounds.left = std::min(bounds.left, x);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x);
        bounds.bottom = std::max(bounds.bottom, y);
    }
    return bounds;
}
