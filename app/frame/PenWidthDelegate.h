#pragma once
// Draws the items of a CPenWidthComboBox's list: each item 120 × 16, a bar of its width.

#include <QStyledItemDelegate>

namespace morvak {

class PenWidthDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace morvak
