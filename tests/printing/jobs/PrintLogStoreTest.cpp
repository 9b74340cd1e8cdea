// The print-log store on real SQLite files, checked with the sqlite3 shell where it matters.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <thread>

#include "platform/PendingFile.h"
#include "platform/ProcessTag.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/SQLiteHelper.h"
#include "tests/support/TestSupport.h"

namespace print_log_store_test {

using namespace morvak;

namespace {

std::string Sqlite(const QString& file, const QString& sql)
{
    const qdktest::CommandResult result = qdktest::RunCommand("sqlite3", {file, sql});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

// Sets TZ for the scope of a test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

std::string Times(const PrintLogArray& rows)
{
    QStringList times;
    for (std::size_t i = 0; i < rows.size(); ++i) times << rows[i].FTimeStr;
    return times.join(", ").toStdString();
}

class PrintLogStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A store on a new file of its own (stores live for the whole process).
    SQLiteHelper* NewStore(const QString& name)
    {
        SQLiteHelper* store = SQLiteHelper::GetInstance(dir.filePath(name));
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Logs one row per time, stamped with that time.
    static void LogAt(SQLiteHelper* store, const std::vector<int64_t>& times, std::string_view key = "k")
    {
        for (const int64_t t : times) {
            store->SetClock([t] { return t; });
            ASSERT_TRUE(store->InsertLog(key, "{}", 1));
        }
        store->SetClock({});
    }

    QTemporaryDir dir;
};

TEST_F(PrintLogStoreTest, NewFileGetsTheExactTableBeforeAnyLookup)
{
    const QString path = dir.filePath("0E984725-C51C-4bf4-9960-E1C80E27ABA0.db");
    SQLiteHelper* store = SQLiteHelper::GetInstance(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Sqlite(path, ".schema b_LogDetail"), std::string(SQLiteHelper::kCreateTable) + ";\n");
    EXPECT_EQ(SQLiteHelper::GetInstance(path), store);
    EXPECT_FALSE(store->KeyExists({"A-001"}));
    EXPECT_EQ(store->LastResult(), SQLITE_DONE);  // looked and found nothing, no error

    // Deleted while the program runs: the next GetInstance makes it again.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(SQLiteHelper::GetInstance(path), store);
    EXPECT_TRUE(store->TableExists());
}

TEST_F(PrintLogStoreTest, ExistingFileWithoutTheTableGetsIt)
{
    const QString path = dir.filePath("old.db");
    Sqlite(path, "create table other (x); insert into other values (7);");
    SQLiteHelper* store = SQLiteHelper::GetInstance(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->TableExists());
    ASSERT_TRUE(store->InsertLog("K", "{}", 2));
    EXPECT_EQ(Sqlite(path, "select FKey, FAmount from b_LogDetail; select x from other;"), "K|2\n7\n");
}

TEST_F(PrintLogStoreTest, StoresThatCannotOpenAreRefused)
{
    EXPECT_EQ(SQLiteHelper::GetInstance(""), nullptr);
    EXPECT_EQ(SQLiteHelper::GetInstance(dir.filePath("missing/x.db")), nullptr);
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(SQLiteHelper::GetInstance(junk.fileName()), nullptr);

    SQLiteHelper orphan(dir.filePath("missing/y.db"));
    PrintLogArray rows;
    EXPECT_FALSE(orphan.InsertLog("k", "{}", 1));
    EXPECT_FALSE(orphan.KeyExists({"k"}));
    EXPECT_FALSE(orphan.QueryLogs(0, "", 0, 0, rows));
    EXPECT_EQ(orphan.LastError(), "Open database " + dir.filePath("missing/y.db") + " failed.");
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

TEST_F(PrintLogStoreTest, KeywordLookups)
{
    SQLiteHelper* store = NewStore("keys.db");
    ASSERT_TRUE(store->InsertLog("第三个", "{\"a\": 1}", 1));
    ASSERT_TRUE(store->InsertLog("", "{\"a\": 2}", 1));
    struct Case {
        std::vector<std::string> keys;
        bool found;
    };
    std::vector<std::string> many;
    for (int i = 0; i < 1200; ++i) many.push_back("K" + std::to_string(i));
    std::vector<std::string> manyWithMatch = many;
    manyWithMatch.push_back("第三个");
    const Case cases[] = {
        {{"第一个", "第二个", "第三个"}, true},
        {{"第一个", "第二个"}, false},
        {{"第三个"}, true},
        {{}, false},
        {{"%"}, false},  // compared exactly, not as a pattern
        {{"第三"}, false},
        {{""}, true},  // rows logged without a keyword carry an empty one
        {many, false},
        {manyWithMatch, true},  // past SQLite's limit of parameters in one statement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        EXPECT_EQ(store->KeyExists(c.keys), c.found);
    }
}

TEST_F(PrintLogStoreTest, InsertLogWritesOneRowAndRefusesEmptyData)
{
    const ScopedTimeZone zone("Asia/Shanghai");
    SQLiteHelper* store = NewStore("insert.db");
    EXPECT_FALSE(store->InsertLog("K1", "", 3));
    EXPECT_FALSE(store->InsertLog("K1", std::string_view(), 3));
    EXPECT_EQ(Sqlite(store->Path(), "select count(*) from b_LogDetail"), "0\n");

    store->SetClock([] { return int64_t{1709654399}; });  // 2024-03-05 23:59:59 in Shanghai
    const std::string data = "{\n   \"品名\" : \"苹果\"\n}\n";
    ASSERT_TRUE(store->InsertLog("K1", data, 999));
    store->SetClock({});
    EXPECT_EQ(store->LastResult(), SQLITE_DONE);
    EXPECT_EQ(Sqlite(store->Path(), "select FID, FTime, FTimeStr, FKey, FAmount, hex(FData) from b_LogDetail"),
              "1|1709654399|2024-03-05 23:59:59|K1|999|" + QByteArray::fromStdString(data).toHex().toUpper().toStdString() +
                  "\n");

    const int64_t before = std::time(nullptr);
    ASSERT_TRUE(store->InsertLog("K2", "{}", 1));
    const int64_t logged = std::stoll(Sqlite(store->Path(), "select FTime from b_LogDetail where FKey='K2'"));
    EXPECT_GE(logged, before);
    EXPECT_LE(logged, std::time(nullptr));
}

// Rows logged at the last second of the day before, the first, middle and last second of the day,
// and the first second of the day after; a query from and to the middle of the day gets the three
// of the day, also on days that daylight saving makes 23 or 25 hours long.
TEST_F(PrintLogStoreTest, ADayRangeHoldsTheWholeLocalDay)
{
    struct Case {
        const char* zone;
        const char* day;
        std::vector<int64_t> times;
    };
    const Case cases[] = {
        {"Asia/Shanghai", "2024-03-05", {1709567999, 1709568000, 1709611200, 1709654399, 1709654400}},
        {"Europe/Berlin", "2024-10-27", {1729979999, 1729980000, 1730026800, 1730069999, 1730070000}},
        {"Europe/Berlin", "2024-03-31", {1711839599, 1711839600, 1711879200, 1711922399, 1711922400}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.day);
        const ScopedTimeZone zone(c.zone);
        SQLiteHelper* store = NewStore(QString("day%1.db").arg(n++));
        LogAt(store, {c.times[4], c.times[3], c.times[0], c.times[1], c.times[2]});
        const std::string day = c.day;
        PrintLogArray rows;
        ASSERT_TRUE(store->QueryLogs(0, "", c.times[2], c.times[2], rows));
        EXPECT_EQ(Times(rows), day + " 23:59:59, " + day + " 00:00:00, " + day + " 12:00:00");

        ASSERT_TRUE(store->QueryLogs(0, "", c.times[1], c.times[4], rows));  // through the day after
        EXPECT_EQ(rows.size(), 4u);
        ASSERT_TRUE(store->QueryLogs(0, "", c.times[4], c.times[1], rows));  // from after to: nothing
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(PrintLogStoreTest, FiltersMatchKeyOrDataAsPatterns)
{
    SQLiteHelper* store = NewStore("filter.db");
    ASSERT_TRUE(store->InsertLog("A-100", "{\n   \"打印内容\" : \"苹果\"\n}\n", 1));
    ASSERT_TRUE(store->InsertLog("B-200", "{\n   \"打印内容\" : \"香蕉\"\n}\n", 2));
    ASSERT_TRUE(store->InsertLog("A-300", "{\n   \"品名\" : \"A-100\"\n}\n", 3));
    const int64_t now = std::time(nullptr);
    struct Case {
        int32_t mode;
        QString text;
        std::vector<int32_t> amounts;
    };
    const Case cases[] = {
        {0, "", {1, 2, 3}},
        {1, "", {1, 2, 3}},
        {0, "%", {1, 2, 3}},
        {1, "%", {1, 2, 3}},
        {0, "A-", {1, 3}},
        {7, "A-", {1, 3}},  // any mode but 1 filters on the keyword
        {1, "A-", {3}},
        {1, "打印内容", {1, 2}},
        {1, "香蕉", {2}},
        {0, "香蕉", {}},
        {0, "_-_00", {1, 2, 3}},
        {0, "a-1", {1}},  // LIKE ignores ASCII case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.mode).arg(c.text).toStdString());
        PrintLogArray rows;
        ASSERT_TRUE(store->QueryLogs(c.mode, c.text, now, now, rows));
        std::vector<int32_t> amounts;
        for (std::size_t i = 0; i < rows.size(); ++i) amounts.push_back(rows[i].FAmount);
        EXPECT_EQ(amounts, c.amounts);
    }

    PrintLogArray rows;
    ASSERT_TRUE(store->QueryLogs(1, "香蕉", now, now, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].FKey, "B-200");
    EXPECT_EQ(rows[0].FData, "{\n   \"打印内容\" : \"香蕉\"\n}\n");
    EXPECT_GE(rows[0].FTime, now - 60);
}

}  // namespace

// A claim holds a keyword until its row is logged or it is dropped; claims of a process that has
// ended give way, claims of another host's processes do not.
TEST_F(PrintLogStoreTest, KeywordClaimsHoldUntilLoggedOrDropped)
{
    SQLiteHelper* store = NewStore("claims.db");
    const QString me = CurrentProcessTag();
    QStringList tag = me.split('/');
    tag[3] = "0";  // this pid, started at another time: a process that ended
    const QString ended = tag.join('/');
    const QString otherHost = "elsewhere/" + tag.mid(1).join('/');
    ASSERT_TRUE(store->InsertLog("A", "{}", 1));
    using Claim = SQLiteHelper::Claim;
    constexpr Claim kClaimed = Claim::Claimed, kTaken = Claim::Taken;
    std::vector<Claim> claimed;
    ASSERT_TRUE(store->ClaimKeys(me, {{"A"}, {"B"}, {"B", "C"}, {"D", "D"}, {"C"}}, claimed));
    EXPECT_EQ(claimed, (std::vector<Claim>{kTaken, kClaimed, kTaken, kClaimed, kClaimed}));
    ASSERT_TRUE(store->ClaimKeys(otherHost, {{"Y"}}, claimed));
    ASSERT_TRUE(store->ClaimKeys(ended, {{"X"}}, claimed));
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_KeyClaim order by FKey"), "B\nC\nD\nX\nY\n");

    ASSERT_TRUE(store->ClaimKeys(me, {{"B"}, {"X"}, {"Y"}}, claimed));
    EXPECT_EQ(claimed, (std::vector<Claim>{kTaken, kClaimed, kTaken}));

    // Logging B drops its claim in the same transaction.
    ASSERT_TRUE(store->CommitRows({{"B", "{\"b\": 1}", 3}}, me, {"B"}));
    EXPECT_EQ(Sqlite(store->Path(), "select FKey, FAmount from b_LogDetail order by FID"), "A|1\nB|3\n");
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_KeyClaim order by FKey"), "C\nD\nX\nY\n");

    // Only the owner drops its claims.
    ASSERT_TRUE(store->ReleaseKeys(otherHost, {"C", "D"}));
    ASSERT_TRUE(store->ReleaseKeys(me, {"C", "D", "Y"}));
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_KeyClaim order by FKey"), "X\nY\n");
    ASSERT_TRUE(store->ClaimKeys(me, {{"B"}, {"C"}, {"D"}}, claimed));
    EXPECT_EQ(claimed, (std::vector<Claim>{kTaken, kClaimed, kClaimed}));

    SQLiteHelper orphan(dir.filePath("missing/z.db"));
    EXPECT_FALSE(orphan.ClaimKeys(me, {{"K"}}, claimed));
    EXPECT_TRUE(claimed.empty());
    EXPECT_FALSE(orphan.CommitRows({{"K", "{}", 1}}, me, {}));
}

// Staged rows of an owner that has ended are settled by their output: logged when the file is there
// under its name with its inode, dropped otherwise; a running owner's wait. Rows sent to a printer
// that never answered stay unconfirmed: their keywords are asked about, until printed again.
TEST_F(PrintLogStoreTest, StagedRowsAreSettledByTheirOutput)
{
    SQLiteHelper* store = NewStore("staged.db");
    const QString me = CurrentProcessTag();
    QStringList tag = me.split('/');
    tag[3] = "0";
    const QString ended = tag.join('/');
    const auto write = [&](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return PendingFile::IdentityOf(file.fileName());
    };
    const QString named = write("named.png");
    const QString other = write("other.png");  // a file of that name, but not the staged one
    const struct {
        const char* key;
        QString owner;
        QString output;
        QString id;
    } staged[] = {
        {"NAMED", ended, dir.filePath("named.png"), named},
        {"MISSING", ended, dir.filePath("missing.png"), "12345"},
        {"OTHER", ended, dir.filePath("other.png"), other + "0"},
        {"RUNNING", me, dir.filePath("running.png"), "1"},
        {"SENT", ended, "", ""},
    };
    for (const auto& row : staged)
        ASSERT_TRUE(store->StageRows({{row.key, "{}", 1}}, row.owner, row.owner + '#' + row.key, row.output, row.id));

    ASSERT_TRUE(store->SettleStagedRows());
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_LogDetail order by FID"), "NAMED\n");
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_LogPending order by FKey"), "RUNNING\nSENT\n");

    using Claim = SQLiteHelper::Claim;
    std::vector<Claim> claimed;
    ASSERT_TRUE(store->ClaimKeys(me, {{"NAMED"}, {"SENT"}, {"FREE", "SENT"}, {"MISSING"}}, claimed));
    EXPECT_EQ(claimed, (std::vector<Claim>{Claim::Taken, Claim::Unconfirmed, Claim::Unconfirmed, Claim::Claimed}));
    ASSERT_TRUE(store->ClaimKeys(me, {{"SENT"}}, claimed, true));
    EXPECT_EQ(claimed, (std::vector<Claim>{Claim::Claimed}));

    // The running owner's file is named: its rows are logged, and printing SENT again confirms it.
    ASSERT_TRUE(store->ConfirmRows(me + "#RUNNING", me, {}));
    ASSERT_TRUE(store->StageRows({{"SENT", "{}", 2}}, me, "again", "", "", {}));
    ASSERT_TRUE(store->ConfirmRows("again", me, {"SENT"}));
    EXPECT_EQ(Sqlite(store->Path(), "select FKey, FAmount from b_LogDetail order by FID"),
              "NAMED|1\nRUNNING|1\nSENT|2\n");
    EXPECT_EQ(Sqlite(store->Path(), "select count(*) from b_LogPending"), "0\n");
    EXPECT_EQ(Sqlite(store->Path(), "select FKey from b_KeyClaim"), "MISSING\n");

    // A stage dropped takes its rows and the claims with it.
    ASSERT_TRUE(store->StageRows({{"MISSING", "{}", 1}}, me, "dropped", dir.filePath("x.png"), "1"));
    ASSERT_TRUE(store->DropRows("dropped", me, {"MISSING"}));
    EXPECT_EQ(Sqlite(store->Path(), "select (select count(*) from b_LogPending), (select count(*) from b_KeyClaim)"),
              "0|0\n");

    // Clearing the log clears what was left unconfirmed too.
    ASSERT_TRUE(store->StageRows({{"SENT", "{}", 1}}, ended, "sent", "", ""));
    ASSERT_TRUE(store->ClearLogs());
    EXPECT_EQ(Sqlite(store->Path(), "select (select count(*) from b_LogPending), (select count(*) from b_LogDetail)"),
              "0|0\n");
}

// Stores on one file with connections of their own, as in separate processes: keywords claimed
// one item at a time in opposite orders are each claimed and logged exactly once.
TEST_F(PrintLogStoreTest, ConcurrentClaimsNeverShareAKeyword)
{
    const QString path = NewStore("race.db")->Path();
    constexpr int kKeys = 50;
    constexpr int kClaimers = 3;
    std::vector<std::vector<std::string>> won(kClaimers);
    std::vector<std::thread> claimers;
    for (int c = 0; c < kClaimers; ++c) {
        claimers.emplace_back([&, c] {
            SQLiteHelper store(path);
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "K" + std::to_string(c % 2 == 0 ? i : kKeys - 1 - i);
                std::vector<SQLiteHelper::Claim> claimed;
                if (!store.ClaimKeys(CurrentProcessTag(), {{key}}, claimed) ||
                    claimed[0] != SQLiteHelper::Claim::Claimed)
                    continue;
                if (store.CommitRows({{key, "{}", 1}}, CurrentProcessTag(), {key})) won[c].push_back(key);
            }
        });
    }
    for (std::thread& claimer : claimers) claimer.join();
    size_t total = 0;
    for (const auto& keys : won) total += keys.size();
    EXPECT_EQ(total, size_t(kKeys));
    EXPECT_EQ(Sqlite(path, "select count(*), count(distinct FKey) from b_LogDetail"), "50|50\n");
    EXPECT_EQ(Sqlite(path, "select count(*) from b_KeyClaim"), "0\n");
}

// A job calls its items logged only when their rows read back from the file: an item whose rows
// are gone (one of them is enough) counts, once; rows of other writers in between do not confuse it.
TEST_F(PrintLogStoreTest, AJobCountsItsItemsWhoseRowsDoNotReadBack)
{
    SQLiteHelper* store = NewStore("readback.db");
    JobPrintLog log(store, "k");
    const auto send = [&](const std::string& json) {
        bool logged = false;
        EXPECT_EQ(log.Send(
                      {json, 1, {}}, [] { return 0; }, logged),
                  0);
        EXPECT_TRUE(logged);
    };
    send(R"({"k":"A"})");
    send(R"([{"k":"B1"},{"k":"B2"}])");
    send(R"([{"k":"C1"},{"k":"C2"}])");
    ASSERT_TRUE(store->InsertLog("other", "{}", 1));
    send(R"({"k":"D"})");
    send(R"({"n":"no keyword, no row"})");
    send(R"({"k":"E"})");
    EXPECT_EQ(Sqlite(store->Path(), "select group_concat(FKey) from (select FKey from b_LogDetail order by FID)"),
              "A,B1,B2,C1,C2,other,D,E\n");
    EXPECT_EQ(log.CountItemsNotReadBack(), 0);

    send(R"({"k":"F"})");
    send(R"([{"k":"G1"},{"k":"G2"}])");
    send(R"({"k":"H"})");
    Sqlite(store->Path(), "delete from b_LogDetail where FKey in ('F', 'G2', 'other')");
    EXPECT_EQ(log.CountItemsNotReadBack(), 2);
    EXPECT_EQ(log.CountItemsNotReadBack(), 0);
}

}  // namespace print_log_store_test
