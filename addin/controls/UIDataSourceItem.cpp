/*
 * Draws one field-binding row and tracks a pressed flag between mouse down and mouse up; the flag
 * picks both the ground colour and the picture. TextRect places the field name after a square as
 * wide as the row is high.
 */
#include "addin/controls/UIDataSourceItem.h"

#include <algorithm>

#include "addin/controls/ControlPainting.h"
#include "ui/UIGeometry.h"

namespace morvak {

void UIDataSourceItem::OnMouseDown(Point /*point*/)
{
    pressed = true;
}

void UIDataSourceItem::OnMouseUp(Point /*point*/)
{
    pressed = false;
}

Rect UIDataSourceItem::TextRect(const Rect& rect) const
{
    // Without a record the empty name is measured, so the rectangle still keeps its left and top.
    const Size size = measurer->Measure(font, record ? record->fieldName : QString());
    const int32_t left = rect.left + rect.Height() + 5, top = rect.top + 2;
    return Rect{left, top, std::min(left + size.cx, rect.right), top + size.cy};
}

void UIDataSourceItem::DrawContent(QPainter& dc, const Rect& rect)
{
    if (!record) return;
    dc.fillRect(ToQRect(rect), QColor(pressed ? kSelectedBackground : kListBackground));
    DrawGdiLine(dc, Point{rect.left, rect.bottom - 1}, Point{rect.right, rect.bottom - 1}, QColor(0x80, 0x80, 0x80));
    const QImage& picture = pressed ? pressedPicture : normalPicture;
    if (!picture.isNull()) dc.drawImage(QPoint(rect.left + 2, rect.top + 2), picture);
    DrawTextInBox(dc, TextRect(rect), font, pressed ? Qt::white : Qt::black, record->fieldName);
}

}  // namespace morvak
