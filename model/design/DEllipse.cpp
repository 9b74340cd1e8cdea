/*
 * Ellipse element: DShape supplies construction and storage, hits are tested against the ellipse
 * inscribed in the bounds, records go through the shared shape copy, and drawing outlines the
 * device box as an ellipse.
 */
#include "model/design/DEllipse.h"

#include "platform/ShapeOutline.h"

namespace morvak {

namespace {
constexpr int32_t kDefaultEllipseSize = 10;
}

DEllipse::DEllipse(DPaper& paper) : DShape(paper, ElementType::Ellipse, kDefaultEllipseSize, kDefaultEllipseSize) {}

DEllipse::DEllipse(DPaper& paper, Point a, Point b) : DShape(paper, ElementType::Ellipse, a, b) {}

std::unique_ptr<DEllipse> DEllipse::CreateAt(DPaper& paper, Point a, Point b)
{
    return std::unique_ptr<DEllipse>(new DEllipse(paper, a, b));
}

QString DEllipse::GetDisplayName() const
{
    return QStringLiteral("椭圆");
}

bool DEllipse::ContainsPoint(Point point, float) const
{
    const Rect b = GetBounds();
    // An empty box returns here, before the radii below could be zero and divide by zero.
    if (b.IsEmpty()) return false;
    const PointF p = TurnBack(point);
    const double dx = p.x - static_cast<float>(b.left + b.right) * 0.5f;
    const double dy = p.y - static_cast<float>(b.top + b.bottom) * 0.5f;
    const double rx = (static_cast<double>(b.right) - b.left) * 0.5;
    const double ry = (static_cast<double>(b.bottom) - b.top) * 0.5;
    // Normalized ellipse equation: with bounds 0,0,10,10 the point (5,0) gives 0 + 25/25 = 1.0,
    // which is not below 1, so it misses.
    return dx * dx / (rx * rx) + dy * dy / (ry * ry) < 1.0;
}

EllipseRecord DEllipse::ToRecord() const
{
    EllipseRecord record;
    CopyToRecord(record);
    return record;
}

void DEllipse::FromRecord(const EllipseRecord& record)
{
    CopyFromRecord(record);
}

QPainterPath DEllipse::Outline(const DeviceBox& box, float) const
{
    return EllipseOutline(box.x, box.y, box.width, box.height);
}

}  // namespace morvak
