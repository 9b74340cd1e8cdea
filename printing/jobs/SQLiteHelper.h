#pragma once
// The print log of one label: an SQLite file (<Logs>/<label id>.db) with one row per printed
// record in the table b_LogDetail. One store per path lives for the rest of the process. Every
// operation opens the file and closes it again; operations of one store run one at a time.
// Times are seconds since 1970 UTC; days are local days.
//
// Keywords about to be printed are claimed in the table b_KeyClaim (made with the first claim),
// each claim stamped with its owner's process tag (platform/ProcessTag.h): while the claim holds,
// no process claims that keyword again, and the claim goes in the transaction that logs the
// keyword's row. Claims whose owner has ended are dropped by the next claim.
//
// Rows of items on their way out wait in the table b_LogPending, staged under a tag of their
// owner's: rows of a file output under the name the file is about to get (and the file's inode),
// rows of items sent to a printer under no name. A staged file's rows become log rows once the
// file has its name; when the owner has ended first, the next claim (and the first store of the
// file in a process) logs them if the file exists under that name and drops them otherwise. Rows
// under no name stay when the printer never answered: the item's outcome is unknown, and its
// keywords are neither free nor logged until printed again.

#include "data/SqliteFileStore.h"
#include "printing/jobs/PrintLogArray.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

class SQLiteHelper : public SqliteFileStore {
public:
    static constexpr const char* kCreateTable =
        "CREATE TABLE b_LogDetail (FID INTEGER PRIMARY KEY AUTOINCREMENT, FTime INTEGER, FTimeStr TEXT, "
        "FKey TEXT, FData TEXT, FAmount INTEGER)";
    // Filter modes of QueryLogs: the text is looked for in the keyword, or in the printed data.
    static constexpr int32_t kFilterKey = 0;
    static constexpr int32_t kFilterData = 1;

    using Clock = std::function<int64_t()>;

    // What a claim found for one item's keywords.
    enum class Claim {
        Claimed,      // free: claimed now
        Taken,        // logged, or claimed by a running owner
        Unconfirmed,  // sent before and never answered (and not taken)
    };

    // The store of the file at path (paths compared exactly), made on first use. The table is
    // created whenever the file lacks it. Null for an empty path, or when the file cannot be
    // opened or given the table.
    static SQLiteHelper* GetInstance(const QString& path);

    explicit SQLiteHelper(const QString& path) : SqliteFileStore(path) {}

    // A row to append: keyword (UTF-8, may be empty), the record as JSON, copies.
    struct NewRow {
        std::string key;
        std::string data;
        int32_t amount = 0;
    };

    // The log rows one call appended: ids first .. first + count - 1.
    struct RowSpan {
        int64_t first = 0;
        int64_t count = 0;
    };

    // Whether any row carries one of the keywords (UTF-8) as FKey; false for none, and when the
    // file cannot be read.
    bool KeyExists(const std::vector<std::string>& keys);
    // Appends a row stamped with the current time. False, file untouched, for empty data.
    bool InsertLog(std::string_view key, std::string_view data, int32_t amount);

    // Claims the keywords of each item for owner, all items in one transaction, after settling
    // the staged rows of owners that have ended. An item whose keywords include one that is
    // logged, or claimed by a running owner (owner included, so an earlier item of the same call
    // counts), is Taken and claims nothing; else one whose keywords include one left unconfirmed
    // is Unconfirmed and claims nothing, unless overUnconfirmed; the others are Claimed. False,
    // with results empty, when the file cannot be written.
    bool ClaimKeys(const QString& owner, const std::vector<std::vector<std::string>>& items,
                   std::vector<Claim>& results, bool overUnconfirmed = false);
    // Drops owner's claims of the keywords; the others' stay.
    bool ReleaseKeys(const QString& owner, const std::vector<std::string>& keys);
    // One transaction: appends the rows (empty data refused as by InsertLog), drops owner's claims
    // of release and the unconfirmed rows of the rows' keywords. False, nothing written, when the
    // file cannot be written. appended (when given) gets the rows' ids.
    bool CommitRows(const std::vector<NewRow>& rows, const QString& owner, const std::vector<std::string>& release,
                    RowSpan* appended = nullptr);

    // One transaction: stages the rows (empty data refused) under owner's stage tag, waiting for
    // the file output (about to be named so, its inode's number outputId) or, with an empty
    // output, for a printer's answer; drops owner's claims of release. False, nothing written,
    // when the file cannot be written.
    bool StageRows(const std::vector<NewRow>& rows, const QString& owner, const QString& stage, const QString& output,
                   const QString& outputId, const std::vector<std::string>& release = {});
    // The stage's rows wait for another name.
    bool RetargetRows(const QString& stage, const QString& output, const QString& outputId);
    // One transaction: the stage's rows become log rows (stamped when staged), owner's claims of
    // release are dropped, and so are the unconfirmed rows of the same keywords. appended (when
    // given) gets the log rows' ids.
    bool ConfirmRows(const QString& stage, const QString& owner, const std::vector<std::string>& release,
                     RowSpan* appended = nullptr);
    // Reads the log rows with ids first .. last back from the file through a connection of its own
    // and calls found with the id of each that reads back whole (its data included), in ascending
    // order. Where the file is damaged the rest are looked up one by one; a file that cannot be
    // read finds none.
    void ReadBackRows(int64_t first, int64_t last, const std::function<void(int64_t)>& found);
    // One transaction: the stage's rows and owner's claims of release are dropped.
    bool DropRows(const QString& stage, const QString& owner, const std::vector<std::string>& release);
    // Settles the staged file rows of owners that have ended: logged when the file exists under
    // its name with its inode, dropped otherwise.
    bool SettleStagedRows();
    // Refills rows with the rows logged from the local day of from up to the end of the local day
    // of to, in the order they were inserted. A non-empty text keeps only rows whose FData
    // (kFilterData) or FKey (any other mode) holds it; "%" and "_" in it match any run and any
    // character. False when the file cannot be read (rows stay as they were on open failures).
    bool QueryLogs(int32_t mode, const QString& text, int64_t from, int64_t to, PrintLogArray& rows);

    // Deletes every row, and the rows left unconfirmed; false when the file cannot be opened or the
    // delete fails.
    bool ClearLogs();

    bool TableExists();
    // TableExists, or else runs statement (the table's CREATE statement).
    bool CreateTableIfMissing(const QString& statement);
    // Runs SQL text without result rows; SQLite's message becomes the last error.
    bool Execute(const QString& statement);

    // The clock that stamps new rows; the system clock unless set.
    void SetClock(Clock clock);

private:
    int64_t Now() const;
    // The rows' scan for QueryLogs; the statement's parameters are bound.
    bool ReadRows(sqlite3* db, sqlite3_stmt* stmt, PrintLogArray& rows);
    bool AnyKeyExists(sqlite3* db, const std::vector<std::string>& keys, std::size_t first, std::size_t count,
                      bool& found);
    bool InsertRow(sqlite3* db, std::string_view key, std::string_view data, int32_t amount);
    // Inside a transaction: makes the claim and staging tables and the keyword indexes, settles
    // ended owners' staged rows and drops their claims.
    bool PrepareClaims(sqlite3* db);
    bool SettleStaged(sqlite3* db);
    bool DeleteClaims(sqlite3* db, const QString& owner, const std::vector<std::string>& keys);
    // Unconfirmed rows of the keywords of rows, or of the stage's rows.
    bool DeleteUnconfirmed(sqlite3* db, const std::vector<NewRow>& rows);
    bool DeleteUnconfirmedOfStage(sqlite3* db, const QString& stage);
    // Runs sql with the stage bound to its parameter 1, inside a transaction of the caller.
    bool RunForStage(sqlite3* db, const char* sql, const QString& stage);
    // Opens the file and begins an immediate transaction (rolled back by transaction unless
    // committed) with the claim and staging tables made.
    bool BeginStaging(Connection& c, Transaction& transaction);
    // Finds the keywords of one item: whether any is taken, or else any left unconfirmed.
    bool LookUpKeys(sqlite3* db, sqlite3_stmt* taken, const std::vector<std::string>& keys, bool overUnconfirmed,
                    Claim& found);

    class SQLiteHelperManager;
    Clock clock_;
};

}  // namespace morvak
