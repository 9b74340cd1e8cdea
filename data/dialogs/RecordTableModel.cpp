/*
 * Shows a RecordRows as a flat Qt table. Column 0 is the row number, and columns 1 onwards are the
 * fields in the order they were added. Each change is wrapped in the matching begin/end call or a
 * dataChanged signal, so attached views stay in step. Text is converted to UTF-8 on the way in and
 * back on the way out, and columns_ maps a field name to its model column.
 */
#include "data/dialogs/RecordTableModel.h"

#include "foundation/TextConversion.h"

namespace morvak {

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : rows_.RowCount();
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + static_cast<int>(fields_.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return CellText(index.row(), index.column());
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0) return QStringLiteral("#");
    // Sections outside the field range give an empty variant.
    return section > 0 && section <= fields_.size() ? QVariant(fields_[section - 1]) : QVariant();
}

int RecordTableModel::AddFields(const QStringList& names)
{
    QStringList added;
    // Names already present, and repeats within names, are skipped. For example, existing {"A"}
    // with names {"A","B","B"} adds one column, "B".
    for (const QString& name : names)
        if (!columns_.contains(name) && !added.contains(name)) added.append(name);
    if (added.isEmpty()) return 0;
    const int first = columnCount();
    beginInsertColumns(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    for (const QString& name : added) {
        // columnCount still counts fields_ before this append, so each name maps to the column it
        // is about to fill.
        columns_.insert(name, columnCount());
        fields_.append(name);
    }
    // The stored rows are widened by the same count, so existing rows get empty cells in the new
    // columns.
    rows_.AddFields(static_cast<int>(added.size()));
    endInsertColumns();
    return static_cast<int>(added.size());
}

int RecordTableModel::AppendRow()
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    rows_.AppendRow();
    endInsertRows();
    return row;
}

void RecordTableModel::AppendRows(RecordRows&& rows)
{
    // Empty input returns early, since a begin call with the last row before the first would be
    // invalid.
    if (rows.RowCount() == 0) return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + rows.RowCount() - 1);
    // Append renumbers the new rows to follow the existing ones.
    rows_.Append(std::move(rows));
    endInsertRows();
}

void RecordTableModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.RemoveRow(row);
    endRemoveRows();
}

void RecordTableModel::Clear()
{
    // Clearing removes the rows but keeps the columns.
    if (rowCount() == 0) return;
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    rows_.Clear();
    endRemoveRows();
}

void RecordTableModel::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    if (column == 0) {
        // Column 0 sets the row number; text that is not a number gives 0.
        rows_.SetNumber(row, text.toInt());
    } else {
        std::string utf8;
        WideStringToUtf8Into(text, utf8);
        rows_.SetCell(row, column - 1, utf8);
    }
    // Only the one changed cell is reported to views.
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

QString RecordTableModel::CellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    if (column == 0) return QString::number(rows_.Number(row));
    const std::string_view text = rows_.Cell(row, column - 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace morvak
