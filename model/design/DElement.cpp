/*
 * Supplies the behaviour shared by all label elements: ids from the paper's counter, cloning,
 * handle hit tests and handle drags in the unturned frame, quarter turns, and handles and
 * highlight frames drawn in device pixels. Turned elements rely on three helpers that must agree.
 * TurnBack maps label points about the anchor, TurnVector turns drag vectors, and
 * KeepTurnedInPlace moves a resized rectangle so the turned element stays put. The defaults of
 * GetBounds, SetBounds and Draw return an empty rectangle, ignore the bounds and draw nothing.
 */
#include "model/design/DElement.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GdiMatrix.h"
#include "platform/GdiPen.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

constexpr QRgb kSelectedFrame = 0x8000FF00;
constexpr QRgb kHoveredFrame = 0x80009BDE;
// Stroke width of the highlight frame, in device pixels.
constexpr float kFramePenWidth = 4.0f;
// Device pixels by which the frame grows on each side of the element.
constexpr int32_t kFrameMargin = 4;

// The eight handle points of b in handle order; middles use integer division.
std::array<Point, 8> HandlePoints(const Rect& b)
{
    // Integer division truncates: left 0 and right 5 give a middle of 2.
    const int32_t cx = (b.left + b.right) / 2;
    const int32_t cy = (b.top + b.bottom) / 2;
    return {Point{b.left, b.top},     Point{cx, b.top},    Point{b.right, b.top},   Point{b.right, cy},
            Point{b.right, b.bottom}, Point{cx, b.bottom}, Point{b.left, b.bottom}, Point{b.left, cy}};
}

// The highlight frame already grown around the element: a translucent stroke inside it.
void DrawFrame(QPainter& graphics, int32_t x, int32_t y, int32_t width, int32_t height, bool selected)
{
    const QPen pen = MakeGdiPen(QColor::fromRgba(selected ? kSelectedFrame : kHoveredFrame), kFramePenWidth);
    DrawInsetRect(
        graphics, pen,
        RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace

// Each construction takes the next number from the paper's counter, but a copy made through the
// copy constructor does not.
DElement::DElement(DPaper& paper, ElementType type) : type(type), paper(&paper), id(++paper.elementCounter) {}

std::unique_ptr<DElement> DElement::CloneWithId(int32_t newId) const
{
    std::unique_ptr<DElement> copy = Clone();
    // Clone kept the old id, so it is replaced here.
    copy->id = newId;
    return copy;
}

bool DElement::SameAs(const DElement&) const
{
    // The base never matches, so snapshots keep separate copies of classes that do not compare.
    return false;
}

void DElement::BeginResize(const Rect&) {}

void DElement::EndResize(const Rect&) {}

void DElement::DrawHandleAt(QPainter& graphics, const QPen& pen, const QBrush& brush, int32_t centreX, int32_t centreY,
                            int32_t radius) const
{
    const QRectF circle(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
    graphics.save();
    // Two passes: fill with no pen, then outline with no brush.
    graphics.setPen(Qt::NoPen);
    graphics.setBrush(brush);
    graphics.drawEllipse(circle);
    graphics.setPen(pen);
    graphics.setBrush(Qt::NoBrush);
    graphics.drawEllipse(circle);
    graphics.restore();
}

void DElement::DrawHandle(QPainter& graphics, const QPen& pen, const QBrush& brush, Point centre, int32_t radius) const
{
    DrawHandleAt(graphics, pen, brush, centre.x, centre.y, radius);
}

bool DElement::HasDataSource() const
{
    return false;
}

QString DElement::GetDisplayName() const
{
    return QStringLiteral("未命名控件");
}

void DElement::Rotate90()
{
    const int32_t oldX = x;
    // The anchor moves as on a label turned a quarter clockwise. Example: paper width 5000 and
    // anchor (1000, 700) give (4300, 1000).
    x = paper->width - y;
    y = oldX;
    // Stays within 0..359 when it started there.
    angle = (angle + 90) % 360;
}

Rect DElement::GetRotatedBounds() const
{
    const Rect b = GetBounds();
    if (angle == 0) return b;
    GdiMatrix turn;
    // Only the top-left corner is turned; the result spans from it to the unturned right and
    // bottom edges, whichever way round.
    turn.RotateAt(static_cast<float>(angle), PointF{static_cast<float>(x), static_cast<float>(y)});
    const PointF q = turn.Map(PointF{static_cast<float>(b.left), static_cast<float>(b.top)});
    const float right = static_cast<float>(b.right);
    const float bottom = static_cast<float>(b.bottom);
    return Rect{RoundToInt(std::min(q.x, right)), RoundToInt(std::min(q.y, bottom)), RoundToInt(std::max(q.x, right)),
                RoundToInt(std::max(q.y, bottom))};
}

Rect DElement::GetBounds() const
{
    return Rect{};
}

void DElement::SetBounds(const Rect&) {}

bool DElement::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    // kHitPixels device pixels converted to 0.01 mm. Example: zoom 1 at 300 dpi gives 3 × 2540 /
    // 300 = 25.4 units.
    const float tolerance = kHitPixels / zoom * 2540.0f / static_cast<float>(paper->dpi);
    const Rect b = GetBounds();
    const PointF p = TurnBack(point);
    const auto near = [&](Point h) {
        return std::fabs(p.x - static_cast<float>(h.x)) <= tolerance &&
               std::fabs(p.y - static_cast<float>(h.y)) <= tolerance;
    };
    const std::array<Point, 8> handles = HandlePoints(b);
    // The first handle in clockwise order wins where handles overlap on a small box.
    for (int32_t handle = 0; handle < static_cast<int32_t>(handles.size()); ++handle) {
        if (!near(handles[handle])) continue;
        result.Set(handle, 0, 0, b, this, begin);
        return true;
    }
    // Only handles count; the body is tested by ContainsPoint.
    return false;
}

void DElement::ResizeByHandle(int32_t handle, int32_t, int32_t, int32_t, int32_t, int32_t totalDx, int32_t totalDy,
                              bool, const Rect& start)
{
    // The drag is turned into the unturned frame before the edges move.
    const Point d = angle != 0 ? TurnVector(Point{totalDx, totalDy}, -angle) : Point{totalDx, totalDy};
    Rect r = MoveHandleEdges(handle, d, start);
    if (angle != 0) r = KeepTurnedInPlace(r, start);
    SetBounds(r);
}

bool DElement::ContainsPoint(Point point, float) const
{
    const Rect b = GetBounds();
    // Empty bounds never contain a point.
    if (b.IsEmpty()) return false;
    const PointF p = TurnBack(point);
    return static_cast<float>(b.left) <= p.x && p.x <= static_cast<float>(b.right) &&
           static_cast<float>(b.top) <= p.y && p.y <= static_cast<float>(b.bottom);
}

void DElement::MoveBy(int32_t dx, int32_t dy)
{
    x += dx;
    y += dy;
}

void DElement::Draw(QPainter&, bool, bool, float) const {}

void DElement::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    const Rect scaled = ScaledBounds(scale);
    std::array<Point, 8> handles = HandlePoints(scaled);
    DrawTurnedHandles(graphics, pen, brush, handles, scaled);
}

int DElement::HandleEdges(int32_t handle)
{
    // Clockwise from the top-left corner.
    constexpr std::array<int, 8> kEdges = {kLeftEdge | kTopEdge,     kTopEdge,    kRightEdge | kTopEdge,   kRightEdge,
                                           kRightEdge | kBottomEdge, kBottomEdge, kLeftEdge | kBottomEdge, kLeftEdge};
    // Other handle values give 0, which moves no edge.
    return handle >= 0 && handle < static_cast<int32_t>(kEdges.size()) ? kEdges[handle] : 0;
}

Rect DElement::ScaledBounds(float scale) const
{
    const Rect b = GetBounds();
    return Rect{ToDevice(b.left, scale), ToDevice(b.top, scale), ToDevice(b.right, scale), ToDevice(b.bottom, scale)};
}

void DElement::DrawTurnedHandles(QPainter& graphics, const QPen& pen, const QBrush& brush, std::span<Point> points,
                                 const Rect& scaled) const
{
    if (angle != 0) {
        GdiMatrix turn;
        turn.RotateAt(static_cast<float>(angle), PointF{static_cast<float>(scaled.left), static_cast<float>(scaled.top)});
        // The span's points are turned in place about the scaled top-left corner.
        for (Point& h : points) h = turn.Map(h);
    }
    for (const Point& h : points) DrawHandleAt(graphics, pen, brush, h.x, h.y, kHandleRadius);
}

void DElement::DrawHighlightFrame(QPainter& graphics, const RectF& rect, bool selected) const
{
    // Truncates toward zero instead of rounding.
    const auto truncated = [](float v) { return static_cast<int32_t>(v); };
    DrawFrame(graphics, truncated(rect.x - kFrameMargin), truncated(rect.y - kFrameMargin),
              truncated(rect.width + 2 * kFrameMargin), truncated(rect.height + 2 * kFrameMargin), selected);
}

void DElement::DrawHighlightRect(QPainter& graphics, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool selected) const
{
    DrawFrame(graphics, x - kFrameMargin, y - kFrameMargin, width + 2 * kFrameMargin, height + 2 * kFrameMargin,
              selected);
}

int32_t DElement::ToDevice(int32_t length, float scale)
{
    return RoundToInt(static_cast<float>(length) * scale);
}

PointF DElement::TurnBack(Point point) const
{
    const PointF p{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (angle == 0) return p;
    GdiMatrix turn;
    turn.RotateAt(static_cast<float>(-angle), PointF{static_cast<float>(x), static_cast<float>(y)});
    return turn.Map(p);
}

Rect DElement::MoveHandleEdges(int32_t handle, Point d, const Rect& start)
{
    const int edges = HandleEdges(handle);
    Rect r = start;
    // Example: left 0, right 100 and dx 150 on the left edge give min(150, 99) = 99.
    if (edges & kLeftEdge) r.left = std::min(r.left + d.x, r.right - 1);
    if (edges & kTopEdge) r.top = std::min(r.top + d.y, r.bottom - 1);
    if (edges & kRightEdge) r.right = std::max(r.right + d.x, r.left + 1);
    if (edges & kBottomEdge) r.bottom = std::max(r.bottom + d.y, r.top + 1);
    return r;
}

Point DElement::TurnVector(Point v, int32_t degrees)
{
    GdiMatrix turn;
    turn.Rotate(static_cast<float>(degrees));
    return turn.Map(v);
}

Rect DElement::KeepTurnedInPlace(const Rect& moved, const Rect& start) const
{
    // The top-left displacement of the unturned resize is turned by angle and applied to start,
    // and the new size is kept. Under a 90° turn, (100, 0) becomes about (0, 100).
    const Point v = TurnVector(Point{moved.left - start.left, moved.top - start.top}, angle);
    const int32_t left = start.left + v.x;
    const int32_t top = start.top + v.y;
    return Rect{left, top, left + moved.Width(), top + moved.Height()};
}

}  // namespace morvak
