#include "printing/jobs/SQLiteHelper.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>

#include "platform/ProcessTag.h"

namespace morvak {

namespace {

constexpr const char* kTableName = "b_LogDetail";
constexpr const char* kKeyOne = "select FID from b_LogDetail where FKey=? limit 1";
constexpr const char* kInsert =
    "insert into b_LogDetail (FTime,FTimeStr,FKey,FData,FAmount) values (?,?,?,?,?)";
constexpr const char* kSelect = "select FTime,FTimeStr,FKey,FData,FAmount from b_LogDetail where FTime>=? and FTime<?";
constexpr const char* kClaimTables =
    "CREATE TABLE IF NOT EXISTS b_KeyClaim (FKey TEXT PRIMARY KEY, FOwner TEXT NOT NULL, FTime INTEGER); "
    "CREATE INDEX IF NOT EXISTS ix_LogDetail_FKey ON b_LogDetail (FKey)";
constexpr const char* kKeyTaken =
    "select exists (select 1 from b_LogDetail where FKey=?1) or exists (select 1 from b_KeyClaim where FKey=?1)";
constexpr const char* kClaim = "insert or ignore into b_KeyClaim (FKey,FOwner,FTime) values (?,?,?)";
constexpr const char* kRelease = "delete from b_KeyClaim where FKey=? and FOwner=?";
// Keywords looked up by one statement; far below SQLite's limit on parameters.
constexpr std::size_t kKeysPerLookup = 500;

// The local midnight that starts the day of time, moved by days whole local days. Days of 23 or
// 25 hours (daylight saving) end at their own next midnight.
int64_t LocalMidnight(int64_t time, int days)
{
    const time_t t = static_cast<time_t>(time);
    tm local {};
    if (localtime_r(&t, &local) == nullptr) return time + int64_t{days} * 86400;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_mday += days;
    local.tm_isdst = -1;
    return mktime(&local);
}

QString LocalTimeText(int64_t time)
{
    const time_t t = static_cast<time_t>(time);
    tm local {};
    if (localtime_r(&t, &local) == nullptr) return {};
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

// The process's stores by path; they are deleted when the process ends.
class SQLiteHelper::SQLiteHelperManager {
public:
    static SQLiteHelperManager& Instance()
    {
        static SQLiteHelperManager manager;
        return manager;
    }

    SQLiteHelper* Store(const QString& path)
    {
        std::unique_ptr<SQLiteHelper>& store = stores_[path];
        if (!store) store = std::make_unique<SQLiteHelper>(path);
        return store.get();
    }

    std::mutex mutex;

private:
    std::map<QString, std::unique_ptr<SQLiteHelper>> stores_;
};

SQLiteHelper* SQLiteHelper::GetInstance(const QString& path)
{
    if (path.isEmpty()) return nullptr;
    SQLiteHelperManager& manager = SQLiteHelperManager::Instance();
    std::lock_guard lock(manager.mutex);
    SQLiteHelper* store = manager.Store(path);
    // Also for a file that exists without the table: its rows would otherwise be lost.
    return store->CreateTableIfMissing(QString::fromLatin1(kCreateTable)) ? store : nullptr;
}

void SQLiteHelper::SetClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

int64_t SQLiteHelper::Now() const
{
    return clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr));
}

bool SQLiteHelper::AnyKeyExists(sqlite3* db, const std::vector<std::string>& keys, std::size_t first,
                                std::size_t count, bool& found)
{
    std::string sql;
    if (count == 1) {
        sql = kKeyOne;
    } else {
        sql = "select FID from b_LogDetail where FKey in (?";
        for (std::size_t i = 1; i < count; ++i) sql += ",?";
        sql += ")";
    }
    Statement s;
    if (!Prepare(db, sql.c_str(), s)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const int bound = BindUtf8(s.stmt, static_cast<int>(i + 1), keys[first + i]);
        if (bound != SQLITE_OK) return Fail(db, bound);
    }
    lastResult_ = sqlite3_step(s.stmt);
    if (lastResult_ != SQLITE_ROW && lastResult_ != SQLITE_DONE) return Fail(db, lastResult_);
    found = lastResult_ == SQLITE_ROW;
    return true;
}

bool SQLiteHelper::KeyExists(const std::vector<std::string>& keys)
{
    if (keys.empty()) return false;
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerLookup) {
        bool found = false;
        if (!AnyKeyExists(c.db, keys, first, std::min(kKeysPerLookup, keys.size() - first), found)) return false;
        if (found) return true;
    }
    return false;
}

bool SQLiteHelper::InsertLog(std::string_view key, std::string_view data, int32_t amount)
{
    if (data.empty()) return false;
    std::lock_guard lock(mutex_);
    Connection c;
    return Open(c) && InsertRow(c.db, key, data, amount);
}

bool SQLiteHelper::InsertRow(sqlite3* db, std::string_view key, std::string_view data, int32_t amount)
{
    Statement s;
    if (!Prepare(db, kInsert, s)) return false;
    const int64_t now = Now();
    int result = sqlite3_bind_int64(s.stmt, 1, now);
    if (result == SQLITE_OK) result = BindText(s.stmt, 2, LocalTimeText(now));
    if (result == SQLITE_OK) result = BindUtf8(s.stmt, 3, key);
    if (result == SQLITE_OK) result = BindUtf8(s.stmt, 4, data);
    if (result == SQLITE_OK) result = sqlite3_bind_int(s.stmt, 5, amount);
    if (result == SQLITE_OK) result = sqlite3_step(s.stmt);
    if (result != SQLITE_OK && result != SQLITE_DONE) return Fail(db, result);
    lastResult_ = result;
    return true;
}

bool SQLiteHelper::PrepareClaims(sqlite3* db)
{
    if (!Run(db, kClaimTables)) return false;
    std::vector<QString> ended;
    {
        Statement owners;
        if (!Prepare(db, "select distinct FOwner from b_KeyClaim", owners)) return false;
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(owners.stmt)) == SQLITE_ROW) {
            const QString owner = ColumnText(owners.stmt, 0);
            if (!ProcessTagIsAlive(owner)) ended.push_back(owner);
        }
        if (stepped != SQLITE_DONE) return Fail(db, stepped);
    }
    for (const QString& owner : ended) {
        Statement drop;
        if (!Prepare(db, "delete from b_KeyClaim where FOwner=?", drop)) return false;
        BindText(drop.stmt, 1, owner);
        const int stepped = sqlite3_step(drop.stmt);
        if (stepped != SQLITE_DONE) return Fail(db, stepped);
    }
    return true;
}

bool SQLiteHelper::ClaimKeys(const QString& owner, const std::vector<std::vector<std::string>>& items,
                             std::vector<bool>& claimed)
{
    claimed.clear();
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c) || !Run(c.db, "BEGIN IMMEDIATE")) return false;
    Transaction transaction{c.db};
    Statement taken;
    Statement claim;
    if (!PrepareClaims(c.db) || !Prepare(c.db, kKeyTaken, taken) || !Prepare(c.db, kClaim, claim)) return false;
    const int64_t now = Now();
    std::vector<bool> results;
    for (const std::vector<std::string>& keys : items) {
        bool available = true;
        for (std::size_t i = 0; i < keys.size() && available; ++i) {
            sqlite3_reset(taken.stmt);
            BindUtf8(taken.stmt, 1, keys[i]);
            const int stepped = sqlite3_step(taken.stmt);
            if (stepped != SQLITE_ROW) return Fail(c.db, stepped);
            available = sqlite3_column_int(taken.stmt, 0) == 0;
        }
        for (std::size_t i = 0; i < keys.size() && available; ++i) {
            sqlite3_reset(claim.stmt);
            BindUtf8(claim.stmt, 1, keys[i]);
            BindText(claim.stmt, 2, owner);
            sqlite3_bind_int64(claim.stmt, 3, now);
            const int stepped = sqlite3_step(claim.stmt);
            if (stepped != SQLITE_DONE) return Fail(c.db, stepped);
        }
        results.push_back(available);
    }
    if (!Run(c.db, "COMMIT")) return false;
    claimed = std::move(results);
    return true;
}

bool SQLiteHelper::DeleteClaims(sqlite3* db, const QString& owner, const std::vector<std::string>& keys)
{
    if (keys.empty()) return true;
    Statement s;
    if (!Prepare(db, kRelease, s)) return false;
    for (const std::string& key : keys) {
        sqlite3_reset(s.stmt);
        BindUtf8(s.stmt, 1, key);
        BindText(s.stmt, 2, owner);
        const int stepped = sqlite3_step(s.stmt);
        if (stepped != SQLITE_DONE) return Fail(db, stepped);
    }
    return true;
}

bool SQLiteHelper::ReleaseKeys(const QString& owner, const std::vector<std::string>& keys)
{
    if (keys.empty()) return true;
    return CommitRows({}, owner, keys);
}

bool SQLiteHelper::CommitRows(const std::vector<NewRow>& rows, const QString& owner,
                              const std::vector<std::string>& release, const std::function<bool()>& publish)
{
    for (const NewRow& row : rows) {
        if (row.data.empty()) return false;
    }
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c) || !Run(c.db, "BEGIN IMMEDIATE")) return false;
    Transaction transaction{c.db};
    for (const NewRow& row : rows) {
        if (!InsertRow(c.db, row.key, row.data, row.amount)) return false;
    }
    if (!DeleteClaims(c.db, owner, release)) return false;
    if (publish && !publish()) return false;
    return Run(c.db, "COMMIT");
}

bool SQLiteHelper::ClearLogs()
{
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    Statement s;
    if (!Prepare(c.db, "delete from b_LogDetail", s)) return false;
    const int result = sqlite3_step(s.stmt);
    if (result != SQLITE_OK && result != SQLITE_DONE) return Fail(c.db, result);
    lastResult_ = result;
    return true;
}

bool SQLiteHelper::ReadRows(sqlite3* db, sqlite3_stmt* stmt, PrintLogArray& rows)
{
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto row = std::make_unique<PrintLogRow>();
        row->FTime = sqlite3_column_int64(stmt, 0);
        row->FTimeStr = ColumnText(stmt, 1);
        row->FKey = ColumnText(stmt, 2);
        row->FData = ColumnText(stmt, 3);
        row->FAmount = sqlite3_column_int(stmt, 4);
        rows.Add(std::move(row));
    }
    if (stepped != SQLITE_DONE) {
        rows.Clear();
        return Fail(db, stepped);
    }
    lastResult_ = stepped;
    return true;
}

bool SQLiteHelper::QueryLogs(int32_t mode, const QString& text, int64_t from, int64_t to, PrintLogArray& rows)
{
    const int64_t begin = LocalMidnight(from, 0);
    const int64_t end = LocalMidnight(to, 1);
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    rows.Clear();
    std::string sql = kSelect;
    if (!text.isEmpty()) sql += mode == kFilterData ? " and FData like ?" : " and FKey like ?";
    Statement s;
    if (!Prepare(c.db, sql.c_str(), s)) return false;
    int result = sqlite3_bind_int64(s.stmt, 1, begin);
    if (result == SQLITE_OK) result = sqlite3_bind_int64(s.stmt, 2, end);
    if (result == SQLITE_OK && !text.isEmpty()) result = BindText(s.stmt, 3, QLatin1Char('%') + text + QLatin1Char('%'));
    if (result != SQLITE_OK) return Fail(c.db, result);
    return ReadRows(c.db, s.stmt, rows);
}

bool SQLiteHelper::TableExists()
{
    std::lock_guard lock(mutex_);
    return TableExistsLocked(kTableName);
}

bool SQLiteHelper::CreateTableIfMissing(const QString& statement)
{
    std::lock_guard lock(mutex_);
    return TableExistsLocked(kTableName) || ExecLocked(statement);
}

bool SQLiteHelper::Execute(const QString& statement)
{
    std::lock_guard lock(mutex_);
    return ExecLocked(statement);
}

}  // namespace morvak
