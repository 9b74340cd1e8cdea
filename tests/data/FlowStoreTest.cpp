// The serial-number store on real SQLite files: schema, factors, takes, locks, several processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "data/DBFlowHelper.h"
#include "tests/support/TestSupport.h"

namespace flow_store_test {

using morvak::FlowNO;

namespace {

// Runs the sqlite3 command-line tool on the file with one statement or dot-command and returns its
// standard output. A non-zero exit fails the test, but the output is still returned, so a caller
// that compares texts fails as well.
std::string Sqlite(const QString& file, const QString& sql)
{
    const qdktest::CommandResult result = qdktest::RunCommand("sqlite3", {file, sql});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

// A factor without date part or reset period, so that its texts do not depend on the day.
FlowNO PlainFactor(const QString& id)
{
    FlowNO flow;
    flow.FID = id;
    flow.FName = id;
    flow.FDateFormat.clear();
    flow.FIndexType = 0;
    return flow;
}

// Each test gets a fresh store on Flow.db inside its own temporary directory. The directory and
// the file go away with the fixture, so no test sees another's rows.
class FlowStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("Flow.db");
        store_ = std::make_unique<DBFlowHelper>(path_);
        // The table must exist before any test body runs, because the bodies also read and write
        // b_FlowNo directly through the sqlite3 tool.
        ASSERT_TRUE(store_->EnsureTable(DBFlowHelper::kCreateTable));
    }

    // Reads FIndex through the store itself. If the factor is missing, the expectation fails and
    // the FIndex of a default FlowNO is returned.
    int32_t StoredIndex(const QString& id)
    {
        FlowNO flow;
        EXPECT_TRUE(store_->GetFlow(id, flow));
        return flow.FIndex;
    }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<DBFlowHelper> store_;
};

// An outside connection to the store's file.
struct OtherConnection {
    // Opens a second, raw SQLite handle on the same file so a test can hold locks that the store
    // must wait on. Exec returns the sqlite3_exec result code so tests can assert SQLITE_OK.
    explicit OtherConnection(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

// The shape of the time text that the store writes into FUpdateTime on an insert and on a
// committed take, whatever the current time.
const QRegularExpression kTimeText("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");

}  // namespace

TEST(FlowStoreInstance, CreatesTheFileWithItsTableAndAgainAfterADelete)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.filePath("data root");  // does not exist yet
    // QDK_HOME is set only around the first Instance call and restored at once; the store keeps
    // the path it built from the variable.
    const QByteArray savedHome = qgetenv("QDK_HOME");
    qputenv("QDK_HOME", root.toUtf8());
    DBFlowHelper* store = DBFlowHelper::Instance();
    qputenv("QDK_HOME", savedHome);
    // Instance is one object per process. If another test built it first, its path is not under
    // this root, and the check cannot be made.
    if (store->Path() != root + "/Flow.db") GTEST_SKIP() << "the store was made by an earlier test of this process";
    // The .schema command prints each create statement followed by ";" and a newline, so the
    // expected text is the create statement plus those.
    const std::string schema = std::string(DBFlowHelper::kCreateTable) + ";\n";
    EXPECT_EQ(Sqlite(store->Path(), ".schema"), schema);

    ASSERT_TRUE(store->InsertFlow(PlainFactor("F")));
    // The file is deleted under the live instance. The next Instance call must return the same
    // object, yet recreate the file with its table and no rows.
    ASSERT_TRUE(QFile::remove(store->Path()));
    EXPECT_EQ(DBFlowHelper::Instance(), store);
    EXPECT_EQ(Sqlite(store->Path(), ".schema"), schema);
    EXPECT_EQ(Sqlite(store->Path(), "select count(*) from b_FlowNo"), "0\n");
}

TEST_F(FlowStoreTest, InsertsReadsUpdatesListsAndDeletesFactors)
{
    FlowNO second = PlainFactor("F2");
    second.FName = "乙";
    second.FPrefix = "前";
    // A FUpdateTime passed to InsertFlow is not stored. The store writes its own time text, which
    // is copied into second before the whole record is compared.
    second.FUpdateTime = "ignored";
    FlowNO first = PlainFactor("F1");
    first.FName = "甲";
    first.FIndexMax = 777;
    ASSERT_TRUE(store_->InsertFlow(second));
    ASSERT_TRUE(store_->InsertFlow(first));
    ASSERT_TRUE(store_->InsertFlow(PlainFactor("B")));
    // A second insert of the same FID fails with SQLITE_CONSTRAINT, so FID is unique in the table.
    EXPECT_FALSE(store_->InsertFlow(first));
    EXPECT_EQ(store_->LastResult(), SQLITE_CONSTRAINT);
    EXPECT_EQ(Sqlite(path_, "select FName, FPrefix from b_FlowNo where FID='F2'"), "乙|前\n");

    FlowNO read;
    ASSERT_TRUE(store_->GetFlow("F2", read));
    EXPECT_TRUE(kTimeText.match(read.FUpdateTime).hasMatch()) << read.FUpdateTime.toStdString();
    second.FUpdateTime = read.FUpdateTime;
    EXPECT_EQ(read, second);

    // The row is backdated to show that UpdateFlow writes FName and FIndex but leaves FUpdateTime
    // alone. The record read back carries the backdated time, not "not written".
    Sqlite(path_, "update b_FlowNo set FUpdateTime='2000-01-01 00:00:00' where FID='F1'");
    first.FName = "甲二";
    first.FIndex = 55;
    first.FUpdateTime = "not written";
    bool found = false;
    ASSERT_TRUE(store_->UpdateFlow(first, found));
    EXPECT_TRUE(found);
    ASSERT_TRUE(store_->GetFlow("F1", read));
    first.FUpdateTime = "2000-01-01 00:00:00";
    EXPECT_EQ(read, first);

    // The list is filled with one stale entry to show that ListFlows replaces the contents rather
    // than appending to them.
    QList<FlowNO> list{PlainFactor("stale")};
    ASSERT_TRUE(store_->ListFlows(list));
    QStringList names;
    for (const FlowNO& flow : list) names << flow.FName;
    EXPECT_EQ(names, QStringList({"B", "乙", "甲二"}));  // byte order of UTF-8

    // Updating or deleting an unknown FID is not an error: UpdateFlow returns true with found
    // false, and DeleteFlow returns true.
    EXPECT_TRUE(store_->UpdateFlow(PlainFactor("missing"), found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(store_->DeleteFlow("missing"));
    ASSERT_TRUE(store_->DeleteFlow("F2"));
    // A failed GetFlow must leave its output record exactly as it was.
    FlowNO untouched = PlainFactor("keep");
    EXPECT_FALSE(store_->GetFlow("F2", untouched));
    EXPECT_EQ(untouched, PlainFactor("keep"));
}

TEST_F(FlowStoreTest, NullColumnsReadAsEmptyAndZero)
{
    // A bare insert leaves every other column NULL; GetFlow must turn these into an empty string
    // and zeros.
    Sqlite(path_, "insert into b_FlowNo (FID) values ('N')");
    FlowNO read;
    ASSERT_TRUE(store_->GetFlow("N", read));
    EXPECT_EQ(read.FDateFormat, "");
    EXPECT_EQ(read.FDateOffsetType, 0);
    EXPECT_EQ(read.FIndexMax, 0);
    EXPECT_EQ(read.FIndexLength, 0);
}

TEST_F(FlowStoreTest, PreviewsRepeatAndCommittedTakesMoveOn)
{
    FlowNO flow = PlainFactor("F");
    flow.FPrefix = "S";
    ASSERT_TRUE(store_->InsertFlow(flow));
    // The row is backdated so the test can see that previews do not touch it.
    Sqlite(path_, "update b_FlowNo set FUpdateTime='2000-01-01 00:00:00'");

    QStringList first, second;
    // With a false first argument the call only previews. Two previews give the same texts, the
    // zero-padded index after the prefix, and FIndex and FUpdateTime stay unchanged.
    ASSERT_TRUE(store_->NextSerialNumber(false, "F", 2, first));
    ASSERT_TRUE(store_->NextSerialNumber(false, "F", 2, second));
    EXPECT_EQ(first, QStringList({"S00000", "S00001"}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Sqlite(path_, "select FIndex, FUpdateTime from b_FlowNo"), "0|2000-01-01 00:00:00\n");

    QStringList taken;
    // A take returns the texts the preview showed and moves FIndex past them. Taking 2 and then 1
    // leaves FIndex at 3, with a new time.
    ASSERT_TRUE(store_->NextSerialNumber(true, "F", 2, taken));
    EXPECT_EQ(taken, first);
    ASSERT_TRUE(store_->NextSerialNumber(true, "F", 1, taken));
    EXPECT_EQ(taken, QStringList({"S00002"}));
    FlowNO read;
    ASSERT_TRUE(store_->GetFlow("F", read));
    EXPECT_EQ(read.FIndex, 3);
    EXPECT_TRUE(kTimeText.match(read.FUpdateTime).hasMatch());
    EXPECT_NE(read.FUpdateTime, "2000-01-01 00:00:00");

    // Without an index the index stays, but the take is still recorded.
    read.FIndexLength = 0;
    bool found = false;
    ASSERT_TRUE(store_->UpdateFlow(read, found));
    Sqlite(path_, "update b_FlowNo set FUpdateTime='2000-01-01 00:00:00'");
    ASSERT_TRUE(store_->NextSerialNumber(true, "F", 2, taken));
    // With FIndexLength 0, each text is only the prefix.
    EXPECT_EQ(taken, QStringList({"S", "S"}));
    ASSERT_TRUE(store_->GetFlow("F", read));
    EXPECT_EQ(read.FIndex, 3);
    EXPECT_NE(read.FUpdateTime, "2000-01-01 00:00:00");
}

TEST_F(FlowStoreTest, UnknownFactorsAndEmptyCountsTakeNothing)
{
    // The .dump output is taken before and after, so the test can show that neither call wrote to
    // the file.
    const QByteArray before = Sqlite(path_, ".dump").c_str();
    QStringList texts{"kept"};
    // For an unknown factor the call still succeeds, but the list is cleared.
    EXPECT_TRUE(store_->NextSerialNumber(true, "nobody", 3, texts));
    EXPECT_TRUE(texts.isEmpty());
    texts = {"kept"};
    // A count of 0 fails and leaves the list as it was.
    EXPECT_FALSE(store_->NextSerialNumber(true, "nobody", 0, texts));
    EXPECT_EQ(texts, QStringList({"kept"}));
    EXPECT_EQ(QByteArray(Sqlite(path_, ".dump").c_str()), before);
}

TEST(FlowStoreOpen, AFileThatCannotBeOpenedLeavesTheListsAlone)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so opening fails. The store does not create it, and the
    // file never appears.
    const QString path = dir.filePath("missing folder/Flow.db");
    DBFlowHelper store(path);
    QList<FlowNO> flows{PlainFactor("kept")};
    // Each call that fails on the open leaves its output list untouched and sets LastError.
    EXPECT_FALSE(store.ListFlows(flows));
    EXPECT_EQ(flows.size(), 1);
    EXPECT_EQ(store.LastError(), "Open database " + path + " failed.");
    QStringList texts{"kept"};
    EXPECT_FALSE(store.NextSerialNumber(true, "F", 1, texts));
    EXPECT_EQ(texts, QStringList({"kept"}));
    EXPECT_FALSE(store.TableExists());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(FlowStoreTest, ATakeFailsWithinTheTimeOutWhileAnotherConnectionHoldsTheFile)
{
    ASSERT_TRUE(store_->InsertFlow(PlainFactor("F")));
    OtherConnection other(path_);
    // BEGIN EXCLUSIVE on the other connection keeps the store from reading or writing the file
    // until the ROLLBACK.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    QStringList texts{"stale"};
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store_->NextSerialNumber(true, "F", 2, texts));
    const qint64 waited = timer.elapsed();
    // The bounds accept only a wait of 4.5 to 8 s. The take must keep retrying for seconds before
    // giving up with SQLITE_BUSY, rather than failing at once or hanging.
    EXPECT_GE(waited, 4500);
    EXPECT_LE(waited, 8000);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(store_->LastResult(), SQLITE_BUSY);
    EXPECT_FALSE(store_->LastError().isEmpty());

    // Once the lock is released, the next take starts at 00000, which shows that the failed take
    // stored nothing.
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    ASSERT_TRUE(store_->NextSerialNumber(true, "F", 1, texts));
    EXPECT_EQ(texts, QStringList({"00000"}));
}

TEST_F(FlowStoreTest, ACommitThatFailsRollsBackAndGivesNoTexts)
{
    ASSERT_TRUE(store_->InsertFlow(PlainFactor("F")));
    OtherConnection reader(path_);
    ASSERT_EQ(reader.Exec("BEGIN; SELECT count(*) FROM b_FlowNo"), SQLITE_OK);  // keeps a shared lock
    QStringList texts;
    // The reader's open transaction makes this take fail. Afterwards FIndex is still 0, and the
    // next take gives 00000, so the failed take was rolled back.
    EXPECT_FALSE(store_->NextSerialNumber(true, "F", 2, texts));
    EXPECT_TRUE(texts.isEmpty());
    ASSERT_EQ(reader.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(StoredIndex("F"), 0);
    ASSERT_TRUE(store_->NextSerialNumber(true, "F", 1, texts));
    EXPECT_EQ(texts, QStringList({"00000"}));
}

TEST_F(FlowStoreTest, EightProcessesNeverTakeTheSameNumber)
{
    constexpr int kProcesses = 8;
    constexpr int kNumbers = 4000;
    FlowNO flow = PlainFactor("C");
    flow.FPrefix = "S";
    flow.FIndexLength = 6;
    ASSERT_TRUE(store_->InsertFlow(flow));

    std::vector<std::unique_ptr<QProcess>> takers;
    for (int i = 0; i < kProcesses; ++i) {
        auto taker = std::make_unique<QProcess>();
        // Each taker process gets the file, factor C and its share of 4000 / 8 = 500 numbers; all
        // eight run at once against the same row.
        taker->start(QDK_FLOW_TAKER, {path_, "C", QString::number(kNumbers / kProcesses), "2"});
        takers.push_back(std::move(taker));
    }
    QStringList texts;
    for (auto& taker : takers) {
        ASSERT_TRUE(taker->waitForFinished(180000));
        const QString err = QString::fromUtf8(taker->readAllStandardError());
        EXPECT_EQ(taker->exitCode(), 0) << err.toStdString();
        // A standard error text that starts with "failures 0:" is the quiet case. Anything else is
        // printed for the log without failing the test.
        if (!err.startsWith("failures 0:")) std::printf("flow_taker: %s", err.toUtf8().constData());
        texts += QString::fromUtf8(taker->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    ASSERT_EQ(texts.size(), kNumbers);
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), kNumbers);
    std::vector<int> indexes;
    // mid(1) drops the one-character prefix "S". Sorted, the indexes must be exactly 0 to 3999,
    // with no gap and no repeat, and the stored FIndex must end at 4000.
    for (const QString& text : texts) indexes.push_back(text.mid(1).toInt());
    std::sort(indexes.begin(), indexes.end());
    for (int i = 0; i < kNumbers; ++i) ASSERT_EQ(indexes[size_t(i)], i);
    EXPECT_EQ(StoredIndex("C"), kNumbers);
}

// The clock stepped back 60 s over a reset boundary, then on again: the numbers keep counting, and
// a reset comes only when the period moves on past the stored one.
TEST_F(FlowStoreTest, AClockSetBackOverAResetNeverRepeatsANumber)
{
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Shanghai");
    // A fixed TZ, applied by tzset, makes the period boundaries fall at the cases' timestamps
    // whatever zone the machine runs in.
    tzset();
    const struct {
        const char* name;
        int32_t type;
        int64_t boundary;  // a reset of the period
        int64_t period;
    } cases[] = {
        {"daily, over midnight", 4, 1772899200, 86400},  // 2026-03-08 00:00:00
        {"hourly, over the hour", 8, 1772852400, 3600},  // 2026-03-07 11:00:00
    };
    int64_t now = 0;
    // From here on, every take sees the time held in now; the clock is cleared with nullptr at the
    // end.
    store_->SetClock([&now] { return now; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowNO flow = PlainFactor(c.name);
        flow.FIndexType = c.type;
        // The factor is inserted 10 s before the boundary, so its stored period is the one before
        // the reset.
        now = c.boundary - 10;
        ASSERT_TRUE(store_->InsertFlow(flow));
        QStringList all;
        QStringList texts;
        // Ten numbers are taken at each time. The take at +30 passes the boundary, and the one at
        // −30 steps back before it, yet must not reset. The 30 texts must run from 00000 to 00029
        // with no repeat.
        for (const int64_t at : {c.boundary + 30, c.boundary - 30, c.boundary + 40}) {
            now = at;
            ASSERT_TRUE(store_->NextSerialNumber(true, c.name, 10, texts));
            all += texts;
        }
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 30) << all.join(' ').toStdString();
        EXPECT_EQ(all.front(), "00000");
        EXPECT_EQ(all.back(), "00029");
        // One full period after the boundary, the period moves past the stored one, so counting
        // restarts at 00000.
        now = c.boundary + c.period;
        ASSERT_TRUE(store_->NextSerialNumber(true, c.name, 1, texts));
        EXPECT_EQ(texts, QStringList({"00000"}));
    }
    store_->SetClock(nullptr);
    // TZ is restored, or removed if it was unset, and tzset is called again so later tests see the
    // zone they started with.
    if (savedTz.isNull()) qunsetenv("TZ");
    else qputenv("TZ", savedTz);
    tzset();
}

}  // namespace flow_store_test
