/*
 * Paints each list item of a pen-style drop-down through CPenStyleComboBox::DrawItem, using the
 * style number held in the item's Qt::UserRole data.
 */
#include "designer/editors/PenStyleDelegate.h"

#include <QPainter>

#include "designer/editors/CPenStyleComboBox.h"

namespace morvak {

void PenStyleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    CPenStyleComboBox::DrawItem(*painter, option.rect, index.data(Qt::UserRole).toInt(), selected,
                                option.palette.color(QPalette::Base));
}

QSize PenStyleDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every item gets the same fixed size, whatever the option or index.
    return {CPenStyleComboBox::kItemWidth, CPenStyleComboBox::kItemHeight};
}

}  // namespace morvak
