#include "platform/GdiPen.h"

#include <QPainter>

QList<int> LineStyleDashEntries(int lineStyle)
{
    switch (lineStyle) {
        case 1:
            return {6, 2, 2, 2, 2};
        case 2:
            return {1, 1};
        case 3:
            return {3, 2, 1, 2};
        case 4:
            return {3, 1, 1, 1, 1, 1};
        default:
            return {};
    }
}

QList<qreal> LineStyleDashes(int lineStyle)
{
    QList<qreal> dashes;
    for (int entry : LineStyleDashEntries(lineStyle)) dashes.append(entry);
    if (dashes.size() % 2 != 0) dashes += QList<qreal>(dashes);
    return dashes;
}

QPen MakeGdiPen(const QColor& color, qreal width, int lineStyle)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    const QList<qreal> dashes = LineStyleDashes(lineStyle);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

void DrawInsetRect(QPainter& painter, const QPen& pen, const RectF& rect)
{
    const qreal half = pen.widthF() / 2;
    const QRectF inner(rect.x + half, rect.y + half, rect.width - pen.widthF(), rect.height - pen.widthF());
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (inner.width() >= 0 && inner.height() >= 0) {
        painter.drawRect(inner);
    } else {  // thinner than the pen: the stroke fills the rectangle
        painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), pen.brush());
    }
    painter.restore();
}
