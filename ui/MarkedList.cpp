/*
 * A flat, single-selection, read-only tree widget used as a list. Each row carries an integer
 * index in a data role of column 0, kept apart from the row's position. The current item serves as
 * the selection mark, and its changes and row activations are re-emitted as row numbers through
 * markChanged and rowActivated, with -1 for no item.
 */
#include "ui/MarkedList.h"

#include <QHeaderView>

namespace morvak {

namespace {

constexpr int kIndexRole = Qt::UserRole;

}  // namespace

MarkedList::MarkedList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { emit markChanged(indexOfTopLevelItem(current)); });
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { emit rowActivated(indexOfTopLevelItem(item)); });
}

int MarkedList::AddRow(const QStringList& texts, int index)
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, kIndexRole, index);
    addTopLevelItem(item);
    // Rows are always appended, so the new row is the last one.
    return topLevelItemCount() - 1;
}

void MarkedList::RemoveRow(int row)
{
    // An out-of-range row gives a null item, and nothing is deleted.
    delete topLevelItem(row);
}

int MarkedList::RowIndex(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // -1 for a row that does not exist.
    return item ? item->data(0, kIndexRole).toInt() : -1;
}

void MarkedList::SetRowIndex(int row, int index)
{
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(0, kIndexRole, index);
}

int MarkedList::FindIndex(int index) const
{
    // Linear scan; the first row carrying the index wins, and -1 means none does.
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (RowIndex(row) == index) return row;
    return -1;
}

bool MarkedList::SwapRows(int row, int other)
{
    QTreeWidgetItem* a = topLevelItem(row);
    QTreeWidgetItem* b = topLevelItem(other);
    if (!a || !b) return false;
    // Swaps the texts and the indexes rather than moving items, so the current item and selection
    // stay at the same row positions.
    for (int column = 0; column < columnCount(); ++column) {
        const QString text = a->text(column);
        a->setText(column, b->text(column));
        b->setText(column, text);
    }
    const QVariant index = a->data(0, kIndexRole);
    a->setData(0, kIndexRole, b->data(0, kIndexRole));
    b->setData(0, kIndexRole, index);
    return true;
}

int MarkedList::SelectionMark() const
{
    return indexOfTopLevelItem(currentItem());
}

void MarkedList::SetSelectionMark(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        // An out-of-range row such as -1 clears both the current item and the selection.
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

void MarkedList::focusInEvent(QFocusEvent* event)
{
    if (currentItem() != nullptr) {
        QTreeWidget::focusInEvent(event);
        return;
    }
    // With no current item, the tree's own focus handling is bypassed so that focus alone does not
    // make a row current; the viewport is repainted to show the focus change.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

}  // namespace morvak
