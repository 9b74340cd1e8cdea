#include "data/dialogs/CDataRecordList.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "data/PrintDataWriter.h"
#include "foundation/PrintDataMembers.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kNumberColumnWidth = 30;

}  // namespace

CDataRecordList::CDataRecordList(int fieldColumnWidth, QWidget* parent)
    : QTableWidget(0, 1, parent), fieldColumnWidth_(fieldColumnWidth)
{
    SetControlId(this, 14020);
    setHorizontalHeaderLabels({QStringLiteral("#")});
    setColumnWidth(0, kNumberColumnWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    verticalHeader()->hide();
}

void CDataRecordList::AddFields(const QStringList& names)
{
    for (const QString& name : names) {
        if (columns_.contains(name)) continue;
        const int column = columnCount();
        insertColumn(column);
        setHorizontalHeaderItem(column, new QTableWidgetItem(name));
        setColumnWidth(column, fieldColumnWidth_);
        columns_.insert(name, column);
        fields_.append(name);
    }
}

int CDataRecordList::AppendRow()
{
    const int row = rowCount();
    insertRow(row);
    SetCell(row, 0, QString::number(row + 1));
    return row;
}

void CDataRecordList::SetCell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
}

QString CDataRecordList::CellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

std::string CDataRecordList::RecordsJson() const
{
    PrintDataWriter records;
    for (int row = 0; row < rowCount(); ++row) {
        const int record = records.AddRecord();
        if (fields_.isEmpty()) records.SetInteger(record, QString::fromUtf8(kRowNumberMember), row + 1);
        for (const QString& field : fields_) records.SetText(record, field, CellText(row, ColumnOf(field)));
    }
    return records.Text();
}

void CDataRecordList::DeleteSelectedRow()
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    int row = rows.first().row();
    for (const QModelIndex& index : rows) row = std::min(row, index.row());
    if (UserFeedback::Current().ask(QStringLiteral("您确定删除行[%1]吗").arg(CellText(row, 0)), this)) removeRow(row);
}

void CDataRecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) DeleteSelectedRow();
}

}  // namespace morvak
