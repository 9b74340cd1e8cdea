/*
 * Implements the print-log store: a process-wide map hands out one SQLiteHelper per path, and each
 * public operation takes the store's mutex, opens a fresh connection and runs either a single
 * statement or a BEGIN IMMEDIATE transaction that commits at its end. Keywords move through three
 * tables: ClaimKeys reserves them in b_KeyClaim, StageRows parks their rows in b_LogPending, and
 * CommitRows or ConfirmRows writes b_LogDetail while dropping the matching claims and unconfirmed
 * rows in the same transaction. Rows and claims of owners whose process tag is no longer alive are
 * settled before any claim, and when a path's store is first made. Private helpers take an already
 * opened db and leave transaction control to their callers.
 */
#include "printing/jobs/SQLiteHelper.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>

#include "platform/PendingFile.h"
#include "platform/ProcessTag.h"

namespace morvak {

namespace {

constexpr const char* kTableName = "b_LogDetail";
constexpr const char* kKeyOne = "select FID from b_LogDetail where FKey=? limit 1";
constexpr const char* kInsert =
    "insert into b_LogDetail (FTime,FTimeStr,FKey,FData,FAmount) values (?,?,?,?,?)";
constexpr const char* kSelect = "select FTime,FTimeStr,FKey,FData,FAmount from b_LogDetail where FTime>=? and FTime<?";
// Every statement uses IF NOT EXISTS, so running this at the start of each claiming or staging
// transaction costs nothing once the tables exist; it also indexes FKey in the log, which the
// keyword lookups filter on.
constexpr const char* kClaimTables =
    "CREATE TABLE IF NOT EXISTS b_KeyClaim (FKey TEXT PRIMARY KEY, FOwner TEXT NOT NULL, FTime INTEGER); "
    "CREATE INDEX IF NOT EXISTS ix_LogDetail_FKey ON b_LogDetail (FKey); "
    "CREATE TABLE IF NOT EXISTS b_LogPending (FID INTEGER PRIMARY KEY AUTOINCREMENT, FTime INTEGER, FTimeStr TEXT, "
    "FKey TEXT, FData TEXT, FAmount INTEGER, FOwner TEXT NOT NULL, FStage TEXT NOT NULL, FOutput TEXT, FOutputId "
    "TEXT); "
    "CREATE INDEX IF NOT EXISTS ix_LogPending_FKey ON b_LogPending (FKey)";
// Whether a keyword is taken (logged or claimed), and whether it was left unconfirmed.
constexpr const char* kKeyState =
    "select exists (select 1 from b_LogDetail where FKey=?1) or exists (select 1 from b_KeyClaim where FKey=?1), "
    "exists (select 1 from b_LogPending where FKey=?1 and FOutput is null)";
constexpr const char* kClaim = "insert or ignore into b_KeyClaim (FKey,FOwner,FTime) values (?,?,?)";
constexpr const char* kRelease = "delete from b_KeyClaim where FKey=? and FOwner=?";
constexpr const char* kStage =
    "insert into b_LogPending (FTime,FTimeStr,FKey,FData,FAmount,FOwner,FStage,FOutput,FOutputId) "
    "values (?,?,?,?,?,?,?,?,?)";
// Numbered parameters: the stage is ?1 even though it appears last in the text.
constexpr const char* kRetarget = "update b_LogPending set FOutput=?2, FOutputId=?3 where FStage=?1";
constexpr const char* kLogStage =
    "insert into b_LogDetail (FTime,FTimeStr,FKey,FData,FAmount) "
    "select FTime,FTimeStr,FKey,FData,FAmount from b_LogPending where FStage=?1 order by FID";
constexpr const char* kDropStage = "delete from b_LogPending where FStage=?1";
// Deletes other stages' unconfirmed rows that share a keyword with this stage. Empty keywords are
// skipped, since they would match every keyless row, and the stage's own rows are excluded so they
// survive to be logged.
constexpr const char* kDropUnconfirmedOfStage =
    "delete from b_LogPending where FOutput is null and FStage<>?1 and FKey<>'' "
    "and FKey in (select FKey from b_LogPending where FStage=?1)";
constexpr const char* kDropUnconfirmed = "delete from b_LogPending where FOutput is null and FKey=?";
// distinct collapses a stage's rows to one entry per owner, stage, name and inode.
constexpr const char* kStagedFiles =
    "select distinct FOwner, FStage, FOutput, FOutputId from b_LogPending where FOutput is not null";
// Log rows read back by id, with the length of their data (which reads it whole).
constexpr const char* kReadBackRange =
    "select FID, length(FData) from b_LogDetail where FID between ? and ? order by FID";
// Keywords looked up by one statement; far below SQLite's limit on parameters.
constexpr std::size_t kKeysPerLookup = 500;

// The local midnight that starts the day of time, moved by days whole local days. Days of 23 or
// 25 hours (daylight saving) end at their own next midnight.
int64_t LocalMidnight(int64_t time, int days)
{
    const time_t t = static_cast<time_t>(time);
    tm local {};
    // When the local time cannot be computed, the time is only shifted by whole 86400-second days,
    // not moved to midnight.
    if (localtime_r(&t, &local) == nullptr) return time + int64_t{days} * 86400;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Example: a time at 14:30 local with days 1 becomes tm_mday + 1 at 00:00:00, and mktime
    // normalizes day 32 of January to February 1.
    local.tm_mday += days;
    // -1 lets mktime decide whether daylight saving applies on the target day, so the midnight is
    // not off by an hour.
    local.tm_isdst = -1;
    return mktime(&local);
}

bool HasEmptyData(const std::vector<SQLiteHelper::NewRow>& rows)
{
    // True only when some row has empty data; an empty list gives false, which lets ReleaseKeys
    // pass no rows.
    return std::any_of(rows.begin(), rows.end(), [](const SQLiteHelper::NewRow& row) { return row.data.empty(); });
}

QString LocalTimeText(int64_t time)
{
    const time_t t = static_cast<time_t>(time);
    tm local {};
    // The text is empty when localtime_r fails; the row still gets its numeric FTime.
    if (localtime_r(&t, &local) == nullptr) return {};
    // tm counts years from 1900 and months from 0; the fields are zero-padded as YYYY-MM-DD
    // HH:MM:SS.
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

// The process's stores by path; they are deleted when the process ends.
class SQLiteHelper::SQLiteHelperManager {
public:
    static SQLiteHelperManager& Instance()
    {
        // A function-local static, built on first use; the language makes its initialization
        // thread-safe.
        static SQLiteHelperManager manager;
        return manager;
    }

    bool Has(const QString& path) const { return stores_.count(path) != 0; }

    SQLiteHelper* Store(const QString& path)
    {
        // operator[] inserts a null pointer for a new path, which the next line replaces; an
        // existing store is returned unchanged, so its address stays valid for the rest of the
        // process.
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
    // The manager's mutex is held across lookup, creation and table setup, so two threads asking
    // for a new path get one store, and only one of them settles its staged rows.
    std::lock_guard lock(manager.mutex);
    // Checked before Store, which would insert the path and hide whether it was new.
    const bool made = !manager.Has(path);
    SQLiteHelper* store = manager.Store(path);
    // Also for a file that exists without the table: its rows would otherwise be lost.
    if (!store->CreateTableIfMissing(QString::fromLatin1(kCreateTable))) return nullptr;
    if (made) store->SettleStagedRows();  // rows a process left behind when it died
    return store;
}

void SQLiteHelper::SetClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

int64_t SQLiteHelper::Now() const
{
    // Its callers hold mutex_, which SetClock takes too, so the clock is never replaced in the
    // middle of an operation.
    return clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr));
}

bool SQLiteHelper::AnyKeyExists(sqlite3* db, const std::vector<std::string>& keys, std::size_t first,
                                std::size_t count, bool& found)
{
    std::string sql;
    // A single keyword uses the fixed statement; otherwise the IN list gets one placeholder per
    // keyword, so count 3 gives in (?,?,?).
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
    // One step is enough: a row means at least one keyword matched, and DONE means none did.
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
    // Batches of 500: 1200 keywords take lookups of 500, 500 and 200, stopping at the first batch
    // with a match.
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerLookup) {
        bool found = false;
        if (!AnyKeyExists(c.db, keys, first, std::min(kKeysPerLookup, keys.size() - first), found)) return false;
        if (found) return true;
    }
    return false;
}

bool SQLiteHelper::InsertLog(std::string_view key, std::string_view data, int32_t amount)
{
    // Refused before locking or opening, so the file is untouched.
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
    // Each bind runs only while the previous ones succeeded, so the first error code falls through
    // to Fail.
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
    // The tables must exist before SettleStaged reads b_LogPending; settling runs before stale
    // claims are dropped.
    if (!Run(db, kClaimTables) || !SettleStaged(db)) return false;
    std::vector<QString> ended;
    {
        // Ended owners are gathered in this scope first, so the deletes below do not change
        // b_KeyClaim while the scan over it is still stepping.
        Statement owners;
        if (!Prepare(db, "select distinct FOwner from b_KeyClaim", owners)) return false;
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(owners.stmt)) == SQLITE_ROW) {
            const QString owner = ColumnText(owners.stmt, 0);
            // A claim whose owner's process tag is no longer alive is removed below, freeing its
            // keyword.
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

bool SQLiteHelper::SettleStaged(sqlite3* db)
{
    // there: the staged file exists under its name, so the stage is logged rather than discarded.
    struct Staged {
        QString stage;
        bool there = false;
    };
    std::vector<Staged> ended;
    {
        Statement files;
        if (!Prepare(db, kStagedFiles, files)) return false;
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(files.stmt)) == SQLITE_ROW) {
            // Stages of running owners are left to those owners.
            if (ProcessTagIsAlive(ColumnText(files.stmt, 0))) continue;
            const QString id = ColumnText(files.stmt, 3);
            const QString found = PendingFile::IdentityOf(ColumnText(files.stmt, 2));
            // An empty identity means the file was not found. With no inode recorded the name
            // alone is enough; otherwise the inode must match too.
            ended.push_back({ColumnText(files.stmt, 1), !found.isEmpty() && (id.isEmpty() || found == id)});
        }
        if (stepped != SQLITE_DONE) return Fail(db, stepped);
    }
    for (const Staged& staged : ended) {
        // Other stages' unconfirmed rows of the same keywords go first, then this stage is copied
        // into the log; any failure aborts the caller's transaction.
        if (staged.there && (!DeleteUnconfirmedOfStage(db, staged.stage) || !RunForStage(db, kLogStage, staged.stage)))
            return false;
        // Dropped whether logged or not, so the rows of a missing file vanish with it.
        if (!RunForStage(db, kDropStage, staged.stage)) return false;
    }
    return true;
}

bool SQLiteHelper::LookUpKeys(sqlite3* db, sqlite3_stmt* state, const std::vector<std::string>& keys,
                              bool overUnconfirmed, Claim& found)
{
    // An empty keyword list stays Claimed.
    found = Claim::Claimed;
    for (const std::string& key : keys) {
        // The one prepared statement is reset and rebound for each keyword; its single result row
        // holds the taken and unconfirmed flags.
        sqlite3_reset(state);
        BindUtf8(state, 1, key);
        const int stepped = sqlite3_step(state);
        if (stepped != SQLITE_ROW) return Fail(db, stepped);
        if (sqlite3_column_int(state, 0) != 0) {
            // Taken wins over Unconfirmed, so the scan stops at the first taken keyword.
            found = Claim::Taken;
            return true;
        }
        // Unconfirmed is remembered, but the loop goes on because a later keyword may still be
        // taken: A unconfirmed and B logged give Taken.
        if (!overUnconfirmed && sqlite3_column_int(state, 1) != 0) found = Claim::Unconfirmed;
    }
    return true;
}

bool SQLiteHelper::ClaimKeys(const QString& owner, const std::vector<std::vector<std::string>>& items,
                             std::vector<Claim>& results, bool overUnconfirmed)
{
    results.clear();
    std::lock_guard lock(mutex_);
    Connection c;
    // BEGIN IMMEDIATE takes the write lock up front, so no other process can claim between this
    // lookup and the inserts.
    if (!Open(c) || !Run(c.db, "BEGIN IMMEDIATE")) return false;
    // Armed only after BEGIN succeeded; an early return rolls the transaction back.
    Transaction transaction{c.db};
    Statement state;
    Statement claim;
    // PrepareClaims runs inside the transaction, so settling ended owners and the new claims
    // commit together.
    if (!PrepareClaims(c.db) || !Prepare(c.db, kKeyState, state) || !Prepare(c.db, kClaim, claim)) return false;
    const int64_t now = Now();
    std::vector<Claim> answers;
    for (const std::vector<std::string>& keys : items) {
        Claim found = Claim::Claimed;
        if (!LookUpKeys(c.db, state.stmt, keys, overUnconfirmed, found)) return false;
        // Claims are inserted only for a Claimed item and within this transaction, so a later item
        // sharing a keyword finds it claimed and becomes Taken.
        for (std::size_t i = 0; i < keys.size() && found == Claim::Claimed; ++i) {
            sqlite3_reset(claim.stmt);
            // insert or ignore: a keyword repeated within one item, such as A, A, is claimed once
            // without error.
            BindUtf8(claim.stmt, 1, keys[i]);
            BindText(claim.stmt, 2, owner);
            sqlite3_bind_int64(claim.stmt, 3, now);
            const int stepped = sqlite3_step(claim.stmt);
            if (stepped != SQLITE_DONE) return Fail(c.db, stepped);
        }
        answers.push_back(found);
    }
    if (!Run(c.db, "COMMIT")) return false;
    // results is filled only after COMMIT, so any failure leaves it empty, as cleared above.
    results = std::move(answers);
    return true;
}

bool SQLiteHelper::DeleteClaims(sqlite3* db, const QString& owner, const std::vector<std::string>& keys)
{
    if (keys.empty()) return true;
    Statement s;
    // The statement matches the owner too, so another owner's claim on the same keyword stays.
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
    // An empty row list runs only the claim deletion, inside CommitRows' transaction; with no
    // rows, DeleteUnconfirmed deletes nothing.
    return CommitRows({}, owner, keys);
}

bool SQLiteHelper::CommitRows(const std::vector<NewRow>& rows, const QString& owner,
                              const std::vector<std::string>& release, RowSpan* appended)
{
    if (HasEmptyData(rows)) return false;
    std::lock_guard lock(mutex_);
    Connection c;
    // Default-constructed with no db; BeginStaging arms it once the transaction has begun.
    Transaction transaction;
    if (!BeginStaging(c, transaction)) return false;
    RowSpan span;
    for (const NewRow& row : rows) {
        if (!InsertRow(c.db, row.key, row.data, row.amount)) return false;
        // Post-increment: the first inserted row's id becomes span.first, and later rows only
        // raise count. Three rows given ids 7, 8 and 9 give first 7 and count 3.
        if (span.count++ == 0) span.first = sqlite3_last_insert_rowid(c.db);
    }
    // Rows, released claims and cleared unconfirmed rows commit together, or none of them do.
    if (!DeleteClaims(c.db, owner, release) || !DeleteUnconfirmed(c.db, rows) || !Run(c.db, "COMMIT")) return false;
    // Written only after COMMIT, so a failed call leaves *appended untouched.
    if (appended != nullptr) *appended = span;
    return true;
}

bool SQLiteHelper::DeleteUnconfirmed(sqlite3* db, const std::vector<NewRow>& rows)
{
    Statement s;
    if (!Prepare(db, kDropUnconfirmed, s)) return false;
    for (const NewRow& row : rows) {
        // An empty keyword is skipped; bound, it would delete every unconfirmed row with an empty
        // FKey.
        if (row.key.empty()) continue;
        sqlite3_reset(s.stmt);
        BindUtf8(s.stmt, 1, row.key);
        const int stepped = sqlite3_step(s.stmt);
        if (stepped != SQLITE_DONE) return Fail(db, stepped);
    }
    return true;
}

bool SQLiteHelper::DeleteUnconfirmedOfStage(sqlite3* db, const QString& stage)
{
    return RunForStage(db, kDropUnconfirmedOfStage, stage);
}

bool SQLiteHelper::RunForStage(sqlite3* db, const char* sql, const QString& stage)
{
    Statement s;
    if (!Prepare(db, sql, s)) return false;
    BindText(s.stmt, 1, stage);
    const int stepped = sqlite3_step(s.stmt);
    if (stepped != SQLITE_DONE) return Fail(db, stepped);
    return true;
}

bool SQLiteHelper::BeginStaging(Connection& c, Transaction& transaction)
{
    if (!Open(c) || !Run(c.db, "BEGIN IMMEDIATE")) return false;
    // Set only after BEGIN succeeds, so a failed BEGIN is never rolled back.
    transaction.db = c.db;
    // The claim and staging tables are made inside the transaction, so callers can use them on a
    // file that has never been claimed.
    return Run(c.db, kClaimTables);
}

bool SQLiteHelper::StageRows(const std::vector<NewRow>& rows, const QString& owner, const QString& stage,
                             const QString& output, const QString& outputId, const std::vector<std::string>& release)
{
    if (HasEmptyData(rows)) return false;
    std::lock_guard lock(mutex_);
    Connection c;
    Transaction transaction;
    if (!BeginStaging(c, transaction)) return false;
    Statement s;
    if (!Prepare(c.db, kStage, s)) return false;
    const int64_t now = Now();
    const QString nowText = LocalTimeText(now);
    for (const NewRow& row : rows) {
        sqlite3_reset(s.stmt);
        // All rows share one time read before the loop, so a batch carries a single stamp.
        sqlite3_bind_int64(s.stmt, 1, now);
        BindText(s.stmt, 2, nowText);
        BindUtf8(s.stmt, 3, row.key);
        BindUtf8(s.stmt, 4, row.data);
        sqlite3_bind_int(s.stmt, 5, row.amount);
        BindText(s.stmt, 6, owner);
        BindText(s.stmt, 7, stage);
        // With no output, FOutput and FOutputId are NULL. Those are the unconfirmed rows that
        // kKeyState, kDropUnconfirmed and ClearLogs match, and that SettleStaged never logs.
        if (output.isEmpty()) {
            sqlite3_bind_null(s.stmt, 8);
            sqlite3_bind_null(s.stmt, 9);
        } else {
            BindText(s.stmt, 8, output);
            BindText(s.stmt, 9, outputId);
        }
        const int stepped = sqlite3_step(s.stmt);
        if (stepped != SQLITE_DONE) return Fail(c.db, stepped);
    }
    // Claims are released in the same commit, so each keyword stays covered by either a claim or a
    // staged row.
    return DeleteClaims(c.db, owner, release) && Run(c.db, "COMMIT");
}

bool SQLiteHelper::RetargetRows(const QString& stage, const QString& output, const QString& outputId)
{
    std::lock_guard lock(mutex_);
    Connection c;
    // A single update with no explicit transaction: it changes every row of the stage at once.
    if (!Open(c)) return false;
    Statement s;
    if (!Prepare(c.db, kRetarget, s)) return false;
    BindText(s.stmt, 1, stage);
    BindText(s.stmt, 2, output);
    BindText(s.stmt, 3, outputId);
    const int stepped = sqlite3_step(s.stmt);
    if (stepped != SQLITE_DONE) return Fail(c.db, stepped);
    return true;
}

bool SQLiteHelper::ConfirmRows(const QString& stage, const QString& owner, const std::vector<std::string>& release,
                               RowSpan* appended)
{
    std::lock_guard lock(mutex_);
    Connection c;
    Transaction transaction;
    if (!BeginStaging(c, transaction)) return false;
    // The other stages' unconfirmed rows are deleted before the insert, so sqlite3_changes64 below
    // reports the insert's count, not theirs.
    if (!DeleteUnconfirmedOfStage(c.db, stage) || !RunForStage(c.db, kLogStage, stage)) return false;
    // One statement inserts the stage's rows: their ids run up to the last one it gave.
    RowSpan span;
    span.count = sqlite3_changes64(c.db);
    // Example: 3 rows inserted with last id 42 give first = 42 - 3 + 1 = 40; no rows give first 0.
    span.first = span.count > 0 ? sqlite3_last_insert_rowid(c.db) - span.count + 1 : 0;
    // The stage is removed only after it has been copied into the log.
    if (!RunForStage(c.db, kDropStage, stage) || !DeleteClaims(c.db, owner, release) || !Run(c.db, "COMMIT"))
        return false;
    if (appended != nullptr) *appended = span;
    return true;
}

void SQLiteHelper::ReadBackRows(int64_t first, int64_t last, const std::function<void(int64_t)>& found)
{
    std::lock_guard lock(mutex_);
    Connection c;
    Statement s;
    // An inverted range, an open failure or a failed prepare returns without calling found.
    if (first > last || !Open(c) || !Prepare(c.db, kReadBackRange, s)) return;
    // Reads the rows from..to; false when the file stops the scan. next: the row after the last read.
    int64_t next = first;
    const auto read = [&](int64_t from, int64_t to) {
        sqlite3_reset(s.stmt);
        sqlite3_bind_int64(s.stmt, 1, from);
        sqlite3_bind_int64(s.stmt, 2, to);
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const int64_t id = sqlite3_column_int64(s.stmt, 0);
            // next advances for every row stepped, reported or not, so the fallback resumes right
            // after the last row read.
            next = id + 1;
            // length(FData) forces the data to be read, and rows with empty or NULL data are not
            // reported.
            if (sqlite3_column_int64(s.stmt, 1) > 0) found(id);
        }
        return stepped == SQLITE_DONE;
    };
    if (read(first, last)) return;
    // The scan stopped at damage: every row after the last one read on its own.
    for (int64_t id = next; id <= last; ++id) read(id, id);
}

bool SQLiteHelper::DropRows(const QString& stage, const QString& owner, const std::vector<std::string>& release)
{
    std::lock_guard lock(mutex_);
    Connection c;
    Transaction transaction;
    if (!BeginStaging(c, transaction)) return false;
    // The stage's rows are dropped whether or not they ever had a file name.
    return RunForStage(c.db, kDropStage, stage) && DeleteClaims(c.db, owner, release) && Run(c.db, "COMMIT");
}

bool SQLiteHelper::SettleStagedRows()
{
    std::lock_guard lock(mutex_);
    // A file without b_LogPending has never staged rows; returning early avoids creating the
    // staging tables here.
    if (!TableExistsLocked("b_LogPending")) return true;
    Connection c;
    Transaction transaction;
    if (!Open(c) || !Run(c.db, "BEGIN IMMEDIATE")) return false;
    // Armed after BEGIN, so a failed settle rolls back.
    transaction.db = c.db;
    return SettleStaged(c.db) && Run(c.db, "COMMIT");
}

bool SQLiteHelper::ClearLogs()
{
    std::lock_guard lock(mutex_);
    const bool staging = TableExistsLocked("b_LogPending");
    Connection c;
    if (!Open(c)) return false;
    // Only rows waiting for a printer's answer are cleared; rows staged for a file output stay.
    if (staging && !Run(c.db, "delete from b_LogPending where FOutput is null")) return false;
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
        // Partial results are discarded, so the caller never sees a half-read scan.
        rows.Clear();
        return Fail(db, stepped);
    }
    lastResult_ = stepped;
    return true;
}

bool SQLiteHelper::QueryLogs(int32_t mode, const QString& text, int64_t from, int64_t to, PrintLogArray& rows)
{
    // from and to widen to whole local days: from at 10:15 and to at 18:00 of the same day give
    // the range from that midnight up to the next one.
    const int64_t begin = LocalMidnight(from, 0);
    const int64_t end = LocalMidnight(to, 1);
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    // Cleared only after a successful open, so on an open failure rows keeps its old contents.
    rows.Clear();
    std::string sql = kSelect;
    // The filter becomes parameter 3: kFilterData searches FData, and any other mode searches
    // FKey.
    if (!text.isEmpty()) sql += mode == kFilterData ? " and FData like ?" : " and FKey like ?";
    Statement s;
    if (!Prepare(c.db, sql.c_str(), s)) return false;
    int result = sqlite3_bind_int64(s.stmt, 1, begin);
    if (result == SQLITE_OK) result = sqlite3_bind_int64(s.stmt, 2, end);
    // The text is wrapped in % on both sides for a substring match; % and _ typed by the user stay
    // wildcards.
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
    // The CREATE runs only when the table is missing, so an existing file's rows and schema are
    // kept.
    return TableExistsLocked(kTableName) || ExecLocked(statement);
}

bool SQLiteHelper::Execute(const QString& statement)
{
    std::lock_guard lock(mutex_);
    return ExecLocked(statement);
}

}  // namespace morvak
