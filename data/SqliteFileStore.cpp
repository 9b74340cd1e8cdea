/*
 * Opens a new connection for each operation and closes it when the operation's scope ends, using
 * guard types for the connection, the prepared statement and an open transaction. Each helper
 * records SQLite's result code, and on failure its message, in lastResult_ and lastError_. The two
 * accessors read these under mutex_, while the helpers take no lock themselves.
 */
#include "data/SqliteFileStore.h"

#include <sqlite3.h>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

int CountRowCallback(void* found, int columns, char** values, char**)
{
    // count() gives one row, and its text starts with "0" only when no table matched, so any other
    // first character means the table exists.
    if (columns > 0 && values[0] != nullptr && values[0][0] != '0') *static_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

SqliteFileStore::SqliteFileStore(const QString& path) : path_(path), pathUtf8_(WideStringToUtf8(path)) {}

SqliteFileStore::Connection::~Connection()
{
    sqlite3_close(db);
}

SqliteFileStore::Statement::~Statement()
{
    sqlite3_finalize(stmt);
}

SqliteFileStore::Transaction::~Transaction()
{
    // Autocommit is off only while a transaction is open; after a COMMIT it is back on, and
    // nothing is rolled back.
    if (db != nullptr && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

QString SqliteFileStore::LastError() const
{
    std::lock_guard lock(mutex_);
    return lastError_;
}

int32_t SqliteFileStore::LastResult() const
{
    std::lock_guard lock(mutex_);
    return lastResult_;
}

bool SqliteFileStore::Open(Connection& c)
{
    lastResult_ = sqlite3_open_v2(pathUtf8_.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (lastResult_ != SQLITE_OK) {
        // SQLite can hand out a connection handle even when opening fails, so that handle is
        // closed here.
        sqlite3_close(c.db);
        c.db = nullptr;
        lastError_ = QStringLiteral("Open database %1 failed.").arg(path_);
        return false;
    }
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    return true;
}

bool SqliteFileStore::Fail(sqlite3* db, int32_t result)
{
    lastResult_ = result;
    lastError_ = Utf8CStringToWide(sqlite3_errmsg(db));
    return false;
}

bool SqliteFileStore::Run(sqlite3* db, const char* sql)
{
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return Fail(db, result);
    lastResult_ = result;
    return true;
}

bool SqliteFileStore::Prepare(sqlite3* db, const char* sql, Statement& s)
{
    // A length of -1 reads sql up to its terminating NUL.
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (prepared != SQLITE_OK) return Fail(db, prepared);
    lastResult_ = prepared;
    return true;
}

bool SqliteFileStore::TableExistsLocked(const char* table)
{
    Connection c;
    // Returns false both when the file cannot be opened and when no table matches; LastResult
    // tells the two apart.
    if (!Open(c)) return false;
    bool found = false;
    const std::string sql =
        std::string("SELECT count(type) FROM sqlite_master WHERE type = 'table' and name = '") + table + "'";
    lastResult_ = sqlite3_exec(c.db, sql.c_str(), CountRowCallback, &found, nullptr);
    return found;
}

bool SqliteFileStore::ExecLocked(const QString& sql)
{
    Connection c;
    if (!Open(c)) return false;
    char* message = nullptr;
    // sqlite3_exec runs each statement of the text in turn and stops at the first one that fails.
    lastResult_ = sqlite3_exec(c.db, WideStringToUtf8(sql).c_str(), nullptr, nullptr, &message);
    // A message is set only on failure, so a success leaves the previous last error in place.
    if (message != nullptr) {
        lastError_ = Utf8CStringToWide(message);
        sqlite3_free(message);
    }
    return lastResult_ == SQLITE_OK;
}

int SqliteFileStore::BindText(sqlite3_stmt* stmt, int column, const QString& text)
{
    return BindUtf8(stmt, column, WideStringToUtf8(text));
}

int SqliteFileStore::BindUtf8(sqlite3_stmt* stmt, int column, std::string_view utf8)
{
    const char* bytes = utf8.data() != nullptr ? utf8.data() : "";  // never NULL: an empty text stays a text
    // SQLITE_TRANSIENT copies the bytes, so BindText's temporary UTF-8 string may end right after
    // the call.
    return sqlite3_bind_text64(stmt, column, bytes, utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

QString SqliteFileStore::ColumnText(sqlite3_stmt* stmt, int column)
{
    QString text;
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The text is fetched before its byte count, so the count is that of the UTF-8 text.
    if (utf8 != nullptr) Utf8ToWide(utf8, sqlite3_column_bytes(stmt, column), text);
    return text;
}

}  // namespace morvak
