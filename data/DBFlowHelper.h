#pragma once
// The serial-number store: the factors in the SQLite file "Flow.db" of the data root, shared by
// the designer and the add-in. Every operation opens the file, works and closes it again, so that
// other processes can use it in between; operations of one store run one at a time. Each
// connection waits at most 5 s for another's lock, and a committed take reads and writes in one
// immediate transaction, so no two takes of any processes get the same number.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "data/FlowNO.h"
#include "data/SqliteFileStore.h"

class DBFlowHelper : public morvak::SqliteFileStore {
public:
    // Seconds since 1970 now.
    using Clock = std::function<int64_t()>;

    static constexpr const char* kCreateTable =
        "CREATE TABLE b_FlowNo (FID TEXT PRIMARY KEY, FName TEXT, FPrefix TEXT, FDateFormat TEXT, "
        "FDateOffset INTEGER, FDateOffsetType INTEGER, FInfix TEXT, FIndex INTEGER, FIndexMin INTEGER, "
        "FIndexMax INTEGER, FIndexStep INTEGER, FIndexLength INTEGER, FIndexType INTEGER, FSuffix TEXT, "
        "FUpdateTime TEXT)";

    // A store on the SQLite file at path (created by the first operation that writes).
    explicit DBFlowHelper(const QString& path) : SqliteFileStore(path) {}

    // The process's store on <data root>/Flow.db, made on first use and never destroyed. A file
    // that is missing (at the first call, or deleted since) is created with the table; a file that
    // exists is left as it is.
    static DBFlowHelper* Instance();

    // Adds the factor with FUpdateTime = now (its own FUpdateTime is ignored); false when the FID
    // is taken.
    bool InsertFlow(const morvak::FlowNO& flow);
    // Writes the definition and FIndex of the factor with flow.FID; FUpdateTime stays. found tells
    // whether a factor has that FID; matching none writes nothing and succeeds.
    bool UpdateFlow(const morvak::FlowNO& flow, bool& found);
    // Matching no row succeeds.
    bool DeleteFlow(const QString& id);
    // Fills flow from the stored factor; false, flow untouched, when there is none.
    bool GetFlow(const QString& id, morvak::FlowNO& flow);
    // Refills flows with every factor in byte order of FName. False when the file cannot be opened
    // (flows untouched) or the query fails (flows empty).
    bool ListFlows(QList<morvak::FlowNO>& flows);
    // Fills texts with count texts of the factor (GenerateFlowNumbers at the current time). With
    // commit the next index and the time (FlowTakeTime) are stored in the same transaction as the read; a take
    // that cannot lock the file within 5 s, or whose write fails, is rolled back and gives false
    // with texts empty. A factor that is not stored gives true with texts empty; a count below 1
    // gives false at once, texts unchanged.
    bool NextSerialNumber(bool commit, const QString& id, int32_t count, QStringList& texts);

    // The clock of inserts and takes; the system clock unless set.
    void SetClock(Clock clock);

    // Whether the file holds the table b_FlowNo.
    bool TableExists();
    // TableExists, or else runs sql (the table's CREATE statement).
    bool EnsureTable(const QString& sql);
    // Runs SQL text; false with SQLite's message as the last error when it fails.
    bool Exec(const QString& sql);

private:
    int64_t Now() const;
    bool ReadFlow(sqlite3* db, const QString& id, morvak::FlowNO& flow, bool& found);
    // Prepares sql, binds its parameters and steps it to its end.
    bool Step(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind);
    // Step on a connection of its own, under the lock; changes, when given, takes the rows it changed.
    bool Write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind, int* changes = nullptr);

    Clock clock_;
};
