#include "data/CsvDatabase.h"

#include <sqlite3.h>

#include "data/CsvTable.h"
#include "data/WorkbookDatabase.h"
#include "data/WorkbookTable.h"

namespace morvak {

namespace {

// Stores the row bound so far and clears the statement for the next.
bool Store(sqlite3* db, sqlite3_stmt* insert, QString& error)
{
    const bool stored = sqlite3_step(insert) == SQLITE_DONE;
    if (!stored) error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    return stored;
}

void Bind(sqlite3_stmt* insert, const CsvField& field, const WorkbookTable& table, std::string_view utf8)
{
    const int parameter = field.column + 1;
    if (table.real[static_cast<size_t>(field.column)]) {
        sqlite3_bind_double(insert, parameter, field.number);
        return;
    }
    // Text in the file stays put while the row is stored; an unquoted copy does not.
    const bool inFile = field.text.data() >= utf8.data() && field.text.data() < utf8.data() + utf8.size();
    sqlite3_bind_text(insert, parameter, field.text.data(), static_cast<int>(field.text.size()),
                      inFile ? SQLITE_STATIC : SQLITE_TRANSIENT);
}

// The rows below the header, a row without values as a row of NULLs.
bool InsertCsvRows(sqlite3* db, std::string_view utf8, const CsvTable& csv, const QString& quotedTable, QString& error)
{
    WorkbookDatabase::Statement insert;
    if (!WorkbookDatabase::Prepare(db, csv.Layout().InsertSql(quotedTable), insert, error)) return false;
    int64_t row = 0;  // the row being bound
    bool stored = true;
    csv.ForEachValue(utf8, [&](int64_t at, const CsvField& field) {
        for (; row < at && stored; ++row) stored = Store(db, insert.stmt, error);
        if (stored) Bind(insert.stmt, field, csv.Layout(), utf8);
        return stored;
    });
    for (; row < csv.RowCount() && stored; ++row) stored = Store(db, insert.stmt, error);
    return stored;
}

}  // namespace

sqlite3* CsvDatabase::Build(std::string_view utf8, const QString& sheetName, QString& error)
{
    CsvTable csv;
    if (!csv.Survey(utf8, sheetName, error)) return nullptr;
    return WorkbookDatabase::BuildWith(
        [&](sqlite3* db, QString& reason) {
            QSet<QString> tableNames;
            const QString table = WorkbookTable::Quoted(WorkbookTable::UniqueName(sheetName, tableNames));
            QString detail;
            if (WorkbookDatabase::Run(db, csv.Layout().CreateSql(table), detail) &&
                InsertCsvRows(db, utf8, csv, table, detail))
                return true;
            reason = WorkbookTable::UnreadableMessage(sheetName, detail);
            return false;
        },
        error);
}

}  // namespace morvak
