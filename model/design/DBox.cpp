#include "model/design/DBox.h"

#include <algorithm>

#include "platform/GdiPath.h"

namespace morvak {

namespace {
constexpr int32_t kDefaultSize = 10;

// Clockwise from the top-left corner: four edges.
QPainterPath SquareOutline(const DeviceBox& b)
{
    QPainterPath path = NewGdiPath();
    path.moveTo(b.x, b.y);
    path.lineTo(b.x + b.width, b.y);
    path.lineTo(b.x + b.width, b.y + b.height);
    path.lineTo(b.x, b.y + b.height);
    path.closeSubpath();
    return path;
}

RectF ArcBox(int32_t x, int32_t y, int32_t d)
{
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    return RectF{f(x), f(y), f(d), f(d)};
}

// Clockwise from the top-left arc: quarter arcs of diameter d joined by the straight edges.
QPainterPath RoundedOutline(const DeviceBox& b, int32_t d)
{
    const int32_t right = b.x + b.width - d;
    const int32_t bottom = b.y + b.height - d;
    QPainterPath path = NewGdiPath();
    AddArc(path, ArcBox(b.x, b.y, d), 180, 90);
    AddArc(path, ArcBox(right, b.y, d), 270, 90);
    AddArc(path, ArcBox(right, bottom, d), 0, 90);
    AddArc(path, ArcBox(b.x, bottom, d), 90, 90);
    path.closeSubpath();
    return path;
}

}  // namespace

DBox::DBox(DPaper& paper) : DShape(paper, ElementType::Box, kDefaultSize, kDefaultSize) {}

DBox::DBox(DPaper& paper, Point a, Point b) : DShape(paper, ElementType::Box, a, b) {}

std::unique_ptr<DBox> DBox::CreateAt(DPaper& paper, Point a, Point b)
{
    return std::unique_ptr<DBox>(new DBox(paper, a, b));
}

QString DBox::GetDisplayName() const
{
    return QStringLiteral("矩形");
}

bool DBox::SetCornerRadius(int32_t radius)
{
    const int32_t clamped = std::min(std::max(radius, 0), std::min(width, height) / 2);
    if (clamped == cornerRadius) return false;
    cornerRadius = clamped;
    return true;
}

BoxRecord DBox::ToRecord() const
{
    BoxRecord record;
    CopyToRecord(record);
    record.cornerRadius = cornerRadius;
    return record;
}

void DBox::FromRecord(const BoxRecord& record)
{
    CopyFromRecord(record);
    cornerRadius = record.cornerRadius;
}

QPainterPath DBox::Outline(const DeviceBox& box, float scale) const
{
    if (cornerRadius < 1) return SquareOutline(box);
    return RoundedOutline(box, 2 * ToDevice(cornerRadius, scale));
}

}  // namespace morvak
