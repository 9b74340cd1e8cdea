/*
 * Paints each pen-width list row through the combo box's own DrawItem, so rows and the closed
 * field look alike.
 */
#include "app/frame/PenWidthDelegate.h"

#include <QPainter>

#include "app/frame/CPenWidthComboBox.h"

namespace morvak {

void PenWidthDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // save and restore keep the view's painter state unchanged by the fills.
    painter->save();
    // The width comes from the item's Qt::UserRole data; the background comes from the palette's
    // Base colour.
    CPenWidthComboBox::DrawItem(*painter, option.rect, index.data(Qt::UserRole).toInt(), selected,
                                option.palette.color(QPalette::Base));
    painter->restore();
}

QSize PenWidthDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Each row has a fixed size of 120 by 16, whatever the item.
    return {CPenWidthComboBox::kItemWidth, CPenWidthComboBox::kItemHeight};
}

}  // namespace morvak
