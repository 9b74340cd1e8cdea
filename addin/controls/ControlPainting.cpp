/*
 * Helpers that draw with GDI pixel rules on a QPainter. Each one saves the painter's state before
 * changing it and restores it afterwards, so callers keep their pen, brush, font and clip.
 * Straight lines are drawn as one-pixel filled rectangles, which leaves out the end point exactly.
 * A polyline is a chain of such lines, and each shared corner is drawn by the segment that starts
 * there.
 */
#include "addin/controls/ControlPainting.h"

#include <QPolygon>
#include <algorithm>

#include "platform/LogFont.h"
#include "ui/UIGeometry.h"

namespace morvak {

void DrawGdiLine(QPainter& dc, Point from, Point to, const QColor& color)
{
    // A zero-length line has no pixels before its end point, so nothing is drawn.
    if (from == to) return;
    if (from.y == to.y) {
        // Pixels from `from` up to, not including, `to`.
        const int32_t left = from.x < to.x ? from.x : to.x + 1;
        dc.fillRect(left, from.y, std::abs(to.x - from.x), 1, color);
        return;
    }
    if (from.x == to.x) {
        // Vertical lines follow the same rule: from (3,8) up to (3,2), top is 3 and the height is
        // 6, which fills y 3 to 8.
        const int32_t top = from.y < to.y ? from.y : to.y + 1;
        dc.fillRect(from.x, top, 1, std::abs(to.y - from.y), color);
        return;
    }
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is Qt's cosmetic pen, so the line stays one pixel wide under any transform.
    dc.setPen(QPen(color, 0));
    dc.drawLine(from.x, from.y, to.x, to.y);
    dc.restore();
}

void DrawGdiPolyline(QPainter& dc, std::initializer_list<Point> points, const QColor& color)
{
    // The loop stops one point before the last, so n points draw n−1 segments and fewer than two
    // points draw nothing.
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

void DrawTextInBox(QPainter& dc, const Rect& box, const LOGFONTW& font, const QColor& color, const QString& text,
                   int alignment)
{
    if (box.IsEmpty() || text.isEmpty()) return;
    dc.save();
    dc.setFont(LogFontToQFont(font));
    dc.setPen(color);
    // IntersectClip narrows any clip the caller already set, and restore() brings the caller's
    // clip back.
    dc.setClipRect(ToQRect(box), Qt::IntersectClip);
    dc.drawText(ToQRect(box), alignment, text);
    dc.restore();
}

void DrawTextAt(QPainter& dc, Point origin, const LOGFONTW& font, const QColor& color, const QString& text)
{
    if (text.isEmpty()) return;
    dc.save();
    dc.setFont(LogFontToQFont(font));
    dc.setPen(color);
    // A zero-size rectangle with TextDontClip puts the text's top-left corner at origin and does
    // not limit how far it runs.
    dc.drawText(QRect(origin.x, origin.y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    dc.restore();
}

LOGFONTW MakeLogFont(int32_t height, int32_t weight, const QString& face)
{
    // The font is zero-initialised, so every field not set here is 0.
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    SetFaceName(font, face);
    return font;
}

}  // namespace morvak
