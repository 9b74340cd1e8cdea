// The print thread on a real thread under the test program's application: the order of its
// reports, channel calls and pauses in one log, the results it hands over, and a listener that
// goes away while the job runs.
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "platform/LogFont.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/ParamImage.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/PrintThread.h"
#include "printing/jobs/SQLiteHelper.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/printing/jobs/BoundLabel.h"
#include "tests/printing/jobs/FakeNetworkPrinter.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "tests/printing/jobs/RecordingContext.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace print_thread_test {

using namespace morvak;
using qdktest::BoundLabel;
using qdktest::PumpUntil;

namespace {

// What happened during a job, in order, written from both threads. Readers get a list of their
// own: the lines are never shared as one Qt list between the threads.
class JobLog {
public:
    void Add(const QString& line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    QStringList Lines() const
    {
        std::lock_guard lock(mutex_);
        return QStringList(lines_.begin(), lines_.end());
    }
    // Whether line was added after the first `from` lines; moves from past the lines looked at, so
    // that waiting for a line costs time in the lines added, not in the lines polled.
    bool AddedSince(const QString& line, size_t& from) const
    {
        std::lock_guard lock(mutex_);
        const bool found = std::find(lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end(), line) != lines_.end();
        from = lines_.size();
        return found;
    }
    // One line each, for readable comparisons.
    std::string Text() const { return Joined(Lines()); }
    std::string TextOf(const QStringList& prefixes) const { return Joined(Only(prefixes)); }
    static std::string Joined(const QStringList& lines) { return lines.join('\n').toStdString(); }
    // The lines that start with one of the prefixes.
    QStringList Only(const QStringList& prefixes) const
    {
        QStringList kept;
        for (const QString& line : Lines())
            for (const QString& prefix : prefixes)
                if (line.startsWith(prefix)) {
                    kept << line;
                    break;
                }
        return kept;
    }

private:
    mutable std::mutex mutex_;
    std::vector<QString> lines_;
};

QString Text(std::string_view data)
{
    return QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
}

// A print context that logs its own deletion, with the number of calls it got.
class LoggedContext : public qdktest::RecordingContext {
public:
    explicit LoggedContext(std::shared_ptr<JobLog> log) : log_(std::move(log)) {}
    ~LoggedContext() override { log_->Add(QStringLiteral("context deleted after %1 calls").arg(calls.size())); }

private:
    std::shared_ptr<JobLog> log_;
};

// A channel of any type that answers Write from a list of codes (0 once the list runs out), Begin
// and End with set codes, logs every call and its deletion, and can say something through its
// message sink while writing one item.
class ScriptedChannel : public PrintParams {
public:
    ScriptedChannel(int32_t channelType, std::shared_ptr<JobLog> log) : PrintParams(channelType), log_(std::move(log))
    {
    }
    ~ScriptedChannel() override { log_->Add(QStringLiteral("channel deleted")); }

    int32_t Begin(ChannelContext&) override
    {
        log_->Add(QStringLiteral("Begin"));
        return beginCode;
    }
    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override
    {
        log_->Add(QStringLiteral("Write %1 x%2").arg(Text(data)).arg(copies));
        if (onWrite) onWrite(data);
        if (Text(data) == sayWhileWriting) ShowMessage(QStringLiteral("图片保存失败！"));
        const int32_t code = writes_ < writeCodes.size() ? writeCodes[writes_] : 0;
        ++writes_;
        if (code != 0) static_cast<LoggedContext&>(context).message = QStringLiteral("failed ") + Text(data);
        return code;
    }
    int32_t End(ChannelContext&) override
    {
        log_->Add(QStringLiteral("End"));
        return endCode;
    }

    std::vector<int32_t> writeCodes;
    int32_t beginCode = 0;
    int32_t endCode = 0;
    QString sayWhileWriting;
    std::function<void(std::string_view data)> onWrite;

private:
    std::shared_ptr<JobLog> log_;
    size_t writes_ = 0;
};

// The window: logs every report and counts those that did not run on its own thread.
class Window : public QObject, public PrintJobListener {
public:
    explicit Window(std::shared_ptr<JobLog> log) : log_(std::move(log)) {}

    void OnPrintStarted(int32_t itemCount) override { Log(QStringLiteral("started %1").arg(itemCount)); }
    void OnPrintItemBegin(int32_t recordIndex) override { Log(QStringLiteral("begin %1").arg(recordIndex)); }
    void OnPrintItemDone(int32_t recordIndex, const PrintItemResult& r) override
    {
        if (onDone) onDone(recordIndex);
        Log(QStringLiteral("done %1 code=%2 copies=%3 json=%4 message=%5 key=%6")
                .arg(recordIndex)
                .arg(r.code)
                .arg(r.copies)
                .arg(QString::fromStdString(r.json), r.message, r.keyFieldName));
    }
    void OnPrintFinished(int32_t itemCount, int32_t failures, int32_t notLogged) override
    {
        Log(QStringLiteral("finished %1 %2").arg(itemCount).arg(failures) +
            (notLogged > 0 ? QStringLiteral(" unlogged %1").arg(notLogged) : QString()));
    }
    void OnPrintMessage(const QString& text) override { Log(QStringLiteral("message ") + text); }

    std::atomic<int> offThreadCalls{0};
    std::function<void(int32_t recordIndex)> onDone;

private:
    void Log(const QString& line)
    {
        if (QThread::currentThread() != thread()) ++offThreadCalls;
        log_->Add(line);
    }
    std::shared_ptr<JobLog> log_;
};

// A job of items "a", "b", "c", … at print-list rows 2, 5, 8, … with copies 1, 2, 3, …, reporting
// to the window and logging its pauses. The thread passes item texts through unread.
std::unique_ptr<PrintThreadParams> MakeJob(Window& window, const std::shared_ptr<JobLog>& log,
                                           std::unique_ptr<PrintParams> channel, int itemCount)
{
    auto job = std::make_unique<PrintThreadParams>();
    job->bridge = UiBridge(&window);
    job->listener = &window;
    job->channel = std::move(channel);
    job->context = std::make_unique<LoggedContext>(log);
    job->keyFieldName = QStringLiteral("编号");
    std::vector<PrintJobItem> items;
    for (int i = 0; i < itemCount; ++i) items.push_back({2 + 3 * i, 1 + i, std::string(1, char('a' + i)), {}});
    job->SetItems(std::move(items));
    job->sleeper = [log](int32_t ms) { log->Add(QStringLiteral("wait %1").arg(ms)); };
    return job;
}

// Starts the job and runs the GUI thread's events until the log holds lastLine.
bool RunJob(std::unique_ptr<PrintThreadParams> job, const std::shared_ptr<JobLog>& log, const QString& lastLine)
{
    if (!StartPrintThread(std::move(job))) return false;
    size_t seen = 0;
    return PumpUntil([&] { return log->AddedSince(lastLine, seen); });
}

TEST(PrintThread, ReportsEveryStepInOrderWithTheResultOfEachItem)
{
    struct Row {
        const char* name;
        std::optional<int32_t> type;  // no channel when empty
        int items;
        std::vector<int32_t> writeCodes;
        int32_t endCode;
        QStringList expected;
    };
    const QString kOk = QStringLiteral("message= key=编号");
    const Row rows[] = {
        {"one item waits nowhere",
         PrintParams::Lpt,
         1,
         {},
         0,
         {"started 1", "begin 2", "Write a x1", "done 2 code=0 copies=1 json=a " + kOk, "finished 1 0",
          "context deleted after 0 calls", "channel deleted"}},
        {"one failing item",
         PrintParams::Network,
         1,
         {-5},
         0,
         {"started 1", "begin 2", "Write a x1", "done 2 code=-5 copies=0 json= message=failed a key=编号",
          "finished 1 1", "context deleted after 0 calls", "channel deleted"}},
        // A failed item leaves copies and json of the last success; the channel's message reaches
        // the window while the item is written.
        {"three items, the second fails and the third says something",
         PrintParams::Usb,
         3,
         {0, -3, 0},
         0,
         {"started 3", "begin 2", "Write a x1", "done 2 code=0 copies=1 json=a " + kOk, "wait 10", "begin 5",
          "Write b x2", "done 5 code=-3 copies=1 json=a message=failed b key=编号", "wait 10", "begin 8",
          "Write c x3", "message 图片保存失败！", "done 8 code=0 copies=3 json=c " + kOk, "finished 3 1",
          "context deleted after 0 calls", "channel deleted"}},
        {"no items",
         PrintParams::Pdf,
         0,
         {},
         0,
         {"started 0", "finished 0 0", "context deleted after 0 calls", "channel deleted"}},
        {"no channel",
         std::nullopt,
         2,
         {},
         0,
         {"started 2", "begin 2", "done 2 code=-1 copies=0 json= message=打印端口不能为空！ key=编号", "wait 10",
          "begin 5", "done 5 code=-1 copies=0 json= message=打印端口不能为空！ key=编号", "finished 2 2",
          "context deleted after 0 calls"}},
        // Each picture is reported once it is saved.
        {"pictures",
         PrintParams::Image,
         2,
         {-2, 0},
         0,
         {"started 2", "Begin", "begin 2", "Write a x1", "done 2 code=-2 copies=0 json= message=failed a key=编号",
          "begin 5", "Write b x2", "done 5 code=0 copies=2 json=b " + kOk, "End", "finished 2 1",
          "context deleted after 0 calls", "channel deleted"}},
        // A PDF's pages are reported once the file is complete, each with its own result.
        {"a complete PDF",
         PrintParams::Pdf,
         2,
         {0, -1},
         0,
         {"started 2", "Begin", "begin 2", "Write a x1", "begin 5", "Write b x2", "End",
          "done 2 code=0 copies=1 json=a " + kOk, "done 5 code=-1 copies=1 json=a message=failed b key=编号",
          "finished 2 1", "context deleted after 0 calls", "channel deleted"}},
        // Pages already written are lost with the file: the user is told and no item counts.
        {"a PDF that cannot be completed",
         PrintParams::Pdf,
         2,
         {0, -1},
         -1,
         {"started 2", "Begin", "begin 2", "Write a x1", "begin 5", "Write b x2", "End", "message 生成PDF失败！",
          "done 2 code=-1 copies=1 json=a message=生成PDF失败！ key=编号",
          "done 5 code=-1 copies=1 json=a message=failed b key=编号", "finished 2 2", "context deleted after 0 calls",
          "channel deleted"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto log = std::make_shared<JobLog>();
        Window window(log);
        std::unique_ptr<PrintParams> channel;
        if (row.type) {
            auto scripted = std::make_unique<ScriptedChannel>(*row.type, log);
            scripted->writeCodes = row.writeCodes;
            scripted->endCode = row.endCode;
            scripted->sayWhileWriting = QStringLiteral("c");
            channel = std::move(scripted);
        }
        auto job = MakeJob(window, log, std::move(channel), row.items);
        job->intervalMs = PrintThreadParams::IntervalFromSeconds(0);
        ASSERT_TRUE(RunJob(std::move(job), log, row.expected.last()));
        EXPECT_EQ(log->Text(), JobLog::Joined(row.expected));
        EXPECT_EQ(window.offThreadCalls, 0);
    }
}

// A job that does not wait for its item reports prints every item while the GUI thread is busy
// elsewhere, from its start on; the reports then reach the window in order, each with its own
// item's result, and before the job's end.
TEST(PrintThread, ItemReportsQueuedWhileTheJobGoesOn)
{
    for (const int32_t type : {PrintParams::Lpt, PrintParams::Image}) {
        SCOPED_TRACE(type);
        auto log = std::make_shared<JobLog>();
        Window window(log);
        auto channel = std::make_unique<ScriptedChannel>(type, log);
        channel->writeCodes = {0, -3, 0};
        auto job = MakeJob(window, log, std::move(channel), 3);
        job->sleeper = [](int32_t) {};
        job->awaitItemReports = false;
        ASSERT_TRUE(StartPrintThread(std::move(job)));
        // No event is handled here, not even the start's report, yet the job writes every item.
        for (int waited = 0; waited < 10000 && !log->Lines().contains("Write c x3"); ++waited) QThread::msleep(1);
        EXPECT_EQ(log->TextOf({"Write"}), JobLog::Joined({"Write a x1", "Write b x2", "Write c x3"}));
        EXPECT_FALSE(log->Lines().contains("started 3"));
        ASSERT_TRUE(PumpUntil([&] { return log->Lines().contains("channel deleted"); }));
        EXPECT_EQ(log->TextOf({"started", "begin", "done", "finished"}),
                  JobLog::Joined({"started 3", "begin 2", "done 2 code=0 copies=1 json=a message= key=编号", "begin 5",
                                  "done 5 code=-3 copies=1 json=a message=failed b key=编号", "begin 8",
                                  "done 8 code=0 copies=3 json=c message= key=编号", "finished 3 1"}));
        EXPECT_EQ(window.offThreadCalls, 0);
    }
}

// Direct channels pause the window's interval between two items and never before the first; file
// channels never pause, whatever the interval.
TEST(PrintThread, PausesOnlyBetweenItemsOfDirectChannels)
{
    struct Row {
        int32_t type;
        int32_t seconds;
        QStringList expected;
    };
    const Row rows[] = {
        {PrintParams::Lpt, 0, {"begin 2", "wait 10", "begin 5", "wait 10", "begin 8"}},
        {PrintParams::Com, 3, {"begin 2", "wait 3000", "begin 5", "wait 3000", "begin 8"}},
        {PrintParams::Printer, -1, {"begin 2", "wait 10", "begin 5", "wait 10", "begin 8"}},
        {PrintParams::Network, std::numeric_limits<int32_t>::max(),
         {"begin 2", "wait 2147483647", "begin 5", "wait 2147483647", "begin 8"}},
        {PrintParams::Pdf, 3, {"Begin", "begin 2", "begin 5", "begin 8", "End"}},
        {PrintParams::Image, 0, {"Begin", "begin 2", "begin 5", "begin 8", "End"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("type %1, %2 s").arg(row.type).arg(row.seconds).toStdString());
        auto log = std::make_shared<JobLog>();
        Window window(log);
        auto job = MakeJob(window, log, std::make_unique<ScriptedChannel>(row.type, log), 3);
        job->intervalMs = PrintThreadParams::IntervalFromSeconds(row.seconds);
        ASSERT_TRUE(RunJob(std::move(job), log, "channel deleted"));
        EXPECT_EQ(log->TextOf({"wait", "begin", "Begin", "End"}), JobLog::Joined(row.expected));
    }
}

// A file output that cannot be opened prints nothing; the user is told on the GUI thread and every
// item fails with the same message, so the job does not count as printed.
TEST(PrintThread, AFileOutputThatCannotBeginFailsEveryItem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row {
        const char* name;
        std::function<std::unique_ptr<PrintParams>()> channel;
        QString message;
    };
    const Row rows[] = {
        {"PDF into a missing folder",
         [&] {
             auto pdf = std::make_unique<ParamFile>();
             pdf->target = dir.filePath(QStringLiteral("missing"));
             return pdf;
         },
         QStringLiteral("创建PDF失败！")},
        {"pictures of an unknown kind",
         [&] {
             auto image = std::make_unique<ParamImage>();
             image->target = dir.path();
             image->saveType = 5;
             return image;
         },
         QStringLiteral("输出参数不正确！")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto log = std::make_shared<JobLog>();
        Window window(log);
        ASSERT_TRUE(RunJob(MakeJob(window, log, row.channel(), 3), log, "context deleted after 0 calls"));
        const QString failed = QStringLiteral(" code=-1 copies=0 json= message=%1 key=编号").arg(row.message);
        EXPECT_EQ(log->Text(), JobLog::Joined({"started 3", "message " + row.message, "done 2" + failed, "done 5" + failed,
                                             "done 8" + failed, "finished 3 3", "context deleted after 0 calls"}));
        EXPECT_EQ(window.offThreadCalls, 0);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// What the log file holds right now: rows and claims, as "rows A,B claims C".
QString LogState(const QString& path)
{
    sqlite3* db = nullptr;
    QString state;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* table : {"b_LogDetail", "b_KeyClaim"}) {
            const std::string sql =
                std::string("select group_concat(FKey) from (select FKey from ") + table + " order by FKey)";
            sqlite3_stmt* stmt = nullptr;
            QString keys = "?";
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                keys = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            state += QString(state.isEmpty() ? "rows " : " claims ") + keys;
        }
    }
    sqlite3_close(db);
    return state;
}

// Each item is settled in the log before the window hears of it: a printed item's row is there
// and its keyword claim gone, a failed item's claim is dropped. A PDF's rows come only with the
// published file, and never when it cannot be completed.
TEST(PrintThread, EveryItemIsLoggedAsSoonAsItsOutputExists)
{
    struct Row {
        const char* name;
        int32_t type;
        int32_t endCode;
        QStringList expected;
    };
    const Row rows[] = {
        {"printer", PrintParams::Lpt, 0,
         {"Write A", "rows  claims A,B,C", "done A", "rows A claims B,C", "Write B", "rows A claims B,C", "done B",
          "rows A claims C", "Write C", "rows A claims C", "done C", "rows A,C claims "}},
        {"pictures", PrintParams::Image, 0,
         {"Write A", "rows  claims A,B,C", "done A", "rows A claims B,C", "Write B", "rows A claims B,C", "done B",
          "rows A claims C", "Write C", "rows A claims C", "done C", "rows A,C claims "}},
        {"PDF", PrintParams::Pdf, 0,
         {"Write A", "rows  claims A,B,C", "Write B", "rows  claims A,B,C", "Write C", "rows  claims A,C", "done A",
          "rows A,C claims ", "done B", "rows A,C claims ", "done C", "rows A,C claims "}},
        {"PDF not completed", PrintParams::Pdf, -1,
         {"Write A", "rows  claims A,B,C", "Write B", "rows  claims A,B,C", "Write C", "rows  claims A,C", "done A",
          "rows  claims ", "done B", "rows  claims ", "done C", "rows  claims "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.db");
        auto log = std::make_shared<JobLog>();
        Window window(log);
        auto channel = std::make_unique<ScriptedChannel>(row.type, log);
        channel->writeCodes = {0, -1, 0};
        channel->endCode = row.endCode;
        QStringList states;
        std::mutex statesMutex;
        const auto note = [&](const QString& what) {
            std::lock_guard lock(statesMutex);
            states << what << LogState(path);
        };
        // Items are {"k": "A"} and on, at print-list rows 0, 1, 2.
        channel->onWrite = [&](std::string_view data) { note("Write " + Text(data.substr(7, 1))); };
        window.onDone = [&](int32_t index) { note("done " + QString(QChar('A' + index))); };
        auto job = MakeJob(window, log, std::move(channel), 0);
        job->keyFieldName = "k";
        job->log = std::make_unique<JobPrintLog>(SQLiteHelper::GetInstance(path), "k");
        std::vector<Json::Value> records;
        for (const char* key : {"A", "B", "C"}) {
            Json::Value record;
            record["k"] = key;
            records.push_back(record);
        }
        const auto checks = job->log->CheckKeywords({&records[0], &records[1], &records[2]}, true, true);
        std::vector<PrintJobItem> items;
        for (int i = 0; i < 3; ++i)
            items.push_back({i, 1, "{\"k\": \"" + std::string(1, char('A' + i)) + "\"}", checks[i].claims});
        job->SetItems(std::move(items));
        ASSERT_TRUE(RunJob(std::move(job), log, "channel deleted"));
        EXPECT_EQ(states, row.expected);
    }
}

// The window goes while the job runs: between two reports, or while the job waits for a report to
// be handled. Nothing hangs, no report reaches the window afterwards, and the job still prints
// every item and deletes itself.
TEST(PrintThread, AListenerThatGoesWhileTheJobRunsIsLeftAlone)
{
    enum class Gone { DeletedBetweenReports, DeletedWhileAReportWaits, InvalidatedWhileAReportWaits };
    for (Gone gone : {Gone::DeletedBetweenReports, Gone::DeletedWhileAReportWaits, Gone::InvalidatedWhileAReportWaits}) {
        SCOPED_TRACE(int(gone));
        auto log = std::make_shared<JobLog>();
        auto window = std::make_unique<Window>(log);
        auto job = MakeJob(*window, log, std::make_unique<ScriptedChannel>(PrintParams::Lpt, log), 3);
        const UiBridge bridge = job->bridge;
        auto paused = std::make_shared<std::atomic<bool>>(false);
        auto resume = std::make_shared<std::atomic<bool>>(false);
        // The first pause holds the job until the test lets it go on.
        job->sleeper = [paused, resume](int32_t) {
            if (paused->exchange(true)) return;
            while (!*resume) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        ASSERT_TRUE(StartPrintThread(std::move(job)));
        ASSERT_TRUE(PumpUntil([&] { return paused->load(); }));
        // The GUI thread handles no event from here until the window is gone.
        if (gone != Gone::DeletedBetweenReports) {
            *resume = true;
            QThread::msleep(20);  // the next report is queued by now
        }
        if (gone == Gone::InvalidatedWhileAReportWaits)
            bridge.invalidate();
        else
            window.reset();
        *resume = true;
        ASSERT_TRUE(PumpUntil([&] { return log->Lines().contains("channel deleted"); }));
        EXPECT_EQ(log->TextOf({"started", "begin", "done", "finished", "message"}),
                  JobLog::Joined({"started 3", "begin 2", "done 2 code=0 copies=1 json=a message= key=编号"}));
        EXPECT_EQ(log->TextOf({"Write"}), JobLog::Joined({"Write a x1", "Write b x2", "Write c x3"}));
        QCoreApplication::processEvents();
        if (window) {
            EXPECT_EQ(window->offThreadCalls, 0);
        }
    }
}

// Its owner stops a job (the program quits): the item in flight is finished and reported, the pause
// before the next one ends at once, no further item is taken, and the job marks its end only once
// it has freed everything of its own.
TEST(PrintThread, AStoppedJobEndsAtTheNextItemBoundary)
{
    auto log = std::make_shared<JobLog>();
    Window window(log);
    auto job = MakeJob(window, log, std::make_unique<ScriptedChannel>(PrintParams::Lpt, log), 3);
    const std::shared_ptr<PrintJobControl> control = job->control;
    job->intervalMs = PrintThreadParams::IntervalFromSeconds(30);
    job->sleeper = [control](int32_t ms) { control->Pause(ms); };
    window.onDone = [&](int32_t) { control->RequestStop(); };
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunJob(std::move(job), log, "finished 1 0"));
    EXPECT_TRUE(control->WaitForEnd(5000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(
        log->TextOf({"Write", "begin", "finished", "context", "channel"}),
        JobLog::Joined({"begin 2", "Write a x1", "finished 1 0", "context deleted after 0 calls", "channel deleted"}));
}

// Thousands of items stream through one after another while the GUI thread stays free for its own
// events: a timer there keeps ticking, and every item is reported once, in order.
TEST(PrintThread, ThousandsOfItemsStreamWithoutHoldingUpTheGuiThread)
{
    constexpr int kItems = 5000;
    auto log = std::make_shared<JobLog>();
    Window window(log);
    auto job = MakeJob(window, log, std::make_unique<ScriptedChannel>(PrintParams::Image, log), 0);
    std::vector<PrintJobItem> items;
    for (int i = 0; i < kItems; ++i) items.push_back({i, 1, std::to_string(i), {}});
    job->SetItems(std::move(items));

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    ticker.start(5);
    ASSERT_TRUE(RunJob(std::move(job), log, "channel deleted"));
    const qint64 elapsed = clock.elapsed();
    ticker.stop();

    QStringList expected;
    for (int i = 0; i < kItems; ++i) expected << QStringLiteral("done %1 code=0 copies=1 json=%1 message= key=编号").arg(i);
    EXPECT_EQ(log->Only({"done"}), expected);
    EXPECT_EQ(log->Only({"finished"}), QStringList{QStringLiteral("finished %1 0").arg(kItems)});
    EXPECT_EQ(window.offThreadCalls, 0);
    EXPECT_LT(elapsed, 10000);
    EXPECT_LT(longestGap, 500);
    std::printf("%d items in %lld ms, longest gap between GUI timer ticks %lld ms\n", kItems,
                static_cast<long long>(elapsed), static_cast<long long>(longestGap));
}

// A channel that draws apart: drawing an item takes longer the earlier the item, so that workers
// finish out of order; adding it appends its text to the output. "bad" fails while drawn.
class SlowFirstChannel : public PrintParams {
public:
    explicit SlowFirstChannel(std::shared_ptr<JobLog> log) : PrintParams(Image), log_(std::move(log)) {}
    ~SlowFirstChannel() override { log_->Add(QStringLiteral("channel deleted")); }

    bool RendersApart() const override { return true; }
    int32_t RenderItem(ChannelContext& context, std::string_view data, int32_t, RenderedPage& page) const override
    {
        const int index = std::atoi(std::string(data).c_str());
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (index % 8 == 0 ? 8 : 0)));
        page.bytes.assign(data.begin(), data.end());
        page.code = data == "bad" ? -1 : 0;
        if (page.code != 0) static_cast<LoggedContext&>(context).message = QStringLiteral("failed ") + Text(data);
        return page.code;
    }
    int32_t AddItem(ChannelContext&, RenderedPage& page) override
    {
        if (page.code == 0) log_->Add("Add " + Text(std::string_view(reinterpret_cast<const char*>(page.bytes.data()), page.bytes.size())));
        return page.code;
    }

private:
    std::shared_ptr<JobLog> log_;
};

// Page workers draw ahead of the item being added, never more than two items each, and the items
// are added, logged and reported strictly in order; a failure while drawing fails that item alone
// with its context's message.
TEST(PrintThread, PageWorkersDrawAheadButItemsStayInOrder)
{
    constexpr int kItems = 200;
    constexpr int kWorkers = 4;
    auto log = std::make_shared<JobLog>();
    Window window(log);
    auto job = MakeJob(window, log, std::make_unique<SlowFirstChannel>(log), 0);
    std::atomic<int> made{0};
    job->newContext = [&]() -> std::unique_ptr<ChannelContext> {
        ++made;
        return std::make_unique<LoggedContext>(log);
    };
    job->pageWorkers = kWorkers;
    // The source notes how far it ran ahead of the items added.
    std::atomic<int> given{0};
    std::atomic<int> mostAhead{0};
    job->itemCount = kItems;
    job->nextItem = [&](PrintJobItem& item) {
        if (given == kItems) return false;
        const int added = static_cast<int>(log->Only({"Add"}).size());
        mostAhead = std::max<int>(mostAhead, given - added);
        item = {given, 1, given == 57 ? "bad" : std::to_string(given.load()), {}};
        ++given;
        return true;
    };
    ASSERT_TRUE(RunJob(std::move(job), log, "channel deleted"));

    QStringList expected;
    for (int i = 0; i < kItems; ++i) {
        expected << QStringLiteral("begin %1").arg(i);
        if (i != 57) expected << QStringLiteral("Add %1").arg(i);
        expected << (i == 57 ? QStringLiteral("done 57 code=-1 copies=1 json=56 message=failed bad key=编号")
                             : QStringLiteral("done %1 code=0 copies=1 json=%1 message= key=编号").arg(i));
    }
    EXPECT_EQ(log->Only({"begin", "Add", "done"}), expected);
    EXPECT_EQ(log->Only({"finished"}), QStringList{QStringLiteral("finished %1 1").arg(kItems)});
    EXPECT_EQ(made, kWorkers - 1);
    EXPECT_EQ(log->Only({"context deleted"}).size(), kWorkers);
    EXPECT_GT(mostAhead, 1);
    EXPECT_LE(mostAhead, 2 * kWorkers);
    EXPECT_EQ(window.offThreadCalls, 0);
}

// A file job drawn on page workers writes the very files that one worker writes, page for page in
// record order, and reports the same: a record that cannot be drawn fails alone, with its message.
TEST(PrintThread, FilesDrawnOnPageWorkersAreTheFilesOfOneWorker)
{
    const std::vector<uint8_t> label = BoundLabel();
    const auto loaded = [&label]() -> std::unique_ptr<ChannelContext> {
        auto context = std::make_unique<JobPrintContext>();
        if (context->Vrl().LoadLabelBytes(label.data(), label.size(), 0, 0) != 0) return nullptr;
        return context;
    };
    std::vector<PrintJobItem> items;
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(7000 + i);
        items.push_back({i, 1,
                         i == 9 ? "{" : R"({"sku":"SKU-)" + n + R"(","url":"https://example.com/p/)" + n +
                                            R"(","name":"Widget )" + n + "\"}",
                         {}});
    }
    const QDateTime jobTime(QDate(2024, 3, 5), QTime(8, 9, 10));
    struct Row {
        const char* name;
        std::function<std::unique_ptr<FileChannelParams>()> channel;
        int files;
    };
    const Row rows[] = {
        {"PDF", [] { return std::make_unique<ParamFile>(); }, 1},
        {"transparent PNG pictures",
         [] {
             auto image = std::make_unique<ParamImage>();
             image->saveType = 1;
             return image;
         },
         23},
    };
    // The job's files by name, and its reports.
    using Files = std::map<QString, QByteArray>;
    const auto run = [&](const Row& row, int32_t workers, QStringList& reports) {
        QTemporaryDir dir;
        auto log = std::make_shared<JobLog>();
        Window window(log);
        std::unique_ptr<FileChannelParams> channel = row.channel();
        channel->target = dir.path();
        channel->SetClock([&] { return jobTime; });
        auto job = MakeJob(window, log, std::move(channel), 0);
        job->context = loaded();
        job->newContext = loaded;
        job->pageWorkers = workers;
        job->SetItems(items);
        EXPECT_TRUE(RunJob(std::move(job), log, QStringLiteral("finished 24 1")));
        reports = log->Only({"begin", "done", "message", "finished"});
        Files files;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files[name] = file.readAll();
        }
        return files;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList oneReports, fourReports;
        const Files one = run(row, 1, oneReports);
        const Files four = run(row, 4, fourReports);
        EXPECT_EQ(oneReports.filter("code=-1"), QStringList{"done 9 code=-1 copies=1 json=" +
                                                             QString::fromStdString(items[8].json) +
                                                             " message=JSON格式不正确 key=编号"});
        EXPECT_EQ(fourReports, oneReports);
        ASSERT_EQ(one.size(), static_cast<size_t>(row.files));
        EXPECT_EQ(four.size(), one.size());
        for (const auto& [name, bytes] : one) {
            ASSERT_TRUE(four.count(name)) << name.toStdString();
            EXPECT_TRUE(four.at(name) == bytes) << name.toStdString() << " differs";
        }
        if (row.files == 1 && qdktest::HaveOracle("qpdf")) {
            QTemporaryDir dir;
            QFile file(dir.filePath("four.pdf"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(four.begin()->second);
            file.close();
            const auto pages = qdktest::RunCommand("qpdf", {"--show-npages", file.fileName()});
            EXPECT_EQ(QString::fromStdString(pages.out).trimmed(), "23");
        }
    }
}

// A network channel that says when the job deletes it: the job's last step on its thread.
class ToldNetworkChannel : public ParamNetwork {
public:
    explicit ToldNetworkChannel(std::shared_ptr<JobLog> log) : log_(std::move(log)) {}
    ~ToldNetworkChannel() override { log_->Add(QStringLiteral("channel deleted")); }

private:
    std::shared_ptr<JobLog> log_;
};

// The print data of each network job a printer took, without its 8-byte request header.
std::vector<std::string> JobData(const previewtest::FakeNetworkPrinter& printer)
{
    std::vector<std::string> jobs;
    for (const std::string& request : printer.Requests()) jobs.push_back(request.substr(std::min<size_t>(request.size(), 8)));
    return jobs;
}

// A network job encoded on page workers sends the very streams that one worker sends, in record
// order with the pause between two, and reports the same: a record that cannot be encoded fails
// alone with its message; a printer that is gone fails every item as it does with one worker.
// The labels: a raster one, and ZPL with text graphics kept from one record to the next.
TEST(PrintThread, NetworkJobsEncodedOnPageWorkersSendTheStreamsOfOneWorker)
{
    PaperRecord raster = enginetest::Paper254(4000, 2500);
    raster.language = "ESC";
    PaperRecord zpl = enginetest::Paper254(5000, 3000);
    zpl.language = "ZPLII";
    BarcodeRecord code;
    code.x = 200, code.y = 1200, code.moduleWidth = 2, code.barHeight = 800;
    code.typeName = "Code 128";
    code.dataSource = "batch";
    std::vector<TextRecord> texts = {enginetest::TextAt(200, 200, "固定 Fixed"),
                                     enginetest::TextAt(200, 700, "", "name"),
                                     enginetest::TextAt(2600, 200, "", "batch")};
    for (TextRecord& text : texts) SetFaceName(text.font, QStringLiteral("Arial"));
    const struct {
        const char* name;
        std::vector<uint8_t> label;
        const char* sign;  // in every stream sent
    } labels[] = {
        {"ESC/POS raster", enginetest::LabelBytes(raster, {PackRecord(texts[1]), PackRecord(code)}), "\x1Dv0"},
        {"ZPL text graphics",
         enginetest::LabelBytes(zpl, {PackRecord(texts[0]), PackRecord(texts[1]), PackRecord(texts[2])}), "~DGR:"},
    };
    // Names change with every record, batches every fourth; record 5 is no JSON.
    std::vector<PrintJobItem> items;
    for (int i = 0; i < 14; ++i) {
        const std::string record =
            R"({"name":"品名 )" + std::to_string(i) + R"(","batch":"B)" + std::to_string(i / 4) + "\"}";
        items.push_back({i, 1 + i % 2, i == 5 ? "{" : record, {}});
    }
    struct Run {
        QStringList reports;
        std::vector<std::string> jobs;
        int contextsMade = 0;
    };
    const auto run = [&](const std::vector<uint8_t>& label, int32_t workers, bool printerThere) {
        int made = -1;  // the job's own
        const auto loaded = [&label, &made]() -> std::unique_ptr<ChannelContext> {
            ++made;
            PortSettings settings;
            settings.connectMs = settings.sendMs = settings.receiveMs = 2000;
            auto context = std::make_unique<JobPrintContext>(settings);
            if (context->Vrl().LoadLabelBytes(label.data(), label.size(), 0, 0) != 0) return nullptr;
            return context;
        };
        std::optional<previewtest::FakeNetworkPrinter> printer;
        if (printerThere) printer.emplace();
        auto log = std::make_shared<JobLog>();
        Window window(log);
        auto channel = std::make_unique<ToldNetworkChannel>(log);
        channel->target = QStringLiteral("127.0.0.1");
        channel->port = printer ? printer->Port() : qdktest::UnusedTcpPort();
        auto job = MakeJob(window, log, std::move(channel), 0);
        job->context = loaded();
        job->newContext = loaded;
        job->pageWorkers = workers;
        job->SetItems(items);
        // Waits for the job's thread to let go of the job, not only for its last report.
        EXPECT_TRUE(RunJob(std::move(job), log, "channel deleted"));
        EXPECT_EQ(log->Only({"finished"}), QStringList{QStringLiteral("finished 14 %1").arg(printerThere ? 1 : 14)});
        return Run{log->Only({"wait", "begin", "done", "message", "finished"}),
                   printer ? JobData(*printer) : std::vector<std::string>(), made};
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.name);
        const Run one = run(label.label, 1, true);
        const Run four = run(label.label, 4, true);
        EXPECT_EQ(one.reports.filter("code=-"), QStringList{"done 5 code=-3 copies=1 json=" +
                                                            QString::fromStdString(items[4].json) +
                                                            " message=JSON格式不正确 key=编号"});
        EXPECT_EQ(one.reports.filter("wait").size(), 13);
        EXPECT_EQ(four.reports, one.reports);
        EXPECT_EQ(one.contextsMade, 0);
        EXPECT_EQ(four.contextsMade, 4) << "every worker encodes with a context of its own";
        ASSERT_EQ(one.jobs.size(), 13u);
        for (const std::string& stream : one.jobs) EXPECT_NE(stream.find(label.sign), std::string::npos);
        EXPECT_NE(one.jobs[0], one.jobs[1]);
        EXPECT_TRUE(four.jobs == one.jobs) << "the streams differ";
    }
    QElapsedTimer clock;
    clock.start();
    const Run gone = run(labels[0].label, 4, false);
    EXPECT_EQ(gone.reports, run(labels[0].label, 1, false).reports);
    EXPECT_EQ(gone.reports.filter("message=无法连接目标打印机！").size(), 13);
    EXPECT_LT(clock.elapsed(), 10000);
}

}  // namespace

}  // namespace print_thread_test
