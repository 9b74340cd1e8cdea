#pragma once
// The table behind the record list: column "#" with each row's number, then one column per data
// field. The rows are kept once, in RecordRows; the view asks for the texts it shows.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include "data/dialogs/RecordRows.h"

namespace morvak {

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds a column for each name not yet listed; gives the columns added.
    int AddFields(const QStringList& names);
    const QStringList& Fields() const { return fields_; }
    int ColumnOf(const QString& field) const { return columns_.value(field, -1); }

    int AppendRow();
    // Appends the rows with one insertion, numbered as AppendRow would.
    void AppendRows(RecordRows&& rows);
    void RemoveRow(int row);
    void Clear();

    // Column 0 is the row number: its text is read as an integer.
    void SetCell(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    // The UTF-8 text of a data field (Fields() index) in a row.
    std::string_view FieldText(int row, int field) const { return rows_.Cell(row, field); }

private:
    RecordRows rows_;
    QStringList fields_;
    QHash<QString, int> columns_;
};

}  // namespace morvak
