#include "model/design/TableRules.h"

#include <QLineF>

#include "platform/GdiPen.h"
#include "platform/Rounding.h"

namespace morvak {

QPen TableRulePen(int32_t lineColor, int32_t lineWidth, int32_t lineStyle, float scale)
{
    return MakeGdiPen(OpaqueColor(lineColor), RoundToInt(static_cast<float>(lineWidth) * scale), lineStyle);
}

void DrawTopLeftBorders(QPainter& graphics, const DeviceBox& box)
{
    graphics.drawLine(QLineF(box.x, box.y, static_cast<qreal>(box.x) + box.width, box.y));
    graphics.drawLine(QLineF(box.x, box.y, box.x, static_cast<qreal>(box.y) + box.height));
}

void DrawCellRules(QPainter& graphics, qreal x, qreal y, qreal width, qreal height)
{
    const qreal right = x + width;
    const qreal bottom = y + height;
    graphics.drawLine(QLineF(x, bottom, right, bottom));
    graphics.drawLine(QLineF(right, y, right, bottom));
}

}  // namespace morvak
