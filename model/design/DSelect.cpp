#include "model/design/DSelect.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>

#include "platform/GdiPen.h"

namespace morvak {

namespace {

constexpr QRgb kBandColor = 0xFF00FFFF;

}  // namespace

DSelect::DSelect(DPaper& paper, Point a, Point b) : DElement(paper, ElementType::Select)
{
    x = std::min(a.x, b.x);
    y = std::min(a.y, b.y);
    width = std::abs(a.x - b.x);
    height = std::abs(a.y - b.y);
}

Rect DSelect::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

void DSelect::Draw(QPainter& graphics, bool, bool, float scale) const
{
    QPen pen = MakeGdiPen(QColor::fromRgba(kBandColor), 1.0);
    pen.setDashPattern({4, 4});
    graphics.save();
    graphics.setPen(pen);
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(QRectF(ToDevice(x, scale), ToDevice(y, scale), ToDevice(width, scale), ToDevice(height, scale)));
    graphics.restore();
}

}  // namespace morvak
