/*
 * Turns a workbook file into an in-memory SQLite database and hands it to SqliteBackend as a data
 * source. Open sends a CSV file to CsvDatabase and any other file through WorkbookReader and
 * Build. Build lays out every sheet with WorkbookTable first, so the size limits refuse a workbook
 * before any SQL runs. BuildWith then opens the database and runs all table creation inside one
 * transaction, handing the handle on only after COMMIT. Each table is created and then filled row
 * by row through one prepared insert. Database and Statement close and finalise their handles on
 * every return path.
 */
#include "data/WorkbookDatabase.h"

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
    // sqlite3_close on a null handle does nothing, so a released or never-opened holder closes
    // nothing.
    ~Database() { sqlite3_close(db); }
    // Nulls the member so that the destructor leaves the handle to the caller.
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

// Binds a row's cells to the statement; text goes through one buffer per column, which lives
// until the row is stored.
void BindRow(sqlite3_stmt* insert, const std::vector<WorkbookCell>& cells, const WorkbookTable& layout,
             std::vector<std::string>& texts)
{
    for (const WorkbookCell& cell : cells) {
        const size_t c = static_cast<size_t>(cell.column);
        // real[c] is set only for columns whose cells below the header are all numbers, so
        // cell.number holds the value; every other column takes CellText.
        if (layout.real[c]) {
            // SQL parameters are 1-based: column 0 binds ?1.
            sqlite3_bind_double(insert, cell.column + 1, cell.number);
        } else {
            const QString text = WorkbookTable::CellText(cell);
            // SQLITE_STATIC makes SQLite read texts[c] without copying it, so the buffer must stay
            // unchanged until the step; one buffer per column is enough because each column binds
            // at most once per row.
            WideToUtf8(reinterpret_cast<const char16_t*>(text.constData()), text.size(), texts[c]);
            sqlite3_bind_text(insert, cell.column + 1, texts[c].data(), static_cast<int>(texts[c].size()),
                              SQLITE_STATIC);
        }
    }
}

// Stores the rows, releasing each one's cells once it is stored.
bool InsertSheetRows(sqlite3* db, WorkbookSheet& sheet, const WorkbookTable& layout, const QString& table,
                     QString& error)
{
    WorkbookDatabase::Statement insert;
    if (!WorkbookDatabase::Prepare(db, layout.InsertSql(table), insert, error)) return false;
    std::vector<std::string> texts(static_cast<size_t>(layout.width));
    // Only the rows below the header are stored: header at row 2 and last row 5 store rows 3, 4
    // and 5. A sheet without values has -1 for both, so nothing is stored.
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        std::vector<WorkbookCell>& cells = sheet.rows[static_cast<size_t>(r)];
        sqlite3_reset(insert.stmt);
        // Clearing sets every parameter to NULL, so a column with no cell in this row stores NULL
        // rather than the previous row's value.
        sqlite3_clear_bindings(insert.stmt);
        BindRow(insert.stmt, cells, layout, texts);
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        // Swapping with an empty vector frees the row's memory, which clear would keep.
        std::vector<WorkbookCell>().swap(cells);
    }
    return true;
}

bool AddTable(sqlite3* db, WorkbookSheet& sheet, const WorkbookTable& layout, QString& error)
{
    // Quoted doubles any quote in the name, so a sheet name containing quotes is still a valid
    // identifier.
    const QString table = WorkbookTable::Quoted(layout.name);
    QString detail;
    // If either step fails, detail holds SQLite's message, which is then wrapped in a message that
    // names the sheet.
    if (WorkbookDatabase::Run(db, layout.CreateSql(table), detail) &&
        InsertSheetRows(db, sheet, layout, table, detail)) {
        std::vector<std::vector<WorkbookCell>>().swap(sheet.rows);
        return true;
    }
    error = WorkbookTable::UnreadableMessage(sheet.name, detail);
    return false;
}

}  // namespace

sqlite3* WorkbookDatabase::Build(Workbook workbook, QString& error)
{
    std::vector<WorkbookTable> tables;
    // OfWorkbook checks every sheet before the database is opened.
    if (!WorkbookTable::OfWorkbook(workbook, tables, error)) return nullptr;
    return BuildWith(
        [&](sqlite3* db, QString& reason) {
            for (size_t s = 0; s < tables.size(); ++s) {
                // tables[s] belongs to sheets[s] because OfWorkbook pushes one table per sheet, in
                // order.
                if (!AddTable(db, workbook.sheets[s], tables[s], reason)) return false;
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
    // Any failure returns null, and the holder's destructor closes the database with its
    // transaction uncommitted.
    if (!Run(database.db, "BEGIN", error) || !addTables(database.db, error) || !Run(database.db, "COMMIT", error))
        return nullptr;
    return database.Release();
}

bool WorkbookDatabase::Run(sqlite3* db, const std::string& sql, QString& error)
{
    // sqlite3_exec runs every statement in sql, one after another.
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
        db = CsvDatabase::Build(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), sheetName,
                                error);
    } else {
        Workbook workbook;
        if (!WorkbookReader::Read(path, workbook, error)) return nullptr;
        db = Build(std::move(workbook), error);
    }
    // Both branches leave null only with error set.
    if (db == nullptr) return nullptr;
    return SqliteBackend::Adopt(db, queryTimeoutSeconds);
}

}  // namespace morvak
