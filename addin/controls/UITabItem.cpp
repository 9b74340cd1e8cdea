/*
 * Measures the caption once at construction and keeps its size, so CaptionRect centres that stored
 * size in whatever rect the item is drawn in.
 */
#include "addin/controls/UITabItem.h"

#include "addin/controls/ControlPainting.h"

namespace morvak {

UITabItem::UITabItem(UIBaseManager* manager, const QString& text, const TextMeasurer& measurer)
    : UIRadioButton(manager), captionFont(MakeLogFont(14, 0, QStringLiteral("Arial"))), caption(text)
{
    textSize = measurer.Measure(captionFont, caption);
    // A caption 40 wide gives an item 56 wide, 8 pixels on each side.
    SetSize(textSize.cx + 16, 18);
}

Rect UITabItem::CaptionRect(const Rect& rect) const
{
    const int32_t left = rect.left + (rect.Width() - textSize.cx) / 2;
    const int32_t top = rect.top + (rect.Height() - textSize.cy) / 2;
    return Rect{left, top, left + textSize.cx, top + textSize.cy};
}

void UITabItem::DrawContent(QPainter& dc, const Rect& rect)
{
    UIRadioButton::DrawContent(dc, rect);
    // The caption takes the pen colour the base drawing leaves on the painter.
    DrawTextInBox(dc, CaptionRect(rect), captionFont, dc.pen().color(), caption);
}

}  // namespace morvak
