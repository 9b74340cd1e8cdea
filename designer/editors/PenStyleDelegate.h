#pragma once
// Draws the items of a CPenStyleComboBox's list: each item 120 × 16, a line of its style.

#include <QStyledItemDelegate>

namespace morvak {

class PenStyleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace morvak
