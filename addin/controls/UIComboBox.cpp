/*
 * Paints the closed box into rect in a fixed order: white field, grey frame, arrow, then the text
 * clipped to the room left of the arrow.
 */
#include "addin/controls/UIComboBox.h"

#include "addin/controls/ControlPainting.h"
#include "platform/LogFont.h"
#include "ui/UIGeometry.h"

namespace morvak {

void UIComboBox::DrawContent(QPainter& dc, const Rect& rect)
{
    const QColor grey(0x80, 0x80, 0x80);
    dc.fillRect(ToQRect(rect), Qt::white);
    // The frame's right and bottom corners sit one pixel inside rect, so the polyline stays within
    // the control.
    const Point topLeft{rect.left, rect.top}, topRight{rect.right - 1, rect.top};
    const Point bottomRight{rect.right - 1, rect.bottom - 1}, bottomLeft{rect.left, rect.bottom - 1};
    DrawGdiPolyline(dc, {topLeft, topRight, bottomRight, bottomLeft, topLeft}, grey);

    // The arrow is centred vertically. With a height of 21, m = top + 9, and the triangle points
    // down to m + 3.
    const int32_t m = rect.top + (rect.Height() - 3) / 2;
    FillGdiPolygon(dc, {{rect.right - 9, m}, {rect.right - 4, m}, {rect.right - 7, m + 3}}, grey);

    if (text.isEmpty()) return;
    const Rect box{rect.left + 2, rect.top, rect.right - 12, rect.bottom};
    if (box.IsEmpty()) return;
    dc.save();
    dc.setFont(LogFontToQFont(font));
    dc.setPen(Qt::black);
    dc.setClipRect(ToQRect(box), Qt::IntersectClip);
    dc.drawText(ToQRect(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    dc.restore();
}

}  // namespace morvak
