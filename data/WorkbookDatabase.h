#pragma once
// A workbook as an SQL database: each sheet becomes a table of an in-memory SQLite database, so
// that data sets and queries run on workbooks as on any database. The first row with a value
// names the columns (an empty name becomes "F<column number>", a repeated one gets a number
// added); the rows after it, up to the last with a value, are the table's rows. A column whose
// values are all numbers is REAL (ADO code 5), any other TEXT (code 202); empty cells are NULL.
// A sheet without any value becomes a table with the one column "F1" and no row.

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "data/Workbook.h"

struct sqlite3;
struct sqlite3_stmt;

namespace morvak {

class DbBackend;

class WorkbookDatabase {
public:
    // A sheet's rows × columns may not pass this (a few stray far cells would otherwise make a
    // huge table of empty cells).
    static constexpr int64_t kMaxCells = 50000000;
    // The text of all tables, in UTF-8 bytes, may not pass this (one long shared string can be
    // the value of many cells).
    static constexpr int64_t kMaxTextBytes = kWorkbookMaxTotalBytes;

    // The database of a workbook; null with a message. Each row's cells are released once the row
    // is stored, so a workbook moved in is not held twice.
    static sqlite3* Build(Workbook workbook, QString& error);

    // An in-memory database in one transaction: addTables makes its tables, false with a message.
    static sqlite3* BuildWith(const std::function<bool(sqlite3* db, QString& error)>& addTables, QString& error);
    // Runs SQL, or prepares a statement that is finalised with its holder; false with SQLite's message.
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        Statement() = default;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();
    };
    static bool Run(sqlite3* db, const std::string& sql, QString& error);
    static bool Prepare(sqlite3* db, const std::string& sql, Statement& statement, QString& error);

    // Reads the file and builds its database as a data source: a .csv straight from its text
    // (CsvDatabase), any other through WorkbookReader.
    static std::shared_ptr<DbBackend> Open(const QString& path, int queryTimeoutSeconds, QString& error);
};

}  // namespace morvak
