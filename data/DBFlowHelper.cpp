/*
 * Keeps serial-number factors in the b_FlowNo table of a SqliteFileStore. Each public operation
 * takes the store's mutex, opens a connection of its own, then prepares, binds and steps one
 * statement. The SQL texts below, BindDefinition and RowFlow share one column order, so a column
 * must be added to all of them together. NextSerialNumber reads a factor, generates its numbers
 * and, when committing, writes the next index back in the same immediate transaction.
 */
#include "data/DBFlowHelper.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include "data/FlowNumbers.h"
#include "platform/DataRoot.h"

using morvak::FlowNO;
using morvak::SqliteFileStore;

namespace {

// Parameters: FID at 1, the definition from BindDefinition at 2 to 14, and FUpdateTime at 15.
constexpr const char* kInsert =
    "insert into b_FlowNo (FID,FName,FPrefix,FDateFormat,FDateOffset,FDateOffsetType,FInfix,FIndex,FIndexMin,"
    "FIndexMax,FIndexStep,FIndexLength,FIndexType,FSuffix,FUpdateTime) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// The definition is at 1 to 13 and FID at 14. FUpdateTime is not among the columns set, so an
// update keeps it.
constexpr const char* kUpdate =
    "update b_FlowNo set FName=?,FPrefix=?,FDateFormat=?,FDateOffset=?,FDateOffsetType=?,FInfix=?,FIndex=?,"
    "FIndexMin=?,FIndexMax=?,FIndexStep=?,FIndexLength=?,FIndexType=?,FSuffix=? where FID=?";
constexpr const char* kDelete = "delete from b_FlowNo where FID=?";
// Result columns 0 to 14 are the indexes RowFlow reads. ReadFlow and ListFlows append a where or
// order by clause to this text.
constexpr const char* kSelectColumns =
    "select FID,FName,FPrefix,FDateFormat,FDateOffset,FDateOffsetType,FInfix,FIndex,FIndexMin,FIndexMax,"
    "FIndexStep,FIndexLength,FIndexType,FSuffix,FUpdateTime from b_FlowNo";
// Parameters: the next index at 1, the take time at 2 and FID at 3.
constexpr const char* kStoreTake = "update b_FlowNo set FIndex=?,FUpdateTime=? where FID=?";
constexpr const char* kTableName = "b_FlowNo";

// Binds the factor's fields after FID, in the column order of insert and update.
void BindDefinition(sqlite3_stmt* stmt, int first, const FlowNO& flow)
{
    // Binds thirteen values starting at first. For kInsert first is 2, ending at 14; for kUpdate
    // it is 1, ending at 13.
    int column = first;
    SqliteFileStore::BindText(stmt, column++, flow.FName);
    SqliteFileStore::BindText(stmt, column++, flow.FPrefix);
    SqliteFileStore::BindText(stmt, column++, flow.FDateFormat);
    sqlite3_bind_int(stmt, column++, flow.FDateOffset);
    sqlite3_bind_int(stmt, column++, flow.FDateOffsetType);
    SqliteFileStore::BindText(stmt, column++, flow.FInfix);
    sqlite3_bind_int(stmt, column++, flow.FIndex);
    sqlite3_bind_int(stmt, column++, flow.FIndexMin);
    sqlite3_bind_int(stmt, column++, flow.FIndexMax);
    sqlite3_bind_int(stmt, column++, flow.FIndexStep);
    sqlite3_bind_int(stmt, column++, flow.FIndexLength);
    sqlite3_bind_int(stmt, column++, flow.FIndexType);
    SqliteFileStore::BindText(stmt, column, flow.FSuffix);
}

// The factor of the current row of a select of kSelectColumns; NULL reads as empty or 0.
FlowNO RowFlow(sqlite3_stmt* stmt)
{
    FlowNO flow;
    flow.FID = SqliteFileStore::ColumnText(stmt, 0);
    flow.FName = SqliteFileStore::ColumnText(stmt, 1);
    flow.FPrefix = SqliteFileStore::ColumnText(stmt, 2);
    flow.FDateFormat = SqliteFileStore::ColumnText(stmt, 3);
    flow.FDateOffset = sqlite3_column_int(stmt, 4);
    flow.FDateOffsetType = sqlite3_column_int(stmt, 5);
    flow.FInfix = SqliteFileStore::ColumnText(stmt, 6);
    flow.FIndex = sqlite3_column_int(stmt, 7);
    flow.FIndexMin = sqlite3_column_int(stmt, 8);
    flow.FIndexMax = sqlite3_column_int(stmt, 9);
    flow.FIndexStep = sqlite3_column_int(stmt, 10);
    flow.FIndexLength = sqlite3_column_int(stmt, 11);
    flow.FIndexType = sqlite3_column_int(stmt, 12);
    flow.FSuffix = SqliteFileStore::ColumnText(stmt, 13);
    flow.FUpdateTime = SqliteFileStore::ColumnText(stmt, 14);
    return flow;
}

}  // namespace

DBFlowHelper* DBFlowHelper::Instance()
{
    static std::mutex instanceMutex;
    static DBFlowHelper* instance = nullptr;  // lives as long as the process
    std::lock_guard lock(instanceMutex);
    if (instance == nullptr) {
        const QString path = DataRoot() + QStringLiteral("/Flow.db");
        // Checked before the store is made. A file found here is used as it stands, with no check
        // for the table.
        const bool existed = QFileInfo::exists(path);
        instance = new DBFlowHelper(path);
        if (existed) return instance;
    } else if (QFileInfo::exists(instance->Path())) {
        return instance;
    }
    // SQLite does not create missing folders, so the file's folder is made first.
    QDir().mkpath(QFileInfo(instance->Path()).absolutePath());
    instance->EnsureTable(QString::fromLatin1(kCreateTable));
    return instance;
}

void DBFlowHelper::SetClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    // Set under the operations' lock, since Now reads clock_ while an operation holds that lock.
    clock_ = std::move(clock);
}

int64_t DBFlowHelper::Now() const
{
    return clock_ ? clock_() : morvak::FlowClockNow();
}

bool DBFlowHelper::Step(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    Statement s;
    if (!Prepare(db, sql, s)) return false;
    bind(s.stmt);
    // Only SQLITE_DONE succeeds, so a statement that yields a row fails here.
    const int stepped = sqlite3_step(s.stmt);
    if (stepped != SQLITE_DONE) return Fail(db, stepped);
    lastResult_ = stepped;
    return true;
}

bool DBFlowHelper::Write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind, int* changes)
{
    std::lock_guard lock(mutex_);
    Connection c;
    const bool written = Open(c) && Step(c.db, sql, bind);
    // sqlite3_changes counts the rows matched by this connection's last insert, update or delete.
    // The count is 0 when the open or the step failed.
    if (changes != nullptr) *changes = written ? sqlite3_changes(c.db) : 0;
    return written;
}

bool DBFlowHelper::InsertFlow(const FlowNO& flow)
{
    return Write(kInsert, [this, &flow](sqlite3_stmt* stmt) {
        BindText(stmt, 1, flow.FID);
        BindDefinition(stmt, 2, flow);
        BindText(stmt, 15, morvak::FlowTimeText(Now()));
    });
}

bool DBFlowHelper::UpdateFlow(const FlowNO& flow, bool& found)
{
    int changes = 0;
    const bool written = Write(
        kUpdate,
        [&flow](sqlite3_stmt* stmt) {
            BindDefinition(stmt, 1, flow);
            BindText(stmt, 14, flow.FID);
        },
        &changes);
    // A matched row whose values were already equal still counts as changed, so found is true for
    // any existing FID.
    found = changes > 0;
    return written;
}

bool DBFlowHelper::DeleteFlow(const QString& id)
{
    return Write(kDelete, [&id](sqlite3_stmt* stmt) { BindText(stmt, 1, id); });
}

bool DBFlowHelper::ReadFlow(sqlite3* db, const QString& id, FlowNO& flow, bool& found)
{
    found = false;
    Statement s;
    // FID is the primary key, so a single step gives the one match or none.
    std::string sql(kSelectColumns);
    sql += " where FID=?";
    if (!Prepare(db, sql.c_str(), s)) return false;
    BindText(s.stmt, 1, id);
    const int stepped = sqlite3_step(s.stmt);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return Fail(db, stepped);
    lastResult_ = stepped;
    found = stepped == SQLITE_ROW;
    if (found) flow = RowFlow(s.stmt);
    return true;
}

bool DBFlowHelper::GetFlow(const QString& id, FlowNO& flow)
{
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    bool found = false;
    return ReadFlow(c.db, id, flow, found) && found;
}

bool DBFlowHelper::ListFlows(QList<FlowNO>& flows)
{
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    flows.clear();
    Statement s;
    std::string sql(kSelectColumns);
    sql += " order by FName";
    if (!Prepare(c.db, sql.c_str(), s)) return false;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(s.stmt)) == SQLITE_ROW) flows.append(RowFlow(s.stmt));
    if (stepped != SQLITE_DONE) {
        flows.clear();
        return Fail(c.db, stepped);
    }
    lastResult_ = stepped;
    return true;
}

bool DBFlowHelper::NextSerialNumber(bool commit, const QString& id, int32_t count, QStringList& texts)
{
    if (count < 1) return false;
    std::lock_guard lock(mutex_);
    Connection c;
    if (!Open(c)) return false;
    texts.clear();
    Transaction transaction;
    if (commit) {
        // BEGIN IMMEDIATE takes the write lock before the read. Another process's take therefore
        // waits until this one commits, and then reads the stored next index.
        if (!Run(c.db, "BEGIN IMMEDIATE")) return false;
        // The transaction holds the connection only after BEGIN succeeds, so without commit
        // nothing is begun.
        transaction.db = c.db;
    }
    // Read after the lock is taken, so the numbers and the stored time come from one instant.
    const int64_t now = Now();
    FlowNO flow;
    bool found = false;
    if (!ReadFlow(c.db, id, flow, found)) return false;
    if (!found) return true;
    // The result is the index stored as FIndex for the next take.
    const int32_t next = morvak::GenerateFlowNumbers(count, flow, texts, now);
    // Without commit FIndex is not stored, so a later take starts from the same index.
    if (!commit) return true;
    const bool stored = Step(c.db, kStoreTake, [&](sqlite3_stmt* stmt) {
        sqlite3_bind_int(stmt, 1, next);
        BindText(stmt, 2, morvak::FlowTakeTime(now, flow));
        BindText(stmt, 3, id);
    });
    if (!stored || !Run(c.db, "COMMIT")) {
        texts.clear();  // not stored: these numbers must not reach a label
        return false;
    }
    return true;
}

bool DBFlowHelper::TableExists()
{
    std::lock_guard lock(mutex_);
    return TableExistsLocked(kTableName);
}

bool DBFlowHelper::EnsureTable(const QString& sql)
{
    std::lock_guard lock(mutex_);
    // The check and the creation run under one lock, so no other operation of this store can run
    // between them.
    return TableExistsLocked(kTableName) || ExecLocked(sql);
}

bool DBFlowHelper::Exec(const QString& sql)
{
    std::lock_guard lock(mutex_);
    return ExecLocked(sql);
}
