/*
 * Draws shapes in black on working pictures with a print-quality painter. Ellipses and boxes
 * become outlines at the origin, and RasterizeOutline sizes each picture to hold the whole stroke.
 * Polygons are stretched from their point bounds to the requested size, except axis-aligned
 * two-point lines, which become bars of their own length. Icon paths are stretched and filled
 * through IconOutline. A failed size check or picture allocation gives a null picture.
 */
#include "printing/engine/ShapeRasterizers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/file/IconOutline.h"
#include "model/print/PrintUnits.h"
#include "platform/GdiGraphics.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {

const QColor kInk(0, 0, 0);

QPainterPath OpenPolyline(std::span<const PointF> points)
{
    // points[0] is read unchecked; RasterizePolygon tests for an empty span before calling.
    QPainterPath path = NewGdiPath();
    path.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    return path;
}

bool IsFinite(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

// A horizontal or vertical line of length × thickness, the dashes running from the first point.
QImage Bar(PointF from, PointF to, int32_t penWidth, int32_t lineStyle)
{
    // IsStraightLine has ensured that only one coordinate differs, so equal y means horizontal.
    const bool horizontal = from.y == to.y;
    const double length = horizontal ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y);
    const int32_t thickness = std::max(penWidth, 1);
    const int32_t along = RoundToIntD(length);
    QImage picture = horizontal ? NewWorkingPicture(along, thickness) : NewWorkingPicture(thickness, along);
    if (picture.isNull()) return {};
    // A pen centred on this line covers the full thickness: 3 dots puts the centre at 1.5, with
    // ink from 0 to 3.
    const double middle = thickness / 2.0;
    const bool forward = horizontal ? from.x <= to.x : from.y <= to.y;
    // A line from x 50 to x 10 gives length 40 and is drawn from 40 back to 0, so the dashes still
    // start at the first point.
    const double start = forward ? 0 : along, end = along - start;
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    painter.setPen(MakeGdiPen(kInk, thickness, lineStyle));
    painter.drawLine(horizontal ? QLineF(start, middle, end, middle) : QLineF(middle, start, middle, end));
    return picture;
}

// Two points, apart along exactly one axis.
bool IsStraightLine(std::span<const PointF> points)
{
    if (points.size() != 2) return false;
    const PointF a = points[0], b = points[1];
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
           ((a.x == b.x) != (a.y == b.y));
}

}  // namespace

QImage RasterizeOutline(const QPainterPath& outline, int32_t penWidth, int32_t lineStyle, int32_t fill)
{
    const int32_t pen = std::max(penWidth, 0);
    const QRectF bounds = outline.boundingRect();
    const double left = std::floor(bounds.left()), top = std::floor(bounds.top());
    // Bounds from 0 to 100.4 with pen 4 give ceil(100.4) − 0 + 4 = 105 dots.
    const auto extent = [pen](double from, double to) { return static_cast<int64_t>(std::ceil(to) - from) + pen; };
    QImage picture = NewWorkingPicture(extent(left, bounds.right()), extent(top, bounds.bottom()));
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    // Moves the floored corner half a pen in from the picture's edge, making room for the half of
    // the stroke that lies outside the outline.
    painter.translate(pen / 2.0 - left, pen / 2.0 - top);
    // The fill comes first so the stroke lies over it.
    if (fill >= 0) painter.fillPath(outline, kInk);
    painter.strokePath(outline, MakeGdiPen(kInk, pen, lineStyle));
    return picture;
}

QImage RasterizePolygon(int32_t width, int32_t height, int32_t penWidth, int32_t fill, int32_t lineStyle,
                        std::span<const PointF> points)
{
    // This test runs before the size checks, so a bar needs no valid width or height.
    if (IsStraightLine(points)) return Bar(points[0], points[1], penWidth, lineStyle);
    if (points.empty() || width < 1 || height < 1) return {};
    const QPainterPath path = OpenPolyline(points);
    const QRectF bounds = path.boundingRect();
    // Also guards the divisions below against zero or non-finite bounds.
    if (!IsFinite(bounds) || !(bounds.width() > 0) || !(bounds.height() > 0)) return {};
    QImage picture = NewWorkingPicture(width, height);
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    GdiMatrix stretch;
    // Each axis scales on its own: bounds 50 wide at width 200 give a factor of 4 across.
    stretch.Scale(static_cast<float>(width / bounds.width()), static_cast<float>(height / bounds.height()));
    SetWorldTransform(painter, stretch);
    // The bounds' corner moves to the origin before scaling, so the figure starts at the picture's
    // top-left.
    const QPainterPath atOrigin = path.translated(-bounds.left(), -bounds.top());
    if (fill >= 0) painter.fillPath(atOrigin, kInk);
    painter.strokePath(atOrigin, MakeGdiPen(kInk, std::max(penWidth, 0), lineStyle));
    return picture;
}

QImage RasterizePath(int32_t width, int32_t height, std::span<const PathPoint> points)
{
    if (width < 1 || height < 1) return {};
    const std::shared_ptr<const IconOutline> outline = IconOutline::Make({points.begin(), points.end()});
    GdiMatrix stretch;
    if (!outline->StretchInto(0, 0, static_cast<float>(width), static_cast<float>(height), stretch)) return {};
    QImage picture = NewWorkingPicture(width, height);
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    SetWorldTransform(painter, stretch);
    painter.fillPath(outline->Path(), kInk);
    return picture;
}

QImage RasterizeEllipse(int32_t width, int32_t height, int32_t penWidth, int32_t lineStyle, int32_t fill)
{
    if (width < 1 || height < 1) return {};
    return RasterizeOutline(EllipseOutline(0, 0, width, height), penWidth, lineStyle, fill);
}

QImage RasterizeBox(int32_t width, int32_t height, int32_t radius, int32_t penWidth, int32_t lineStyle, int32_t fill)
{
    if (width < 1 || height < 1) return {};
    // The diameter is computed in 64 bits and clamped to 0..kMaxDots, so a huge or negative radius
    // neither overflows nor goes below 0.
    const int32_t diameter = static_cast<int32_t>(std::clamp<int64_t>(int64_t{2} * radius, 0, kMaxDots));
    return RasterizeOutline(RoundedRectOutline(0, 0, width, height, diameter), penWidth, lineStyle, fill);
}

}  // namespace morvak
