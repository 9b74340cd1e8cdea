#pragma once
// A flat report list whose current row is its selection mark: the row the user last clicked or
// moved to, which the owner reads when a command (edit, delete, OK) needs "the chosen row".
// Rows hold an index into the owner's own array, never a pointer, so that a row outliving its
// entry cannot reach freed memory; an owner that removes entries renumbers (SetRowIndex) or
// refills the list. Columns come from setHeaderLabels; rows are not editable in place.
//
//   list->setHeaderLabels({"名称", "类型"});
//   for (int i = 0; i < int(items.size()); ++i) list->AddRow({items[i].name, items[i].type}, i);
//   const int row = list->SelectionMark();          // -1: nothing chosen
//   if (row >= 0) Edit(items[list->RowIndex(row)]);

#include <QStringList>
#include <QTreeWidget>

namespace morvak {

class MarkedList : public QTreeWidget {
    Q_OBJECT
public:
    explicit MarkedList(QWidget* parent = nullptr);

    // Appends a row of column texts holding index; returns its row number.
    int AddRow(const QStringList& texts, int index);
    // Removes a row; the rows below move up. Out-of-range rows are ignored.
    void RemoveRow(int row);
    int RowCount() const { return topLevelItemCount(); }

    // The index a row holds; -1 for a row that does not exist.
    int RowIndex(int row) const;
    void SetRowIndex(int row, int index);
    // The first row holding index; -1 when none does.
    int FindIndex(int index) const;
    // Exchanges the texts and indexes of two rows; false (nothing changed) unless both exist.
    bool SwapRows(int row, int other);

    // The marked row, -1 when there is none.
    int SelectionMark() const;
    // Marks and selects row, scrolled into view; -1 (or a row that does not exist) clears the mark.
    void SetSelectionMark(int row);

protected:
    // Gaining focus marks no row (the item view would make the first row current unseen).
    void focusInEvent(QFocusEvent* event) override;

signals:
    // The mark moved (-1: cleared).
    void markChanged(int row);
    // A row was double-clicked or activated with Enter.
    void rowActivated(int row);
};

}  // namespace morvak
