/*
 * Builds rectangle elements either at a default size or from the two points of a drag. It reads
 * and writes their records as the shared shape fields plus cornerRadius, and gives DShape the
 * outline to draw. SetCornerRadius clamps against the current size, while Outline passes a corner
 * diameter in device pixels.
 */
#include "model/design/DBox.h"

#include <algorithm>

#include "platform/ShapeOutline.h"

namespace morvak {

namespace {
// Width and height handed to DShape when no drag supplies them.
constexpr int32_t kDefaultBoxSize = 10;
}  // namespace

DBox::DBox(DPaper& paper) : DShape(paper, ElementType::Box, kDefaultBoxSize, kDefaultBoxSize) {}

DBox::DBox(DPaper& paper, Point a, Point b) : DShape(paper, ElementType::Box, a, b) {}

std::unique_ptr<DBox> DBox::CreateAt(DPaper& paper, Point a, Point b)
{
    // The constructor is private, so the object is created with new here rather than with
    // make_unique.
    return std::unique_ptr<DBox>(new DBox(paper, a, b));
}

QString DBox::GetDisplayName() const
{
    return QStringLiteral("矩形");
}

bool DBox::SetCornerRadius(int32_t radius)
{
    // Example: width 300, height 120 and radius 80 give min(80, 60) = 60; a negative radius gives
    // 0.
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
    // On load the radius is clamped only as a length, not against the box size.
    cornerRadius = ClampLength(record.cornerRadius);
}

QPainterPath DBox::Outline(const DeviceBox& box, float scale) const
{
    // Diameter in device pixels: radius 50 at scale 0.2 gives 2 × 10 = 20.
    const int32_t d = cornerRadius < 1 ? 0 : 2 * ToDevice(cornerRadius, scale);
    return RoundedRectOutline(box.x, box.y, box.width, box.height, d);
}

}  // namespace morvak
