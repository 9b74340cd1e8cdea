/*
 * Places an edit grid of field values beside the record list. Edit row i belongs to field i, so
 * its value goes to record-list column i + 1, because field columns start at 1. Fields are only
 * ever added at the end: new fields add rows and existing rows stay. Each button appends a record
 * and then clears the typed values.
 */
#include "data/dialogs/CDataFormPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/CDataRecordList.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

constexpr int kEditColumnWidth = 100;
constexpr int kFormFieldWidth = 80;

}  // namespace

CDataFormPage::CDataFormPage(QWidget* parent)
    : QWidget(parent),
      editGrid_(new CButtonListCtrl(this)),
      records_(new CDataRecordList(kFormFieldWidth, this)),
      add_(new QPushButton(QStringLiteral("添加"), this)),
      reset_(new QPushButton(QStringLiteral("重置"), this))
{
    SetControlId(editGrid_, 14026);
    SetControlId(add_, 14027);
    SetControlId(reset_, 14025);
    // Default button, so Enter adds a record.
    add_->setDefault(true);

    editGrid_->setColumnCount(2);
    editGrid_->setHorizontalHeaderLabels({QStringLiteral("数值"), QStringLiteral("名称")});
    editGrid_->setColumnWidth(kValueColumn, kEditColumnWidth);
    editGrid_->setColumnWidth(kNameColumn, kEditColumnWidth);
    editGrid_->horizontalHeader()->moveSection(kNameColumn, kValueColumn);  // shown as 名称, 数值
    editGrid_->verticalHeader()->hide();
    editGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names cannot be edited; only the value column gets an editor.
    editGrid_->AddReadOnlyColumn(kNameColumn);
    editGrid_->SetEditLabels(false);  // one click edits, on any cell of the row
    // A click anywhere on a row opens that row's value editor, even a click on the name column.
    connect(editGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int) { editGrid_->EditCell(row, kValueColumn); });
    connect(add_, &QPushButton::clicked, this, &CDataFormPage::OnAdd);
    connect(reset_, &QPushButton::clicked, this, &CDataFormPage::OnReset);

    auto* editGroup = new QGroupBox(QStringLiteral("数据编辑(单击行可编辑)"), this);
    auto* editLayout = new QVBoxLayout(editGroup);
    editLayout->addWidget(editGrid_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(reset_);
    editLayout->addLayout(buttons);
    auto* listGroup = new QGroupBox(QStringLiteral("数据列表(双击删除一行)"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(records_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(editGroup);
    layout->addWidget(listGroup, 1);
}

void CDataFormPage::SetFieldNames(const QStringList& names)
{
    const qsizetype before = records_->Fields().size();
    records_->AddFields(names);
    // Only the fields that AddFields actually added get rows, so a repeated name makes no second
    // row and values already typed stay.
    for (qsizetype i = before; i < records_->Fields().size(); ++i) {
        const int row = editGrid_->rowCount();
        editGrid_->insertRow(row);
        editGrid_->setItem(row, kValueColumn, new QTableWidgetItem());
        editGrid_->setItem(row, kNameColumn, new QTableWidgetItem(records_->Fields()[i]));
    }
}

std::string CDataFormPage::GetRecordsJson() const
{
    return records_->RecordsJson();
}

void CDataFormPage::OnAdd()
{
    const int record = records_->AppendRow();
    for (int row = 0; row < editGrid_->rowCount(); ++row)
        records_->SetCell(record, row + 1, editGrid_->item(row, kValueColumn)->text());
    ClearValues();
}

void CDataFormPage::OnReset()
{
    // With no fields the reset adds nothing; otherwise it appends an empty record.
    if (editGrid_->rowCount() == 0) return;
    records_->AppendRow();
    ClearValues();
}

void CDataFormPage::ClearValues()
{
    for (int row = 0; row < editGrid_->rowCount(); ++row) editGrid_->item(row, kValueColumn)->setText(QString());
}

}  // namespace morvak
