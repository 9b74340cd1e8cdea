/*
 * Lays out and paints a label-list row: the picture square on the left, the number over its
 * corner, and the title and subtitle stacked to its right. TitleRect and SubtitleRect measure the
 * texts through the row's measurer, and DrawContent draws into those same rectangles, so layout
 * and painting agree.
 */
#include "addin/controls/UIListItem.h"

#include <algorithm>

#include "addin/controls/ControlPainting.h"
#include "ui/UIGeometry.h"

namespace morvak {

namespace {

// text measured in font, from (left, top), its right edge no further than limit.
Rect TextBox(const TextMeasurer& measurer, const LOGFONTW& font, const QString& text, int32_t left, int32_t top,
             int32_t limit)
{
    const Size size = measurer.Measure(font, text);
    // The measured height is kept, and the width is cut at limit: left 45, a measured width of 200
    // and limit 180 give a box from 45 to 180.
    return Rect{left, top, std::min(left + size.cx, limit), top + size.cy};
}

}  // namespace

UIListItem::UIListItem(UIBaseManager* manager)
    : UIControl(manager),
      titleFont(MakeLogFont(14, 700, QStringLiteral("Arial"))),
      subtitleFont(MakeLogFont(13, 400, QStringLiteral("Arial")))
{
}

Rect UIListItem::TitleRect(const Rect& rect) const
{
    const QString& title = record ? record->title : QString();
    // The text column starts past a square as wide as the row is high, plus 5; a 40-high row at
    // left 0 puts it at x = 45.
    return TextBox(*measurer, titleFont, title, rect.left + rect.Height() + 5, rect.top + 2, rect.right);
}

Rect UIListItem::SubtitleRect(const Rect& rect) const
{
    const QString& subtitle = record ? record->subtitle : QString();
    return TextBox(*measurer, subtitleFont, subtitle, rect.left + rect.Height() + 5, TitleRect(rect).bottom + 5,
                   rect.right);
}

void UIListItem::DrawContent(QPainter& dc, const Rect& rect)
{
    if (!record) return;
    dc.fillRect(ToQRect(rect), QColor(selected ? kSelectedBackground : kListBackground));
    const int32_t side = rect.Height() - 4;
    if (!picture.isNull() && side > 0) {
        dc.save();
        dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
        dc.drawImage(QRect(rect.left + 2, rect.top + 2, side, side), picture);
        dc.restore();
    }

    const QString number = QString::number(record->number);
    const Point corner{rect.left + 2, rect.top + 2};
    // The number is drawn in black at the eight one-pixel offsets around the corner, then in white
    // at the corner itself, which outlines the white digits in black.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) DrawTextAt(dc, Point{corner.x + dx, corner.y + dy}, titleFont, Qt::black, number);
    DrawTextAt(dc, corner, titleFont, Qt::white, number);

    const QColor text = selected ? Qt::white : Qt::black;
    DrawTextInBox(dc, TitleRect(rect), titleFont, text, record->title);
    DrawTextInBox(dc, SubtitleRect(rect), subtitleFont, text, record->subtitle);
}

}  // namespace morvak
