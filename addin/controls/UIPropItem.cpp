/*
 * Lays out and paints one property row. NameRect and ValueRect measure the record's strings with
 * the item's measurer, ValueRect builds on NameRect, and DrawContent draws each string cut at its
 * rectangle.
 */
#include "addin/controls/UIPropItem.h"

#include <algorithm>

#include "addin/controls/ControlPainting.h"

namespace morvak {

UIPropItem::UIPropItem(UIBaseManager* manager)
    : UIControl(manager),
      nameFont(MakeLogFont(14, 0, QStringLiteral("Arial"))),
      valueFont(MakeLogFont(13, 700, QStringLiteral("Arial")))
{
}

Rect UIPropItem::NameRect(const Rect& rect) const
{
    // A null record is measured as an empty string instead of being read.
    const Size size = measurer->Measure(nameFont, record ? record->name : QString());
    const int32_t left = rect.left + 5, top = rect.top + 2;
    // The width is capped at kNameWidth but not at rect's right; a 120-wide name at rect.left 0
    // gives left 5 and right 5 + 85 = 90.
    return Rect{left, top, left + std::min(size.cx, kNameWidth), top + size.cy};
}

Rect UIPropItem::ValueRect(const Rect& rect) const
{
    const Rect name = NameRect(rect);
    const Size size = measurer->Measure(valueFont, record ? record->value : QString());
    const int32_t left = rect.left + kValueLeft;
    // The value takes the name's top and bottom so both share one band; rect.left 0, rect.right
    // 150 and an 80-wide value give 95 to 150, cut from 175.
    return Rect{left, name.top, std::min(left + size.cx, rect.right), name.bottom};
}

void UIPropItem::DrawContent(QPainter& dc, const Rect& rect)
{
    if (!record) return;
    DrawTextInBox(dc, NameRect(rect), nameFont, Qt::black, record->name);
    DrawTextInBox(dc, ValueRect(rect), valueFont, Qt::black, record->value);
}

}  // namespace morvak
