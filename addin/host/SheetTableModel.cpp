/*
 * Presents one WorkbookSheet as a Qt table model. rows_ and columns_ are the sizes views see.
 * SetSheet resets them to the used size plus spare rows and columns, with minimums. SetCellText
 * only grows them, through FitToSheet, until the next SetSheet. Cells are found by binary search
 * within each row's vector, which relies on every row being sorted by column.
 */
#include "addin/host/SheetTableModel.h"

#include <algorithm>

#include "addin/host/SheetCellValue.h"

namespace morvak {

namespace {

constexpr int kSpareRows = 20;
constexpr int kSpareColumns = 5;
constexpr int kMinRows = 50;
constexpr int kMinColumns = 26;

// Each row's last cell is taken as its rightmost. The result is one past the widest 0-based
// column, or 0 for an empty sheet.
int UsedColumns(const WorkbookSheet& sheet)
{
    int32_t columns = 0;
    for (const std::vector<WorkbookCell>& cells : sheet.rows) {
        if (!cells.empty()) columns = std::max(columns, cells.back().column + 1);
    }
    return columns;
}

}  // namespace

void SheetTableModel::SetSheet(WorkbookSheet* sheet)
{
    // The reset starts before sheet_ changes, so views drop their old indexes first.
    beginResetModel();
    sheet_ = sheet;
    // Example: 100 stored rows give max(120, 50) = 120, and 10 rows give 50. Columns used through
    // index 29 give 30+5 = 35; fewer give 26.
    rows_ = sheet != nullptr ? std::max(static_cast<int>(sheet->rows.size()) + kSpareRows, kMinRows) : 0;
    columns_ = sheet != nullptr ? std::max(UsedColumns(*sheet) + kSpareColumns, kMinColumns) : 0;
    endResetModel();
}

const WorkbookCell* SheetTableModel::CellAt(int64_t row, int32_t column) const
{
    // Rows beyond the stored vector are empty, not an error, which is how spare rows read as
    // blank.
    if (sheet_ == nullptr || row < 0 || row >= static_cast<int64_t>(sheet_->rows.size())) return nullptr;
    const std::vector<WorkbookCell>& cells = sheet_->rows[static_cast<size_t>(row)];
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const WorkbookCell& cell, int32_t c) { return cell.column < c; });
    // lower_bound gives the first cell at or after column; it is the wanted cell only when the
    // column matches exactly.
    return at != cells.end() && at->column == column ? &*at : nullptr;
}

bool SheetTableModel::SetCellText(int64_t row, int32_t column, const QString& text, QString& error)
{
    if (sheet_ == nullptr) return false;
    if (text.isEmpty()) {
        // Emptying an already empty cell changes nothing, still succeeds and sends no change
        // signal.
        if (CellAt(row, column) == nullptr) return true;
        // CellAt found the cell, so row lies inside the rows vector and the find below hits.
        std::vector<WorkbookCell>& cells = sheet_->rows[static_cast<size_t>(row)];
        cells.erase(
            std::find_if(cells.begin(), cells.end(), [&](const WorkbookCell& cell) { return cell.column == column; }));
    } else if (!sheet_->AddCell(row, WorkbookTextCell(column, text), error)) {
        return false;
    }
    // Growing comes before dataChanged, so the changed index exists in the model.
    FitToSheet();
    if (row < rows_ && column < columns_) {
        const QModelIndex changed = index(static_cast<int>(row), column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    return true;
}

void SheetTableModel::FitToSheet()
{
    // Only grows. Example: with rows_ at 50, 25 stored rows give 45, so nothing is inserted.
    const int rows = static_cast<int>(sheet_->rows.size()) + kSpareRows;
    if (rows > rows_) {
        // Bracketing the change lets attached views add the new rows.
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    const int columns = UsedColumns(*sheet_) + kSpareColumns;
    if (columns > columns_) {
        beginInsertColumns(QModelIndex(), columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
    }
}

QString SheetTableModel::ColumnName(int32_t column)
{
    QString name;
    // Bijective base 26, with n in 64 bits so column+1 cannot overflow. Example: column 27 gives n
    // = 28 and 'B' (27%26 = 1); then n = 1 gives 'A', so the name is "AB".
    for (int64_t n = int64_t{column} + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
    return name;
}

int SheetTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : rows_;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const
{
    const WorkbookCell* cell = index.isValid() ? CellAt(index.row(), index.column()) : nullptr;
    if (cell == nullptr) return QVariant();
    if (role == Qt::DisplayRole)
        return cell->isNumber && cell->text.isEmpty() ? WorkbookNumberText(cell->number) : cell->text;
    if (role == Qt::TextAlignmentRole && (cell->isNumber || cell->kind == WorkbookValueKind::DateTime))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0) return QVariant();
    // Rows are numbered from 1.
    return orientation == Qt::Horizontal ? ColumnName(section) : QString::number(section + 1);
}

}  // namespace morvak
