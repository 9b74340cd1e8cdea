/*
 * Builds diamond elements at a default size or from a drag's two points. Their records hold only
 * the shared shape fields, and DiamondOutline supplies the drawn path. It replaces the rectangular
 * hit test with one that accepts only points strictly inside the diamond, tested in the element's
 * unturned frame.
 */
#include "model/design/DDiamond.h"

#include <cmath>

#include "platform/ShapeOutline.h"

namespace morvak {

namespace {
// Width and height handed to DShape when no drag supplies them.
constexpr int32_t kDefaultDiamondSize = 1000;
}

DDiamond::DDiamond(DPaper& paper) : DShape(paper, ElementType::Diamond, kDefaultDiamondSize, kDefaultDiamondSize) {}

DDiamond::DDiamond(DPaper& paper, Point a, Point b) : DShape(paper, ElementType::Diamond, a, b) {}

std::unique_ptr<DDiamond> DDiamond::CreateAt(DPaper& paper, Point a, Point b)
{
    // The constructor is private, so the object is created with new here.
    return std::unique_ptr<DDiamond>(new DDiamond(paper, a, b));
}

QString DDiamond::GetDisplayName() const
{
    return QStringLiteral("菱形");
}

bool DDiamond::ContainsPoint(Point point, float) const
{
    // An empty box is never hit.
    if (width <= 0 || height <= 0) return false;
    // The point is tested in the element's unturned frame.
    const PointF p = TurnBack(point);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float fromMiddleX = std::fabs(p.x - (static_cast<float>(x) + w * 0.5f));
    const float fromMiddleY = std::fabs(p.y - (static_cast<float>(y) + h * 0.5f));
    // The test |dx| / (w / 2) + |dy| / (h / 2) < 1, multiplied through by h × w / 2. Example: for
    // w = h = 1000, offsets (250, 250) give 500000 against 500000, which is not greater, so that
    // border point is outside.
    return h * (w * 0.5f) > fromMiddleY * w + fromMiddleX * h;
}

DiamondRecord DDiamond::ToRecord() const
{
    DiamondRecord record;
    CopyToRecord(record);
    return record;
}

void DDiamond::FromRecord(const DiamondRecord& record)
{
    CopyFromRecord(record);
}

QPainterPath DDiamond::Outline(const DeviceBox& b, float) const
{
    return DiamondOutline(b.x, b.y, b.width, b.height);
}

}  // namespace morvak
