#pragma once
// The base of the stores kept in one SQLite file each (serial numbers, print logs). Every
// operation opens the file, works and closes it again, so that other processes can use the file
// in between and it can be copied or deleted while the program runs. The derived store takes
// mutex_ around each operation; the helpers below expect it held.

#include <QString>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace morvak {

class SqliteFileStore {
public:
    static constexpr int kBusyTimeoutMs = 5000;  // how long a connection waits for another's lock

    explicit SqliteFileStore(const QString& path);
    virtual ~SqliteFileStore() = default;
    SqliteFileStore(const SqliteFileStore&) = delete;
    SqliteFileStore& operator=(const SqliteFileStore&) = delete;

    const QString& Path() const { return path_; }
    // "Open database <path> failed.", or SQLite's message of the last failed statement.
    QString LastError() const;
    // SQLite result code of the last open, prepare, step or exec.
    int32_t LastResult() const;

    // Bind a text parameter (copied); SQLite's result code.
    static int BindText(sqlite3_stmt* stmt, int column, const QString& text);
    static int BindUtf8(sqlite3_stmt* stmt, int column, std::string_view utf8);
    // A text column as UTF-16; NULL reads as empty.
    static QString ColumnText(sqlite3_stmt* stmt, int column);

protected:
    // Closes the connection when the operation ends.
    struct Connection {
        sqlite3* db = nullptr;
        ~Connection();
    };
    // Finalizes the statement when it goes out of scope.
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        ~Statement();
    };
    // Rolls an open transaction of db back unless it was committed.
    struct Transaction {
        sqlite3* db = nullptr;
        ~Transaction();
    };

    // Opens the file for reading and writing, creating it when missing.
    bool Open(Connection& c);
    // Keeps result and the connection's message; false.
    bool Fail(sqlite3* db, int32_t result);
    // Runs SQL text without parameters on the connection; false (kept as the last error) when it fails.
    bool Run(sqlite3* db, const char* sql);
    // Prepares sql on the connection; false (kept as the last error) when it fails.
    bool Prepare(sqlite3* db, const char* sql, Statement& s);
    // Whether the file holds a table of that name.
    bool TableExistsLocked(const char* table);
    // Runs SQL text without result rows; SQLite's message becomes the last error.
    bool ExecLocked(const QString& sql);

    mutable std::mutex mutex_;
    QString lastError_;
    int32_t lastResult_ = 0;

private:
    const QString path_;
    const std::string pathUtf8_;
};

}  // namespace morvak
