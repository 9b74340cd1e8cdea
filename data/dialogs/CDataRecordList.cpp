/*
 * Shows print-data records in a read-only table with single-row selection, whose cells live in a
 * RecordTableModel; every data method forwards to that model. Column widths are refit when rows
 * are inserted, cells change, fields are added or the view is resized. RecordsJson passes the
 * field texts to PrintDataWriter, and a left double-click offers to delete the selected row.
 */
#include "data/dialogs/CDataRecordList.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "data/PrintDataWriter.h"
#include "data/dialogs/RecordTableModel.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

CDataRecordList::CDataRecordList(int fieldColumnWidth, QWidget* parent)
    : QTableView(parent), fieldColumnWidth_(fieldColumnWidth), model_(new RecordTableModel(this))
{
    SetControlId(this, 14020);
    setModel(model_);
    setColumnWidth(0, kNumberColumnWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    verticalHeader()->hide();
    // Refits after the model grows or a cell changes, so a longer text widens its column while
    // there is room.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &CDataRecordList::FitColumns);
    connect(model_, &QAbstractItemModel::dataChanged, this, &CDataRecordList::FitColumns);
}

void CDataRecordList::AddFields(const QStringList& names)
{
    model_->AddFields(names);
    FitColumns();
}

void CDataRecordList::FitColumns()
{
    const int columns = model_->columnCount();
    std::vector<int> least(static_cast<size_t>(columns));
    std::vector<int> wanted(static_cast<size_t>(columns));
    int wantedTotal = 0;
    int leastTotal = 0;
    for (int column = 0; column < columns; ++column) {
        const auto i = static_cast<size_t>(column);
        // Takes the wider of the cells' and the header's size hints, so the field name in the
        // header also counts toward the wanted width.
        const int text = std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        wanted[i] = std::max(column == 0 ? kNumberColumnWidth : fieldColumnWidth_, text);
        least[i] = column == 0 ? wanted[i] : fieldColumnWidth_;  // the row number always shows whole
        wantedTotal += wanted[i];
        leastTotal += least[i];
    }
    // Without room for every text, the fields share what is left past their own width.
    const int room = viewport()->width();
    // int64_t keeps the product (wanted - least) * spare below from overflowing int; spare is
    // never negative, so a list narrower than the least widths gives each field column only its
    // least width.
    const int64_t spare = std::max(room - leastTotal, 0);
    const int64_t asked = wantedTotal - leastTotal;
    for (int column = 0; column < columns; ++column) {
        const auto i = static_cast<size_t>(column);
        // Example: room 200, least 30+60+60 = 150 and wanted 30+120+80 = 230, so spare is 50 and
        // asked is 80; the second column gets 60 + 60*50/80 = 97, the third 60 + 20*50/80 = 72.
        const int extra = wantedTotal <= room || asked == 0
                              ? wanted[i] - least[i]
                              : static_cast<int>((wanted[i] - least[i]) * spare / asked);
        setColumnWidth(column, least[i] + extra);
    }
}

void CDataRecordList::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    FitColumns();
}

const QStringList& CDataRecordList::Fields() const
{
    return model_->Fields();
}

int CDataRecordList::ColumnOf(const QString& field) const
{
    return model_->ColumnOf(field);
}

int CDataRecordList::rowCount() const
{
    return model_->rowCount();
}

int CDataRecordList::columnCount() const
{
    return model_->columnCount();
}

int CDataRecordList::AppendRow()
{
    return model_->AppendRow();
}

void CDataRecordList::AppendRows(RecordRows&& rows)
{
    model_->AppendRows(std::move(rows));
}

void CDataRecordList::Clear()
{
    model_->Clear();
}

void CDataRecordList::SetCell(int row, int column, const QString& text)
{
    model_->SetCell(row, column, text);
}

QString CDataRecordList::CellText(int row, int column) const
{
    return model_->CellText(row, column);
}

std::string CDataRecordList::RecordsJson() const
{
    // Row indexes reach the lambda as int64_t and are narrowed back to int for the model.
    return PrintDataWriter::TextRecords(Fields(), rowCount(), [this](int64_t row, int field) {
        return model_->FieldText(static_cast<int>(row), field);
    });
}

void CDataRecordList::DeleteSelectedRow()
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    int row = rows.first().row();
    // With several rows selected, the lowest one is offered; its column-0 text, the row number,
    // goes into the question.
    for (const QModelIndex& index : rows) row = std::min(row, index.row());
    if (UserFeedback::Current().ask(QStringLiteral("您确定删除行[%1]吗").arg(CellText(row, 0)), this))
        model_->RemoveRow(row);
}

void CDataRecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first; only a left-button double-click goes on to offer the deletion.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) DeleteSelectedRow();
}

}  // namespace morvak
