#pragma once
// One sheet of a workbook as a read-only table: cells as text, columns lettered "A", "B" …, rows
// numbered from 1, and a few empty rows and columns beyond the used ones so that they can be
// chosen too.

#include <QAbstractTableModel>

#include "data/Workbook.h"

namespace morvak {

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows sheet (not owned; null: nothing).
    void SetSheet(WorkbookSheet* sheet);
    WorkbookSheet* Sheet() const { return sheet_; }

    // The cell at 0-based row and column; null when it is empty.
    const WorkbookCell* CellAt(int64_t row, int32_t column) const;
    // Replaces the cell's value with text (empty text: the cell becomes empty). False past the
    // sheet's limits, with the reason in error.
    bool SetCellText(int64_t row, int32_t column, const QString& text, QString& error);

    // "A" … "Z", "AA" … for 0-based columns.
    static QString ColumnName(int32_t column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Grows the table to show the used cells with their margin.
    void FitToSheet();

    WorkbookSheet* sheet_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace morvak
