#include "data/WorkbookDatabase.h"

#include <QSet>
#include <sqlite3.h>

#include "data/CsvDatabase.h"
#include "data/CsvReader.h"
#include "data/SqliteBackend.h"
#include "data/WorkbookReader.h"
#include "data/WorkbookTable.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

// Closes the database unless it was handed on.
struct Database {
    sqlite3* db = nullptr;
    ~Database() { sqlite3_close(db); }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

QString CellText(const WorkbookCell& cell)
{
    return cell.isNumber && cell.text.isEmpty() ? WorkbookNumberText(cell.number) : cell.text;
}

WorkbookTable LayOut(const WorkbookSheet& sheet)
{
    WorkbookTable layout;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        if (sheet.rows[r].empty()) continue;
        if (layout.headerRow < 0) layout.headerRow = static_cast<int64_t>(r);
        layout.lastRow = static_cast<int64_t>(r);
        layout.width = std::max(layout.width, sheet.rows[r].back().column + 1);
    }
    layout.names.assign(static_cast<size_t>(layout.width), QString());
    std::vector<int64_t> numbers(static_cast<size_t>(layout.width), 0);
    std::vector<bool> others(static_cast<size_t>(layout.width), false);
    for (int64_t r = layout.headerRow; r >= 0 && r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            const size_t c = static_cast<size_t>(cell.column);
            if (r == layout.headerRow) {
                layout.names[c] = CellText(cell);
            } else if (cell.isNumber) {
                ++numbers[c];
            } else {
                others[c] = true;
            }
        }
    }
    layout.NameColumns(numbers, others);
    return layout;
}

// The UTF-8 length of text, counted no further than past limit.
int64_t Utf8Length(const QString& text, int64_t limit)
{
    int64_t bytes = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && bytes <= limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Takes the bytes of the table's text cells from the budget; false when they are more than is left.
bool TakeTextBytes(const WorkbookSheet& sheet, const WorkbookTable& layout, int64_t& budget)
{
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            if (layout.real[static_cast<size_t>(cell.column)]) continue;
            budget -= Utf8Length(CellText(cell), budget);
            if (budget < 0) return false;
        }
    }
    return true;
}

// Binds a row's cells to the statement; text goes through one buffer per column, which lives
// until the row is stored.
void BindRow(sqlite3_stmt* insert, const std::vector<WorkbookCell>& cells, const WorkbookTable& layout,
             std::vector<std::string>& texts)
{
    for (const WorkbookCell& cell : cells) {
        const size_t c = static_cast<size_t>(cell.column);
        if (layout.real[c]) {
            sqlite3_bind_double(insert, cell.column + 1, cell.number);
        } else {
            const QString text = CellText(cell);
            WideToUtf8(reinterpret_cast<const char16_t*>(text.constData()), text.size(), texts[c]);
            sqlite3_bind_text(insert, cell.column + 1, texts[c].data(), static_cast<int>(texts[c].size()),
                              SQLITE_STATIC);
        }
    }
}

// Stores the rows, releasing each one's cells once it is stored.
bool InsertRows(sqlite3* db, WorkbookSheet& sheet, const WorkbookTable& layout, const QString& table, QString& error)
{
    WorkbookDatabase::Statement insert;
    if (!WorkbookDatabase::Prepare(db, layout.InsertSql(table), insert, error)) return false;
    std::vector<std::string> texts(static_cast<size_t>(layout.width));
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        std::vector<WorkbookCell>& cells = sheet.rows[static_cast<size_t>(r)];
        sqlite3_reset(insert.stmt);
        sqlite3_clear_bindings(insert.stmt);
        BindRow(insert.stmt, cells, layout, texts);
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        std::vector<WorkbookCell>().swap(cells);
    }
    return true;
}

bool AddTable(sqlite3* db, WorkbookSheet& sheet, QSet<QString>& tableNames, int64_t& textBudget, QString& error)
{
    const WorkbookTable layout = LayOut(sheet);
    if (layout.TooManyCells()) {
        error = WorkbookTable::TooManyCellsMessage(sheet.name);
        return false;
    }
    if (!TakeTextBytes(sheet, layout, textBudget)) {
        error = WorkbookTable::TooMuchTextMessage(sheet.name);
        return false;
    }
    const QString table = WorkbookTable::Quoted(WorkbookTable::UniqueName(sheet.name, tableNames));
    QString detail;
    if (WorkbookDatabase::Run(db, layout.CreateSql(table), detail) && InsertRows(db, sheet, layout, table, detail)) {
        std::vector<std::vector<WorkbookCell>>().swap(sheet.rows);
        return true;
    }
    error = WorkbookTable::UnreadableMessage(sheet.name, detail);
    return false;
}

}  // namespace

sqlite3* WorkbookDatabase::Build(Workbook workbook, QString& error)
{
    return BuildWith(
        [&](sqlite3* db, QString& reason) {
            QSet<QString> tableNames;
            int64_t textBudget = kMaxTextBytes;
            for (WorkbookSheet& sheet : workbook.sheets) {
                if (!AddTable(db, sheet, tableNames, textBudget, reason)) return false;
            }
            return true;
        },
        error);
}

sqlite3* WorkbookDatabase::BuildWith(const std::function<bool(sqlite3* db, QString& error)>& addTables, QString& error)
{
    Database database;
    if (sqlite3_open_v2(":memory:", &database.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("无法创建工作簿的内存数据库。");
        return nullptr;
    }
    if (!Run(database.db, "BEGIN", error) || !addTables(database.db, error) || !Run(database.db, "COMMIT", error))
        return nullptr;
    return database.Release();
}

bool WorkbookDatabase::Run(sqlite3* db, const std::string& sql, QString& error)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

bool WorkbookDatabase::Prepare(sqlite3* db, const std::string& sql, Statement& statement, QString& error)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement.stmt, nullptr) == SQLITE_OK)
        return true;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

WorkbookDatabase::Statement::~Statement()
{
    sqlite3_finalize(stmt);
}

std::shared_ptr<DbBackend> WorkbookDatabase::Open(const QString& path, int queryTimeoutSeconds, QString& error)
{
    sqlite3* db = nullptr;
    if (WorkbookReader::IsCsv(path)) {
        QByteArray bytes;
        QString sheetName;
        if (!CsvReader::ReadBytes(path, bytes, sheetName, error)) return nullptr;
        bytes = Utf8OrAnsiAsUtf8(std::move(bytes));
        db = CsvDatabase::Build(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), sheetName, error);
    } else {
        Workbook workbook;
        if (!WorkbookReader::Read(path, workbook, error)) return nullptr;
        db = Build(std::move(workbook), error);
    }
    if (db == nullptr) return nullptr;
    return SqliteBackend::Adopt(db, queryTimeoutSeconds);
}

}  // namespace morvak
