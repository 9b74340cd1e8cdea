/*
 * Draws a font-list row whose ground and text colour follow the hot flag, which mouse enter sets
 * and mouse leave clears; nothing is drawn while no record is bound.
 */
#include "addin/controls/UIFontItem.h"

#include "addin/controls/ControlPainting.h"
#include "ui/UIGeometry.h"

namespace morvak {

void UIFontItem::OnMouseEnter(Point /*point*/)
{
    hot = true;
}

void UIFontItem::OnMouseLeave(Point /*point*/)
{
    hot = false;
}

void UIFontItem::DrawContent(QPainter& dc, const Rect& rect)
{
    if (!record) return;
    dc.fillRect(ToQRect(rect), QColor(hot ? kSelectedBackground : kListBackground));
    const Rect box{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
    DrawTextInBox(dc, box, font, hot ? Qt::white : Qt::black, record->name,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

}  // namespace morvak
