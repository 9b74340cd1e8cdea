#pragma once
// An SQLite database as a data source; here the in-memory database a workbook is read into.
// Commands run with "?" parameters bound by value and stop after the query time-out.

#include <chrono>
#include <memory>

#include "data/DbBackend.h"

struct sqlite3;

namespace morvak {

class SqliteBackend : public DbBackend, public std::enable_shared_from_this<SqliteBackend> {
public:
    // Takes the open database; no other database can be attached to it.
    static std::shared_ptr<SqliteBackend> Adopt(sqlite3* db, int queryTimeoutSeconds);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    // Tables and views in the order they were made: "TABLE", "VIEW"; SQLite's own "SYSTEM TABLE".
    bool ListTables(std::vector<DbTable>& tables, QString& error) override;
    // Runs the first statement of the text. Column types: by declared type (REAL 5, TEXT 202,
    // INTEGER 20, BLOB 205, other NUMERIC 131), and for expressions by the first row's value.
    std::unique_ptr<DbCursor> Execute(const QString& sql, const std::vector<DbParameter>& parameters,
                                      QString& error) override;

    sqlite3* Database() const { return db_; }
    // Gives the next step of a command the whole time-out; a step past it is interrupted.
    void StartDeadline();

private:
    SqliteBackend(sqlite3* db, int queryTimeoutSeconds);
    static int PastDeadline(void* self);

    sqlite3* db_;
    int queryTimeoutSeconds_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace morvak
