/*
 * Sets up the label's font and ground, then paints a two-tone frame 2 to 3 pixels inside rect and
 * the text where TextRect puts it.
 */
#include "addin/controls/UIStatusLabel.h"

#include <algorithm>

#include "addin/controls/ControlPainting.h"
#include "platform/LogFont.h"

namespace morvak {

UIStatusLabel::UIStatusLabel(UIBaseManager* manager) : UIControl(manager)
{
    labelFont.lfHeight = 14;
    labelFont.lfWeight = 400;
    SetFaceName(labelFont, QStringLiteral("Arial"));
    // The integer keeps the channels in reverse order of the #RRGGBB form, with blue in the high
    // byte.
    backgroundColor = 0xC8D0D4;  // #D4D0C8
}

Rect UIStatusLabel::TextRect(const Rect& rect) const
{
    const Size extent = measurer->Measure(labelFont, text);
    const int32_t left = rect.left + 5;
    // Integer centring: a height of 20 and text 16 high put the top 2 below rect.top; text taller
    // than rect gives a negative offset.
    const int32_t top = rect.top + (rect.Height() - extent.cy) / 2;
    return Rect{left, top, std::min(left + extent.cx, rect.right), top + extent.cy};
}

void UIStatusLabel::DrawContent(QPainter& dc, const Rect& rect)
{
    const Point bottomLeft{rect.left + 2, rect.bottom - 3}, topLeft{rect.left + 2, rect.top + 2};
    const Point topRight{rect.right - 3, rect.top + 2}, bottomRight{rect.right - 3, rect.bottom - 3};
    // Grey on the top and left edges and white on the bottom and right make the field look sunken;
    // the two polylines meet at the top-right and bottom-left corners.
    DrawGdiPolyline(dc, {bottomLeft, topLeft, topRight}, QColor(0x80, 0x80, 0x80));
    DrawGdiPolyline(dc, {topRight, bottomRight, bottomLeft}, Qt::white);

    DrawTextInBox(dc, TextRect(rect), labelFont, Qt::black, text);
}

}  // namespace morvak
