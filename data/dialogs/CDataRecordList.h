#pragma once
// The record list of the print-data entry pages (id 14020): column "#" with the row number, then
// one column per distinct data-field name in the order of first appearance. A double-click asks
// "您确定删除行[<#>]吗" and deletes the first selected row; rows are not renumbered.

#include <QStringList>
#include <QTableView>
#include <string>

#include "data/dialogs/RecordRows.h"

namespace morvak {

class RecordTableModel;

class CDataRecordList : public QTableView {
    Q_OBJECT
public:
    // Width of column 0, the record numbers.
    static constexpr int kNumberColumnWidth = 30;

    // fieldColumnWidth: the least width of a data-field column; wider for its texts while there is room.
    CDataRecordList(int fieldColumnWidth, QWidget* parent = nullptr);

    // Adds a column for each name not yet listed.
    void AddFields(const QStringList& names);
    // The data fields in column order (column i + 1 holds Fields()[i]).
    const QStringList& Fields() const;
    // The column of a data field (exact name), or -1.
    int ColumnOf(const QString& field) const;

    int rowCount() const;
    int columnCount() const;

    // Appends a row numbered one more than the rows before it; gives its index.
    int AppendRow();
    // Appends rows read elsewhere (cells by Fields() index), each numbered as AppendRow would.
    void AppendRows(RecordRows&& rows);
    // Removes every row.
    void Clear();
    void SetCell(int row, int column, const QString& text);
    QString CellText(int row, int column) const;

    // The rows as print data: per row, every data field as a string (empty when never filled);
    // without data fields, records holding only "#" = 1 … n.
    std::string RecordsJson() const;

    // Asks about the first selected row and deletes it on Yes.
    void DeleteSelectedRow();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Widens the columns to their texts while the list has room, else shares the room out.
    void FitColumns();

    int fieldColumnWidth_;
    RecordTableModel* model_;
};

}  // namespace morvak
