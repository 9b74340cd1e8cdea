#include "data/dialogs/CDataFilePage.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "data/DbConnection.h"
#include "data/ExcelTemplate.h"
#include "data/VariantToDisplayText.h"
#include "data/dialogs/CDataRecordList.h"
#include "data/dialogs/RecordRows.h"
#include "foundation/TextConversion.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kFieldColumnWidth = 60;
constexpr int kSheetColumnWidth = 100;
constexpr int kWorkbookRole = Qt::UserRole;

}  // namespace

CDataFilePage::CDataFilePage(QWidget* parent)
    : QWidget(parent), sheets_(new QTableWidget(0, 1, this)), records_(new CDataRecordList(kFieldColumnWidth, this))
{
    auto* import = new QPushButton(QStringLiteral("从Excel导入"), this);
    auto* makeTemplate = new QPushButton(QStringLiteral("生成Excel模板"), this);
    SetControlId(import, 15034);
    SetControlId(makeTemplate, 15035);
    SetControlId(sheets_, 15036);
    sheets_->setHorizontalHeaderLabels({QStringLiteral("Sheet名称")});
    sheets_->setColumnWidth(0, kSheetColumnWidth);
    sheets_->verticalHeader()->hide();
    sheets_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheets_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheets_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(import, &QPushButton::clicked, this, &CDataFilePage::OnImport);
    connect(makeTemplate, &QPushButton::clicked, this, &CDataFilePage::OnMakeTemplate);
    connect(sheets_, &QTableWidget::cellClicked, this, [this](int row, int) { ReadSheet(row); });

    auto* sheetGroup = new QGroupBox(QStringLiteral("Sheet列表"), this);
    auto* sheetLayout = new QVBoxLayout(sheetGroup);
    sheetLayout->addWidget(sheets_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(import);
    buttons->addWidget(makeTemplate);
    sheetLayout->addLayout(buttons);
    auto* listGroup = new QGroupBox(QStringLiteral("数据列表(双击删除一行)"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(records_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sheetGroup);
    layout->addWidget(listGroup, 1);
}

CDataFilePage::~CDataFilePage() = default;

void CDataFilePage::SetFieldNames(const QStringList& names)
{
    records_->AddFields(names);
}

std::string CDataFilePage::GetRecordsJson() const
{
    return records_->RecordsJson();
}

void CDataFilePage::OnImport()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Excel 文件 (*.xlsx *.xls);;CSV 文件 (*.csv)"),
                                                      nullptr, QFileDialog::ReadOnly);
    if (!path.isEmpty()) ImportWorkbook(path);
}

void CDataFilePage::ImportWorkbook(const QString& path)
{
    auto connection = std::make_unique<DbConnection>();
    std::vector<DbTable> tables;
    if (!connection->Open(DbConnection::WorkbookConnectionText(path)) || !connection->ListTables(tables)) {
        UserFeedback::Current().message(connection->LastError(), this);
        return;
    }
    for (const DbTable& table : tables) {
        if (!TablePassesFilter(DbTableFilter::User, table.type)) continue;
        const int row = sheets_->rowCount();
        sheets_->insertRow(row);
        auto* item = new QTableWidgetItem(table.name);
        item->setData(kWorkbookRole, path);
        sheets_->setItem(row, 0, item);
    }
    workbook_ = std::move(connection);
    workbookPath_ = path;
}

void CDataFilePage::ReadSheet(int row)
{
    const QTableWidgetItem* sheet = sheets_->item(row, 0);
    if (sheet == nullptr) return;
    const QString path = sheet->data(kWorkbookRole).toString();
    DbConnection own;
    DbConnection& connection = workbook_ && path == workbookPath_ ? *workbook_ : own;
    std::unique_ptr<DbRecordset> rows;
    if (connection.IsOpen() || connection.Open(DbConnection::WorkbookConnectionText(path)))
        rows = connection.Execute(QStringLiteral("SELECT * FROM ") + connection.QuoteIdentifier(sheet->text()));
    if (!rows) {
        UserFeedback::Current().message(connection.LastError(), this);
        return;
    }
    TakeRows(*rows);
    if (!rows->LastError().isEmpty()) UserFeedback::Current().message(rows->LastError(), this);
}

void CDataFilePage::TakeRows(DbRecordset& rows)
{
    std::vector<std::pair<int, int>> taken;  // result column → field index
    for (int column = 0; column < static_cast<int>(rows.Columns().size()); ++column) {
        const int target = records_->ColumnOf(rows.Columns()[static_cast<size_t>(column)].name);
        if (target > 0) taken.emplace_back(column, target - 1);
    }
    if (rows.IsEOF() || taken.empty()) return;
    RecordRows read(static_cast<int>(records_->Fields().size()));
    QString text;
    std::string utf8;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const int record = read.AppendRow();
        for (const auto& [column, field] : taken) {
            text.clear();
            VariantToDisplayText(rows.Value(column), text);
            WideStringToUtf8Into(text, utf8);
            read.SetCell(record, field, utf8);
        }
    }
    records_->Clear();
    records_->AppendRows(std::move(read));
}

void CDataFilePage::OnMakeTemplate()
{
    if (records_->Fields().isEmpty()) {
        UserFeedback::Current().message(QStringLiteral("此标签为静态标签，无需使用模板！"), this);
        return;
    }
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(QStringLiteral("template.xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    MakeTemplate(dialog.selectedFiles().constFirst());
}

void CDataFilePage::MakeTemplate(const QString& path)
{
    QString error;
    if (!WriteExcelTemplate(path, records_->Fields(), error)) UserFeedback::Current().message(error, this);
}

}  // namespace morvak
