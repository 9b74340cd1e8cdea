#include "model/design/DTriangle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GdiMatrix.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"

namespace morvak {

namespace {

constexpr int32_t kDefaultTriangleSize = 1000;
constexpr double kHeightPerWidth = 0.86602540378444;  // √3 / 2, the equilateral proportion

// The handles of a triangle: the middles of the top, right, bottom and left edges.
constexpr std::array<int32_t, 4> kEdgeHandles = {1, 3, 5, 7};

std::array<Point, 4> EdgeMiddles(const Rect& b)
{
    const int32_t cx = (b.left + b.right) / 2;
    const int32_t cy = (b.top + b.bottom) / 2;
    return {Point{cx, b.top}, Point{b.right, cy}, Point{cx, b.bottom}, Point{b.left, cy}};
}

// (to - from) × (p - from) with y downward, in 64 bits.
int64_t Cross(Point from, Point to, Point p)
{
    return static_cast<int64_t>(to.x - static_cast<int64_t>(from.x)) * (p.y - static_cast<int64_t>(from.y)) -
           static_cast<int64_t>(to.y - static_cast<int64_t>(from.y)) * (p.x - static_cast<int64_t>(from.x));
}

}  // namespace

DTriangle::DTriangle(DPaper& paper) : DShape(paper, ElementType::Triangle, kDefaultTriangleSize, kDefaultTriangleSize)
{
}

DTriangle::DTriangle(DPaper& paper, Point a, Point b) : DShape(paper, ElementType::Triangle, a, b) {}

std::unique_ptr<DTriangle> DTriangle::CreateAt(DPaper& paper, Point a, Point b)
{
    return std::unique_ptr<DTriangle>(new DTriangle(paper, a, b));
}

QString DTriangle::GetDisplayName() const
{
    return QStringLiteral("三角形");
}

bool DTriangle::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    const float tolerance = HitTolerance(zoom, paper->dpi);
    const Rect b = GetBounds();
    const PointF p = TurnBack(point);
    const std::array<Point, 4> handles = EdgeMiddles(b);
    for (size_t i = 0; i < handles.size(); ++i) {
        if (std::fabs(p.x - static_cast<float>(handles[i].x)) > tolerance ||
            std::fabs(p.y - static_cast<float>(handles[i].y)) > tolerance)
            continue;
        result.Set(kEdgeHandles[i], 0, 0, b, this, begin);
        return true;
    }
    return false;
}

void DTriangle::ResizeByHandle(int32_t handle, int32_t, int32_t, int32_t, int32_t, int32_t totalDx, int32_t totalDy,
                               bool, const Rect& start)
{
    const Point d = angle != 0 ? TurnVector(Point{totalDx, totalDy}, -angle) : Point{totalDx, totalDy};
    Rect r = Resized(handle, d, start);
    if (angle != 0) r = KeepTurnedInPlace(r, start);
    SetBounds(r);
}

Rect DTriangle::Resized(int32_t handle, Point d, Rect r) const
{
    const bool rightIsosceles = triangleKind == kRightIsosceles;
    const auto widthFor = [&](int32_t h) { return rightIsosceles ? h : RoundToIntD(h / kHeightPerWidth); };
    const auto heightFor = [&](int32_t w) { return rightIsosceles ? w : RoundToIntD(w * kHeightPerWidth); };
    const bool keepProportion = !FreeKind();
    switch (handle) {
        case 1:
            r.top = std::min(r.top + d.y, r.bottom - 1);
            if (keepProportion) r.left = r.right - widthFor(r.Height());
            break;
        case 3:
            r.right = std::max(r.right + d.x, r.left + 1);
            if (keepProportion) r.bottom = r.top + heightFor(r.Width());
            break;
        case 5:
            r.bottom = std::max(r.bottom + d.y, r.top + 1);
            if (keepProportion) r.right = r.left + widthFor(r.Height());
            break;
        case 7:
            r.left = std::min(r.left + d.x, r.right - 1);
            if (keepProportion) r.top = r.bottom - heightFor(r.Width());
            break;
        default:
            break;
    }
    return r;
}

bool DTriangle::ContainsPoint(Point point, float) const
{
    if (width <= 0 || height <= 0) return false;
    const PointF turned = TurnBack(point);
    const Point p{RoundToInt(turned.x), RoundToInt(turned.y)};
    const int32_t apexX = ApexAtLeft() ? x : static_cast<int32_t>(x + width * 0.5);
    const Point a{apexX, y};
    const Point b{x + width, y + height};
    const Point c{x, y + height};
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

void DTriangle::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    const Rect scaled = ScaledBounds(scale);
    std::array<Point, 4> handles = EdgeMiddles(scaled);
    DrawTurnedHandles(graphics, pen, brush, handles, scaled);
}

TriangleRecord DTriangle::ToRecord() const
{
    TriangleRecord record;
    CopyToRecord(record);
    record.triangleKind = triangleKind;
    return record;
}

void DTriangle::FromRecord(const TriangleRecord& record)
{
    CopyFromRecord(record);
    triangleKind = record.triangleKind;
}

QPainterPath DTriangle::Outline(const DeviceBox& b, float) const
{
    return TriangleOutline(b.x, b.y, b.width, b.height, ApexAtLeft());
}

}  // namespace morvak
