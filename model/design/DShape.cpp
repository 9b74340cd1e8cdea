#include "model/design/DShape.h"

#include <algorithm>
#include <cstdlib>

#include "platform/GdiPen.h"

namespace morvak {

DShape::DShape(DPaper& paper, ElementType type, int32_t width, int32_t height)
    : DElement(paper, type), width(width), height(height)
{
}

DShape::DShape(DPaper& paper, ElementType type, Point a, Point b)
    : DElement(paper, type), width(std::abs(a.x - b.x)), height(std::abs(a.y - b.y))
{
    x = std::min(a.x, b.x);
    y = std::min(a.y, b.y);
}

Rect DShape::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

void DShape::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    width = bounds.Width();
    height = bounds.Height();
}

void DShape::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, box.x, box.y);
    const QPainterPath outline = Outline(box, scale);
    if (fillColor >= 0) graphics.fillPath(outline, OpaqueColor(fillColor));
    graphics.strokePath(outline, MakeGdiPen(OpaqueColor(lineColor), ToDevice(lineWidth, scale), lineStyle));
    if (selected || hovered) DrawHighlightRect(graphics, box.x, box.y, box.width, box.height, selected);
    graphics.restore();
}

}  // namespace morvak
