/*
 * Implements the line element on its two endpoints (x, y) and (x2, y2), which hit tests, moves and
 * drawing read directly rather than a box. GetBounds turns the endpoints into a normalized
 * rectangle and SetBounds maps a rectangle back onto them; ResizeByHandle uses the rectangle saved
 * at the start of a drag to find where the grabbed endpoint began. ToRecord and FromRecord copy
 * the fields to and from the file record, clamping positions and width on the way in.
 */
#include "model/design/DLine.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>

#include "model/design/ElementDrawing.h"
#include "model/file/RecordClamp.h"
#include "platform/GdiPen.h"

namespace morvak {

namespace {

// Highlight colours with alpha 0x80, so the line drawn over them still shows the highlight at its
// sides.
constexpr QRgb kSelectedHighlight = 0x8000FF00;
constexpr QRgb kHoveredHighlight = 0x80009BDE;
// Device pixels added to the line's width so the highlight shows on both sides of it.
constexpr int32_t kHighlightExtraWidth = 8;

}  // namespace

DLine::DLine(DPaper& paper) : DElement(paper, ElementType::Line) {}

DLine::DLine(DPaper& paper, Point start, Point end) : DElement(paper, ElementType::Line), x2(end.x), y2(end.y)
{
    x = start.x;
    y = start.y;
}

std::unique_ptr<DLine> DLine::CreateAt(DPaper& paper, Point start, Point end)
{
    // The constructor taking endpoints is private, so a line with both ends set is made here.
    return std::unique_ptr<DLine>(new DLine(paper, start, end));
}

QString DLine::GetDisplayName() const
{
    return QStringLiteral("直线");
}

void DLine::Rotate90()
{
    // Uses the paper width after it has turned; e.g. width 5000 takes the endpoint (100, 300) to
    // (4700, 100).
    const int32_t w = paper->width;
    const Point start{w - y, x};
    const Point end{w - y2, x2};
    x = start.x;
    y = start.y;
    x2 = end.x;
    y2 = end.y;
}

Rect DLine::GetBounds() const
{
    // Normalized whichever way the line runs, so the rectangle does not say which corner is the
    // start.
    return Rect{std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
}

void DLine::SetBounds(const Rect& bounds)
{
    // The direction comes from the rectangle's corners, so a line from bottom-left to top-right
    // comes back as a top-left to bottom-right diagonal.
    x = bounds.left;
    y = bounds.top;
    x2 = bounds.right;
    y2 = bounds.bottom;
}

bool DLine::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    // Each endpoint is hit within a square of this half-width, the start checked first; when both
    // are in reach, as on a very short line, the start wins.
    const float tolerance = HitTolerance(zoom, paper->dpi);
    const std::array<Point, 2> ends = {Point{x, y}, Point{x2, y2}};
    for (int32_t end = 0; end < static_cast<int32_t>(ends.size()); ++end) {
        const float dx = std::fabs(static_cast<float>(point.x) - static_cast<float>(ends[end].x));
        const float dy = std::fabs(static_cast<float>(point.y) - static_cast<float>(ends[end].y));
        if (dx > tolerance || dy > tolerance) continue;
        result.Set(kEndpointHandle, end, 0, GetBounds(), this, begin);
        return true;
    }
    return false;
}

void DLine::ResizeByHandle(int32_t, int32_t index, int32_t, int32_t, int32_t, int32_t totalDx, int32_t totalDy,
                           bool shift, const Rect& start)
{
    if (index != 0 && index != 1) return;
    // References to the grabbed endpoint; ox and oy hold the fixed one.
    int32_t& gx = index == 0 ? x : x2;
    int32_t& gy = index == 0 ? y : y2;
    const int32_t ox = index == 0 ? x2 : x;
    const int32_t oy = index == 0 ? y2 : y;
    // The other endpoint has not moved, so the grabbed one started at the far corner from it.
    const int32_t startX = start.left + start.right - ox;
    const int32_t startY = start.top + start.bottom - oy;
    // Positions come from the start plus the total drag, so each call replaces the result of the
    // previous one.
    if (!shift) {
        gx = startX + totalDx;
        gy = startY + totalDy;
    } else if (std::abs(x - x2) > std::abs(y - y2)) {
        gx = startX + totalDx;
        gy = oy;
    } else {
        gx = ox;
        gy = startY + totalDy;
    }
}

bool DLine::ContainsPoint(Point point, float scale) const
{
    // 64-bit differences keep the squares and cross products from overflowing for far-apart
    // points.
    const int64_t dx = static_cast<int64_t>(x2) - x;
    const int64_t dy = static_cast<int64_t>(y2) - y;
    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (length == 0.0f) return false;
    const int64_t px = static_cast<int64_t>(point.x) - x;
    const int64_t py = static_cast<int64_t>(point.y) - y;
    // The projection as a fraction of the segment, 0 at the start and 1 at the end; points past
    // either end, or exactly at one, are outside.
    const float along = static_cast<float>(px * dx + py * dy) / (length * length);
    if (!(along > 0.0f && along < 1.0f)) return false;
    // Perpendicular distance in design units from the cross product over the length, compared with
    // kHitPixels divided by scale.
    const float distance = std::fabs(static_cast<float>(px * dy - py * dx)) / length;
    return kHitPixels / scale >= distance;
}

void DLine::MoveBy(int32_t dx, int32_t dy)
{
    x += dx;
    x2 += dx;
    y += dy;
    y2 += dy;
}

void DLine::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const QPointF start(ToDevice(x, scale), ToDevice(y, scale));
    const QPointF end(ToDevice(x2, scale), ToDevice(y2, scale));
    // The width is converted once; the highlight is drawn first and wider, so the line lies on top
    // of it.
    const int32_t w = ToDevice(lineWidth, scale);
    // Saving and restoring keeps the pens set here from carrying over to later drawing.
    graphics.save();
    if (selected || hovered) {
        const QColor colour = QColor::fromRgba(selected ? kSelectedHighlight : kHoveredHighlight);
        graphics.setPen(MakeGdiPen(colour, w + kHighlightExtraWidth));
        graphics.drawLine(start, end);
    }
    graphics.setPen(MakeGdiPen(OpaqueColor(lineColor), w, lineStyle));
    graphics.drawLine(start, end);
    graphics.restore();
}

void DLine::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    // Only the two endpoint handles are drawn; a line has no box handles.
    DrawHandleAt(graphics, pen, brush, ToDevice(x, scale), ToDevice(y, scale), kHandleRadius);
    DrawHandleAt(graphics, pen, brush, ToDevice(x2, scale), ToDevice(y2, scale), kHandleRadius);
}

LineRecord DLine::ToRecord() const
{
    LineRecord record;
    // Stored as 0 or 1, and read back as true for any non-zero value.
    record.printable = printable ? 1 : 0;
    record.x = x;
    record.y = y;
    record.x2 = x2;
    record.y2 = y2;
    record.lineWidth = lineWidth;
    record.lineColor = lineColor;
    record.lineStyle = lineStyle;
    return record;
}

void DLine::FromRecord(const LineRecord& record)
{
    printable = record.printable != 0;
    // Positions and width are clamped on reading; colour and style are taken as stored.
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    x2 = ClampPosition(record.x2);
    y2 = ClampPosition(record.y2);
    lineWidth = ClampLength(record.lineWidth);
    lineColor = record.lineColor;
    lineStyle = record.lineStyle;
}

}  // namespace morvak
