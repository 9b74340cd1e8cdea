#pragma once
// The record list of the print-data entry pages (id 14020): column "#" with the row number, then
// one column per distinct data-field name in the order of first appearance. A double-click asks
// "您确定删除行[<#>]吗" and deletes the first selected row; rows are not renumbered.

#include <QHash>
#include <QStringList>
#include <QTableWidget>
#include <string>

namespace morvak {

class CDataRecordList : public QTableWidget {
    Q_OBJECT
public:
    // fieldColumnWidth: the width of every data-field column.
    CDataRecordList(int fieldColumnWidth, QWidget* parent = nullptr);

    // Adds a column for each name not yet listed.
    void AddFields(const QStringList& names);
    // The data fields in column order (column i + 1 holds Fields()[i]).
    const QStringList& Fields() const { return fields_; }
    // The column of a data field (exact name), or -1.
    int ColumnOf(const QString& field) const { return columns_.value(field, -1); }

    // Appends a row numbered one more than the rows before it; gives its index.
    int AppendRow();
    void SetCell(int row, int column, const QString& text);
    QString CellText(int row, int column) const;

    // The rows as print data: per row, every data field as a string (empty when never filled);
    // without data fields, records holding only "#" = 1 … n.
    std::string RecordsJson() const;

    // Asks about the first selected row and deletes it on Yes.
    void DeleteSelectedRow();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int fieldColumnWidth_;
    QStringList fields_;
    QHash<QString, int> columns_;
};

}  // namespace morvak
