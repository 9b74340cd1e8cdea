/*
 * Lists the sheets of imported files and fills the record list from a clicked sheet. Each listed
 * sheet carries its file's path. The latest import is kept in memory, either as a parsed workbook
 * with its tables or as CSV text with its surveyed table, so its sheets are read from memory.
 * Sheets of earlier imports are read through a database connection to their file. Each reader
 * builds a RecordRows buffer with room reserved up front, then replaces the list's records in one
 * step, matching columns to fields through the record list's ColumnOf.
 */
#include "data/dialogs/CDataFilePage.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "data/CsvReader.h"
#include "data/CsvTable.h"
#include "data/DbConnection.h"
#include "data/ExcelTemplate.h"
#include "data/VariantToDisplayText.h"
#include "data/WorkbookReader.h"
#include "data/WorkbookTable.h"
#include "data/dialogs/CDataRecordList.h"
#include "data/dialogs/RecordRows.h"
#include "foundation/TextConversion.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kFileFieldWidth = 60;
constexpr int kSheetColumnWidth = 100;
// Item data role that holds the path of the file a listed sheet came from.
constexpr int kWorkbookRole = Qt::UserRole;

}  // namespace

CDataFilePage::CDataFilePage(QWidget* parent)
    : QWidget(parent), sheets_(new QTableWidget(0, 1, this)), records_(new CDataRecordList(kFileFieldWidth, this))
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
    // A click anywhere on a sheet row reads that sheet; the column is ignored.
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
    // Opens read-only with Excel and CSV filters; a cancelled dialog returns an empty path, and
    // then nothing happens.
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Excel 文件 (*.xlsx *.xls);;CSV 文件 (*.csv)"),
                                                      nullptr, QFileDialog::ReadOnly);
    if (!path.isEmpty()) ImportWorkbook(path);
}

void CDataFilePage::ImportWorkbook(const QString& path)
{
    // A .csv takes its own path and yields one table; every other file is read as a workbook.
    if (WorkbookReader::IsCsv(path)) return ImportCsv(path);
    auto workbook = std::make_unique<Workbook>();
    std::vector<WorkbookTable> tables;
    QString error;
    // Reading and surveying go into locals, so a failure leaves the previous import and the sheet
    // list as they were.
    if (!WorkbookReader::Read(path, *workbook, error) || !WorkbookTable::OfWorkbook(*workbook, tables, error)) {
        UserFeedback::Current().message(error, this);
        return;
    }
    // New sheets go below those listed before, and the previous in-memory import is dropped for
    // this one. Its path now marks which listed sheets can be read from memory.
    for (const WorkbookTable& table : tables) AddSheet(table.name, path);
    csvTable_.reset();
    csvText_.clear();
    workbook_ = std::move(workbook);
    workbookTables_ = std::move(tables);
    workbookPath_ = path;
}

void CDataFilePage::ImportCsv(const QString& path)
{
    QByteArray bytes;
    QString sheetName;
    QString error;
    auto table = std::make_unique<CsvTable>();
    bool read = CsvReader::ReadBytes(path, bytes, sheetName, error);
    if (read) {
        // The text is converted to UTF-8 before the survey, and these converted bytes are what is
        // kept, so later reads parse the same text the survey saw.
        bytes = Utf8OrAnsiAsUtf8(std::move(bytes));
        read = table->Survey(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), sheetName, error);
    }
    if (!read) {
        UserFeedback::Current().message(error, this);
        return;
    }
    // The CSV's single table is listed under the name CsvReader gave it.
    AddSheet(sheetName, path);
    workbook_.reset();
    workbookTables_.clear();
    csvTable_ = std::move(table);
    csvText_ = std::move(bytes);
    workbookPath_ = path;
}

void CDataFilePage::AddSheet(const QString& name, const QString& path)
{
    const int row = sheets_->rowCount();
    sheets_->insertRow(row);
    auto* item = new QTableWidgetItem(name);
    // Records the source file, so ReadSheet can tell in-memory sheets from older ones.
    item->setData(kWorkbookRole, path);
    sheets_->setItem(row, 0, item);
}

void CDataFilePage::ReadSheet(int row)
{
    const QTableWidgetItem* sheet = sheets_->item(row, 0);
    if (sheet == nullptr) return;
    const QString path = sheet->data(kWorkbookRole).toString();
    // A CSV import has one table, so any sheet with its path is that table.
    if (csvTable_ && path == workbookPath_) return ReadCsvRows();
    if (workbook_ && path == workbookPath_) {
        // Workbook sheets are found by name among the in-memory tables; a name that is not found
        // falls through to the database read.
        for (size_t table = 0; table < workbookTables_.size(); ++table) {
            if (workbookTables_[table].name == sheet->text()) return ReadWorkbookRows(table);
        }
    }
    // Sheets of earlier imports: the file is opened as a database and the sheet is read as a table
    // named after it, quoted.
    DbConnection connection;
    std::unique_ptr<DbRecordset> rows;
    int64_t count = 0;
    if (connection.Open(DbConnection::WorkbookConnectionText(path))) {
        const QString table = connection.QuoteIdentifier(sheet->text());
        // The count only sizes the buffer. If the count query fails it stays 0, and the rows are
        // still read.
        if (const std::unique_ptr<DbRecordset> counted =
                connection.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + table))
            count = counted->Value(0).IntValue();
        rows = connection.Execute(QStringLiteral("SELECT * FROM ") + table);
    }
    if (!rows) {
        UserFeedback::Current().message(connection.LastError(), this);
        return;
    }
    TakeRows(*rows, count);
    // An error met partway through is shown after the rows read so far have replaced the records.
    if (!rows->LastError().isEmpty()) UserFeedback::Current().message(rows->LastError(), this);
}

void CDataFilePage::TakeRows(DbRecordset& rows, int64_t expectedRows)
{
    std::vector<std::pair<int, int>> taken;  // result column → field index
    for (int column = 0; column < static_cast<int>(rows.Columns().size()); ++column) {
        // ColumnOf gives the list column, and field columns start at 1. A value of 0 or less means
        // the column has no field; otherwise the field index is one less.
        const int target = records_->ColumnOf(rows.Columns()[static_cast<size_t>(column)].name);
        if (target > 0) taken.emplace_back(column, target - 1);
    }
    // Nothing is cleared when there are no rows or no matching columns, so the old records stay.
    if (rows.IsEOF() || taken.empty()) return;
    constexpr int kSampleRows = 1024;  // the text of the rows after them is reckoned from theirs
    RecordRows read(static_cast<int>(records_->Fields().size()));
    // The count is clamped to int range, so a negative count becomes 0.
    const auto expected = static_cast<int>(std::clamp<int64_t>(expectedRows, 0, std::numeric_limits<int>::max()));
    // At most 1024 rows are reserved at first, with no text bytes, until the sample has been read.
    read.Reserve(std::min(expected, kSampleRows), 0);
    QString text;
    std::string utf8;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const int record = read.AppendRow();
        // Once 1024 rows are filled and more are expected, room for all rows is reserved. The text
        // room is the sample's average per row, times the expected rows, plus an eighth. For
        // example, 51200 sample bytes and 10000 expected rows give 51200 / 1024 * 10000 * 9 / 8 =
        // 562500 bytes.
        if (record == kSampleRows && expected > kSampleRows)
            read.Reserve(expected, read.TextBytes() / kSampleRows * static_cast<size_t>(expected) * 9 / 8);
        for (const auto& [column, field] : taken) {
            // text is reused across cells, so it is cleared before each value is formatted into
            // it.
            text.clear();
            VariantToDisplayText(rows.Value(column), text);
            WideStringToUtf8Into(text, utf8);
            read.SetCell(record, field, utf8);
        }
    }
    // The old records are cleared only after every row has been read.
    records_->Clear();
    records_->AppendRows(std::move(read));
}

bool CDataFilePage::FieldsOfColumns(const std::vector<QString>& names, std::vector<int>& fieldOf) const
{
    fieldOf.assign(names.size(), -1);
    bool any = false;
    for (size_t column = 0; column < names.size(); ++column) {
        // A name with no field gives ColumnOf minus one, which is below 0, so it counts as none.
        fieldOf[column] = records_->ColumnOf(names[column]) - 1;
        any = any || fieldOf[column] >= 0;
    }
    return any;
}

void CDataFilePage::ReadCsvRows()
{
    const WorkbookTable& layout = csvTable_->Layout();
    std::vector<int> fieldOf;  // column → field index
    // Returns without touching the records when no column matches a field or the file has no data
    // rows.
    if (!FieldsOfColumns(layout.names, fieldOf) || csvTable_->RowCount() == 0) return;
    const auto rows = static_cast<int>(csvTable_->RowCount());  // at most kWorkbookMaxRows
    const std::string_view text(csvText_.constData(), static_cast<size_t>(csvText_.size()));
    RecordRows read(static_cast<int>(records_->Fields().size()));
    // Text room is the size of the whole CSV text, because the cell text comes from it.
    read.Reserve(rows, text.size());
    // All rows are appended first, so every row index that ForEachValue reports already exists.
    for (int row = 0; row < rows; ++row) read.AppendRow();
    // A number of a REAL column prints as it is written, so every value is its text.
    csvTable_->ForEachValue(text, [&](int64_t row, const CsvField& field) {
        const int target = fieldOf[static_cast<size_t>(field.column)];
        if (target >= 0) read.SetCell(static_cast<int>(row), target, field.text);
        return true;
    });
    records_->Clear();
    records_->AppendRows(std::move(read));
}

void CDataFilePage::ReadWorkbookRows(size_t table)
{
    const WorkbookTable& layout = workbookTables_[table];
    // The same index picks both the sheet's cells and its table layout.
    const WorkbookSheet& sheet = workbook_->sheets[table];
    std::vector<int> fieldOf;  // column → field index
    // Returns without change when no column matches or there is no row below the header.
    if (!FieldsOfColumns(layout.names, fieldOf) || layout.lastRow <= layout.headerRow) return;
    const auto first = static_cast<size_t>(layout.headerRow + 1);
    // Data rows run from the row after the header through lastRow inclusive. For example,
    // headerRow 0 and lastRow 5 give rows 1 to 5, which is 5 rows.
    const auto rows = static_cast<int>(layout.lastRow - layout.headerRow);  // at most kWorkbookMaxRows
    size_t units = 0;  // UTF-16 units of the text taken; each is at most 3 UTF-8 bytes
    for (size_t r = first; r < first + static_cast<size_t>(rows); ++r) {
        // The size is counted in UTF-16 units, with 24 extra for each number's formatted text. It
        // is then tripled as the UTF-8 room.
        for (const WorkbookCell& cell : sheet.rows[r]) units += cell.text.size() + (cell.isNumber ? 24 : 0);
    }
    RecordRows read(static_cast<int>(records_->Fields().size()));
    read.Reserve(rows, units * 3);
    QString text;
    std::string utf8;
    for (int row = 0; row < rows; ++row) {
        read.AppendRow();
        for (const WorkbookCell& cell : sheet.rows[first + static_cast<size_t>(row)]) {
            const int target = fieldOf[static_cast<size_t>(cell.column)];
            if (target < 0) continue;
            // Cells of REAL columns are formatted from the stored number in the same way as
            // database values; other cells use the workbook's cell text.
            if (layout.real[static_cast<size_t>(cell.column)]) {
                text.clear();
                VariantToDisplayText(DbValue::FromReal(cell.number), text);
            } else {
                text = WorkbookTable::CellText(cell);
            }
            WideStringToUtf8Into(text, utf8);
            read.SetCell(row, target, utf8);
        }
    }
    records_->Clear();
    records_->AppendRows(std::move(read));
}

void CDataFilePage::OnMakeTemplate()
{
    // With no data fields there is nothing to put in a template, so only the message is shown.
    if (records_->Fields().isEmpty()) {
        UserFeedback::Current().message(QStringLiteral("此标签为静态标签，无需使用模板！"), this);
        return;
    }
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // Proposes template.xlsx; the default suffix adds .xlsx when the typed name has none.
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
