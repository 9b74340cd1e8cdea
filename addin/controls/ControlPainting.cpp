#include "addin/controls/ControlPainting.h"

#include <QPolygon>
#include <algorithm>

namespace morvak {

void DrawGdiLine(QPainter& dc, Point from, Point to, const QColor& color)
{
    if (from == to) return;
    if (from.y == to.y) {
        // Pixels from `from` up to, not including, `to`.
        const int32_t left = from.x < to.x ? from.x : to.x + 1;
        dc.fillRect(left, from.y, std::abs(to.x - from.x), 1, color);
        return;
    }
    if (from.x == to.x) {
        const int32_t top = from.y < to.y ? from.y : to.y + 1;
        dc.fillRect(from.x, top, 1, std::abs(to.y - from.y), color);
        return;
    }
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(color, 0));
    dc.drawLine(from.x, from.y, to.x, to.y);
    dc.restore();
}

void DrawGdiPolyline(QPainter& dc, std::initializer_list<Point> points, const QColor& color)
{
    for (auto it = points.begin(); it != points.end() && std::next(it) != points.end(); ++it)
        DrawGdiLine(dc, *it, *std::next(it), color);
}

void FillGdiPolygon(QPainter& dc, std::initializer_list<Point> corners, const QColor& color)
{
    QPolygon polygon;
    for (const Point& p : corners) polygon << QPoint(p.x, p.y);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(color, 0));
    dc.setBrush(color);
    dc.drawPolygon(polygon);
    dc.restore();
}

}  // namespace morvak
