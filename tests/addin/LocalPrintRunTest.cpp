// The local preview's print run: the target the ini names, copies, keyword checks, the print log,
// the summary and its JSON result, file and port targets on real devices, and a quit met while
// the run waits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <stdlib.h>

#include "addin/local/LocalPreviewEvents.h"
#include "addin/local/UILocalPreview.h"
#include "data/DBFlowHelper.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/engine/PortOutput.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/PrintListItem.h"
#include "printing/jobs/dialogs/CPrintSetting.h"
#include "printing/jobs/dialogs/CPrintSettingFile.h"
#include "printing/jobs/dialogs/PreviewControls.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "tests/printing/jobs/PrintListLabels.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"

namespace local_print_run_test {

using namespace morvak;
using printlisttest::Bound;
using printlisttest::LabelBuilder;
using previewui::SetChecked;

namespace {

// Converts a UTF-8 literal, so the Chinese status and message texts compare as QString.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// What a writer was handed: its kind and target arguments, the copies and the record text.
struct WriterCall {
    // The target as the writer formats it; with kComIni this is "COM P1 9600 8 0 0", and tests
    // compare it whole.
    std::string what;
    // The count handed to the writer: in the copies test, the record's own 2 times 3 from the
    // copies box arrives here as 6.
    int32_t copies = 0;
    // The record text as sent, compared with the item's value written out by JsonStyledWriter.
    std::string data;
};

// A print context whose writers record their calls; the calls numbered in failing fail with
// failingCode.
class RecordingPrintContext : public JobPrintContext {
public:
    // calls is held by reference, so every context the factory makes appends to the fixture's one
    // vector. failing is copied when the context is made, which happens during the run, so tests
    // set it before Print.
    RecordingPrintContext(std::vector<WriterCall>& calls, std::vector<size_t> failing, int32_t failingCode = -1)
        : calls_(calls), failing_(std::move(failing)), failingCode_(failingCode)
    {
    }

    // Each writer override ignores its first two arguments and only folds the target into a string
    // before Record; no device is opened.
    int32_t PrintToLpt(int32_t, bool, std::string_view data, int32_t count, const QString& device) override
    {
        return Record("LPT " + device.toStdString(), data, count);
    }
    int32_t PrintToCom(int32_t, bool, std::string_view data, int32_t count, const QString& port, int32_t rate,
                       uint8_t byteSize, uint8_t parity, uint8_t stopBits) override
    {
        // Serial parameters go through to_string, so a uint8_t byteSize of 8 shows as "8" and not
        // as a raw character.
        return Record("COM " + port.toStdString() + " " + std::to_string(rate) + " " + std::to_string(byteSize) +
                          " " + std::to_string(parity) + " " + std::to_string(stopBits),
                      data, count);
    }
    int32_t PrintToNetwork(int32_t, bool, std::string_view data, int32_t count, const QString& address,
                           uint16_t port) override
    {
        return Record("NETWORK " + address.toStdString() + ":" + std::to_string(port), data, count);
    }
    int32_t PrintToUsb(int32_t, bool, std::string_view data, int32_t count, const QString& path) override
    {
        return Record("USB " + path.toStdString(), data, count);
    }
    // The PrintParams are not recorded, only the printer name and the three flags; the row with
    // LangSet=1 and SingleColor=1 expects "1 0 1", with autoAdaptive left at 0.
    int32_t PrintToPrinter(const PrintParams&, int32_t, bool, std::string_view data, int32_t count,
                           const QString& printer, int32_t langSet, int32_t autoAdaptive, int32_t singleColor) override
    {
        return Record("LOCAL " + printer.toStdString() + " " + std::to_string(langSet) + " " +
                          std::to_string(autoAdaptive) + " " + std::to_string(singleColor),
                      data, count);
    }
    // Gives the message of the latest Record, which the run shows as the text of a failed item, as
    // item 1 in ResultListsEveryItemAndTheHostIsTold shows.
    QString LastMessage() const override { return message_; }

private:
    int32_t Record(std::string what, std::string_view data, int32_t count)
    {
        // The call is stored before the failure check, so failed writes also appear in calls.
        calls_.push_back({std::move(what), count, std::string(data)});
        // Positions are 1-based in the shared vector after the push: failing = {2} fails the
        // second write since the last calls.clear(), whichever context makes it.
        const bool fails = std::find(failing_.begin(), failing_.end(), calls_.size()) != failing_.end();
        message_ = fails ? U("写入失败") : U("打印成功！");
        // Success returns 0; a failure returns failingCode, -1 unless a test sets another such as
        // kNetNoReply.
        return fails ? failingCode_ : 0;
    }

    std::vector<WriterCall>& calls_;
    std::vector<size_t> failing_;
    int32_t failingCode_;
    QString message_;
};

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    // The filter is installed on the target at construction; count only rises when an event is
    // actually dispatched to it.
    EventCounter(QObject* target, QEvent::Type type) : type_(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) ++count;
        // Returning false lets the event go on, so counting does not change what the host
        // receives.
        return false;
    }

private:
    QEvent::Type type_;
};

// One text field bound to "name" and no keyword or serial-number field, so runs with it skip
// keyword checks and log an empty key.
std::vector<uint8_t> NameLabel()
{
    LabelBuilder label;
    label.Text(Bound("name"));
    return label.Bytes();
}

// The add-in's files in a scratch folder (ini <folder>/QDKProAddin.so.ini, logs in
// <folder>/Files/Logs) and a data root of its own. Writers record unless a test asks for the
// real ones; the interval is 0.
class LocalPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QDK_HOME points at the scratch folder so the add-in's and the designer's settings are
        // read and written there; TearDown puts the old value back.
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", dir.path().toUtf8());
        // Files must exist up front: logs are expected under Files/Logs, and several tests spoil
        // or inspect that folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath("Files"));
        host.resize(900, 600);
        ASSERT_TRUE(preview.CreateLocalUI(&host));
        // Enabled at the start so tests can see it enabled again after a run, or still disabled
        // after a quit.
        preview.root->SetEnabled(true);
        // iniPath and logsFolder, which the tests use, are taken from this add-in path.
        preview.SetFolders(dir.filePath("QDKProAddin.so"));
        preview.intervalBox->value = 0;
        RecordWriters(true);
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    void WriteIni(const std::string& text)
    {
        // Truncate replaces the whole ini each time, so a table row never inherits keys from the
        // row before it.
        QFile file(preview.iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    // Label and print data in the preview.
    void Load(const std::vector<uint8_t>& label, const std::string& json)
    {
        // Both loads must return 0. Loading again replaces the list, which is how the loops start
        // each row with fresh item statuses.
        ASSERT_EQ(preview.LoadLabelBytes(U("/labels/a.vrl"), label.data(), label.size(), true), 0);
        ASSERT_EQ(preview.LoadPrintData(json.data(), int32_t(json.size()), true), 0);
    }
    // Uses the same click handler as the button, so the run starts as it would from the window.
    void Print() { preview.OnClick(preview.printButton); }
    // Recording writers, or the real ones the run makes itself.
    void RecordWriters(bool on)
    {
        // Cleared first, so RecordWriters(false) leaves no factory and the run builds its own real
        // contexts.
        preview.printContexts = nullptr;
        // The factory reads calls, failing and failingCode when the run asks for a context, so
        // values set after SetUp still apply.
        if (on)
            preview.printContexts = [this] { return std::make_unique<RecordingPrintContext>(calls, failing, failingCode); };
    }
    // GetStatusText hands back UTF-16; it is converted here to compare with UTF-8 literals.
    std::string Status() { return QString::fromUtf16(preview.GetStatusText()).toStdString(); }
    std::string Whats() const
    {
        std::string out;
        // Joins targets with '|'. No calls give "", which the table rows use for runs that write
        // nothing.
        for (const WriterCall& call : calls) out += (out.empty() ? "" : "|") + call.what;
        return out;
    }
    // "FKey|FAmount" of each log row, as sqlite3 prints them.
    std::string LogRows()
    {
        // One log database per label id, at <logsFolder>/<label id>.db.
        const QString db = preview.logsFolder + "/" + preview.printList->LabelId() + ".db";
        // A missing log gives a marker instead of empty output, so a check expecting rows cannot
        // pass by accident.
        if (!QFile::exists(db)) return "<no log>";
        // sqlite3 prints each row as FKey|FAmount with a newline, so key A with amount 1 reads
        // "A|1" and then a line break.
        return qdktest::RunCommand("sqlite3", {db, "select FKey, FAmount from b_LogDetail order by FID"}).out;
    }
    std::string ItemText(int index) { return preview.printList->Item(index).statusText.toStdString(); }
    int32_t ItemStatus(int index) { return preview.printList->Item(index).status; }

    // Declared before host and preview, so the folder is made first and removed last, after the
    // preview is destroyed.
    QTemporaryDir dir;
    QWidget host;
    UILocalPreview preview{7};
    // Shared with every RecordingPrintContext the factory makes; tests clear it between runs so
    // positions in failing start again at 1.
    std::vector<WriterCall> calls;
    std::vector<size_t> failing;
    int32_t failingCode = -1;

private:
    QByteArray savedHome_;
};

// PrintPortType is empty, so the kind comes from section P1; with no Rate or other keys, the
// writer gets 9600 8 0 0.
const char kComIni[] = "[DEFAULT]\nPrintPort=P1\nPrintPortType=\n[P1]\nType=COM\n";

}  // namespace

TEST_F(LocalPrint, CopiesReachTheWriterAndTheLogKeepsTheOption)
{
    // Log rows are read with the sqlite3 tool, so the test is skipped where it is absent.
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    WriteIni(kComIni);
    // The record carries its own copy count of 2.
    Load(NameLabel(), R"([{"name":"a","$打印份数$":2}])");
    // With 3 in the copies box the writer receives 2 × 3 = 6, while the log row keeps 3, the
    // option alone.
    preview.copiesBox->value = 3;
    // AutoClose off keeps the window open; the ini check below expects it written as 0.
    SetChecked(preview.autoCloseBox, false);
    Print();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "COM P1 9600 8 0 0");
    EXPECT_EQ(calls[0].copies, 6);
    EXPECT_EQ(calls[0].data, JsonStyledWriter::Write(preview.printList->Item(0).value));
    // The key is empty because the label has no keyword field; amount 3 is the copies box value.
    EXPECT_EQ(LogRows(), "|3\n");
    EXPECT_EQ(ItemStatus(0), PrintListItem::kPrinted);
    EXPECT_EQ(Status(), "打印完成！总计：1 成功：1 失败：0");
    // When the run ends, the root is enabled again and the preview no longer reports a running
    // print.
    EXPECT_TRUE(preview.root->enabled);
    EXPECT_FALSE(preview.IsPrintRunning());

    // The run's options are what the next window reads.
    const QStringList read{"-c", "import configparser,sys; c=configparser.ConfigParser(); c.read(sys.argv[1]); "
                                 "d=c['DEFAULT']; print(d['PrintInterval'], d['AutoClose'], d['PrintDefaultValue'], "
                                 "d['UniqueKey'])",
                           preview.iniPath};
    // Python's configparser reads the DEFAULT keys the run wrote (interval, AutoClose,
    // PrintDefaultValue, UniqueKey) and prints them space-separated, all 0 here.
    EXPECT_EQ(qdktest::RunCommand("/usr/bin/python3", read).out, "0 0 0 0\n");

    // A second run prints nothing: the item is printed already and stays counted.
    Print();
    // calls stays at one and the summary is unchanged: the printed item still counts as a success
    // without a write.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Status(), "打印完成！总计：1 成功：1 失败：0");
}

TEST_F(LocalPrint, PrintedItemsAreSkippedAndCounted)
{
    WriteIni(kComIni);
    Load(NameLabel(), R"([{"name":"a"},{"name":"b"},{"name":"c"}])");
    // All three are marked printed before the run, so none reaches a writer, yet each counts in
    // the total and in the successes.
    for (int i = 0; i < 3; ++i) preview.printList->SetRecordStatus(i, PrintListItem::kPrinted);
    Print();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Status(), "打印完成！总计：3 成功：3 失败：0");
}

TEST_F(LocalPrint, TargetKindPicksTheWriter)
{
    // Each row gives the ini, the expected joined writer targets and the expected status.
    const struct {
        std::string ini;
        std::string whats;
        std::string status;
    } rows[] = {
        {kComIni, "COM P1 9600 8 0 0", "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=P1\nPrintPortType=COM\n[P1]\nType=LPT\nRate=19200\nByteSize=7\nParity=2\nStopBits=2\n",
         "COM P1 19200 7 2 2", "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=LPT2\nPrintPortType=LPT\n", "LPT LPT2", "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=U\nPrintPortType=USB\n[U]\nPath=/dev/usb/lp0\n", "USB /dev/usb/lp0",
         "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=N\nPrintPortType=NETWORK\n[N]\nAddress=10.0.0.9\nPort=9100\n", "NETWORK 10.0.0.9:9100",
         "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=标签机 (1)\nPrintPortType=\n[标签机 (1)]\nType=LOCAL\nLangSet=1\nSingleColor=1\n",
         "LOCAL 标签机 (1) 1 0 1", "打印完成！总计：1 成功：1 失败：0"},
        {"[DEFAULT]\nPrintPort=LPT1\nPrintPortType=lpt\n", "", "打印完成！总计：0 成功：0 失败：0"},
        {"[DEFAULT]\nPrintPort=P1\nPrintPortType=\n[P1]\nType=Com\n", "", "打印完成！总计：0 成功：0 失败：0"},
        {"[DEFAULT]\nPrintPort=\nPrintPortType=LPT\n", "", "请设置打印端口！"},
    };
    // Rows in order: kind from the section; PrintPortType COM overriding the section's LPT and
    // reading its Rate, ByteSize, Parity and StopBits; LPT by device name; a USB path; a network
    // address and port; a local printer whose name has spaces and brackets; lowercase lpt and
    // mixed-case Com, which match no kind and give a total of 0; and an empty port, which stops
    // with the port message.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ini);
        // Cleared for each row so Whats() shows only this row's writes.
        calls.clear();
        WriteIni(row.ini);
        Load(NameLabel(), R"([{"name":"a"}])");
        Print();
        EXPECT_EQ(Whats(), row.whats);
        EXPECT_EQ(Status(), row.status);
        // Every outcome, a refused port included, leaves the root enabled.
        EXPECT_TRUE(preview.root->enabled);
    }
}

TEST_F(LocalPrint, KeywordsAreCheckedAndLogged)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    WriteIni(kComIni);
    // Flow F1 numbers with prefix S, no date part, next index 7, padded to 3 digits, so the first
    // serial is S007.
    FlowNO flow;
    flow.FID = "F1";
    flow.FName = "F1";
    flow.FPrefix = "S";
    flow.FDateFormat.clear();
    flow.FIndex = 7;
    flow.FIndexLength = 3;
    flow.FIndexType = 0;
    // Inserted into the process-wide store, which later tests in the same process also see.
    ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
    LabelBuilder keyed;
    // code is the keyword field; sn takes its value from flow F1, as the S007 and S009 checks
    // show.
    keyed.Text(Bound("code", true));
    keyed.Text(Bound("sn", false, false, "F1"));

    // Without unique key only a missing keyword refuses a record; its serial number stays used.
    Load(keyed.Bytes(), R"([{"code":"A"},{"sn":"x"},{"code":"A"}])");
    Print();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].data.find("\"sn\" : \"S007\""), std::string::npos) << calls[0].data;
    EXPECT_NE(calls[1].data.find("\"sn\" : \"S009\""), std::string::npos) << calls[1].data;
    EXPECT_EQ(ItemStatus(1), PrintListItem::kFailed);
    EXPECT_EQ(ItemText(1), "关键词不能为空！");
    EXPECT_EQ(Status(), "打印完成！总计：3 成功：2 失败：1");
    // Both A rows are logged because duplicates are allowed without the unique key; the refused
    // record gets no row.
    EXPECT_EQ(LogRows(), "A|1\nA|1\n");
    // The process's store (made under the first test's data root when several tests share a process).
    EXPECT_EQ(qdktest::RunCommand("sqlite3", {DBFlowHelper::Instance()->Path(), "select FIndex from b_FlowNo where FID = 'F1'"}).out,
              "10\n");

    // With it a keyword in the log refuses the record, also one logged earlier in the same run.
    calls.clear();
    // With the unique key on, keywords are checked against the log, which already holds A.
    SetChecked(preview.uniqueKeyBox, true);
    // The first B prints and is logged; A is refused from the earlier run; the second B is refused
    // because the first was logged in this same run.
    Load(keyed.Bytes(), R"([{"code":"B"},{"code":"A"},{"code":"B"}])");
    Print();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(ItemStatus(0), PrintListItem::kPrinted);
    EXPECT_EQ(ItemText(1), "关键词已存在！");
    EXPECT_EQ(ItemText(2), "关键词已存在！");
    EXPECT_EQ(Status(), "打印完成！总计：3 成功：1 失败：2");

    // A label without keyword fields is not checked and logs an empty keyword.
    calls.clear();
    Load(NameLabel(), R"([{"name":"x"},{"name":"x"}])");
    Print();
    EXPECT_EQ(calls.size(), 2u);
    // Same log path as in LogRows; two rows with an empty FKey show that both items were logged.
    const QString plainLog = preview.logsFolder + "/" + preview.printList->LabelId() + ".db";
    EXPECT_EQ(qdktest::RunCommand("sqlite3", {plainLog, "select count(*) from b_LogDetail where FKey = ''"}).out,
              "2\n");
}

// Items whose serial numbers cannot be taken (the store is damaged) fail and are never written.
TEST_F(LocalPrint, ItemsWithoutTheirSerialNumbersAreNotPrinted)
{
    WriteIni(kComIni);
    // The store's path comes from the helper, the same file the keyword test wrote to.
    const QString flowDb = DBFlowHelper::Instance()->Path();
    QFile file(flowDb);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' replace the database, so serial numbers for F1 can no longer be taken.
    file.write(QByteArray(4096, 'x'));
    file.close();
    LabelBuilder numbered;
    numbered.Text(Bound("name"));
    numbered.Text(Bound("sn", false, false, "F1"));
    Load(numbered.Bytes(), R"([{"name":"a"},{"name":"b"}])");
    Print();
    QFile::remove(flowDb);  // the next use makes a new store
    // No writer call at all: both items fail before any output.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ItemText(0), "流水号获取失败！");
    EXPECT_EQ(ItemText(1), "流水号获取失败！");
    EXPECT_EQ(Status(), "打印完成！总计：2 成功：0 失败：2");
}

// An id that is no safe file name never becomes a log path: no log is made. Without unique
// keywords the items print; with them the keywords cannot be checked, and every item is refused.
TEST_F(LocalPrint, UnsafeLabelIdsAreNotLogged)
{
    WriteIni(kComIni);
    // Both settings of the unique key run over the same three ids.
    for (const bool unique : {false, true}) {
        SetChecked(preview.uniqueKeyBox, unique);
        for (const char* id : {"../evil", "a/b", ""}) {
            SCOPED_TRACE(std::string(id) + (unique ? " unique" : ""));
            calls.clear();
            LabelBuilder keyed;
            // The id goes into the label's paper, from which the log path is built.
            keyed.paper.labelId = U(id);
            keyed.Text(Bound("code", true));
            Load(keyed.Bytes(), R"([{"code":"A"},{"code":"A"}])");
            Print();
            // With the unique key on there is no log to check against, so each item is refused and
            // nothing is written.
            if (unique) {
                EXPECT_TRUE(calls.empty());
                EXPECT_EQ(ItemText(0), "打印日志打开失败！");
                EXPECT_EQ(ItemText(1), "打印日志打开失败！");
                EXPECT_EQ(Status(), "打印完成！总计：2 成功：0 失败：2");
            } else {
                EXPECT_EQ(calls.size(), 2u);
                EXPECT_EQ(Status(), "打印完成！总计：2 成功：2 失败：0");
            }
        }
    }
    // Neither a path outside the Logs folder nor any file inside it was created.
    EXPECT_FALSE(QFile::exists(dir.filePath("Files/evil.db")));
    EXPECT_TRUE(QDir(dir.filePath("Files/Logs")).entryList(QDir::Files).isEmpty());
}

// A label with an id whose print log cannot be opened (no Logs folder can be made, or a folder
// stands where the log file belongs): the items print, and the summary says that none of them is
// in the log instead of reporting a clean run.
TEST_F(LocalPrint, ALogThatCannotBeOpenedIsReported)
{
    WriteIni(kComIni);
    LabelBuilder keyed;
    // A fixed id, so the second case can put a folder exactly where this id's log file would go.
    keyed.paper.labelId = U(previewtest::kLabelId);
    keyed.Text(Bound("code", true));
    const QString files = dir.filePath("Files");
    const struct {
        const char* name;
        std::function<void()> spoil;
    } logs[] = {
        {"a file where the Files folder belongs",
         [&] {
             // The Files folder becomes a plain file, so no Logs folder can be made under it.
             ASSERT_TRUE(QDir(files).removeRecursively());
             QFile file(files);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"a folder where the log file belongs",
         [&] {
             // Relies on the first case having left a file at Files: it is removed, and a folder
             // is made at the log's own path.
             ASSERT_TRUE(QFile::remove(files));
             ASSERT_TRUE(QDir().mkpath(files + "/Logs/" + previewtest::kLabelId + ".db"));
         }},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.name);
        log.spoil();
        calls.clear();
        Load(keyed.Bytes(), R"([{"code":"A"},{"code":"B"}])");
        Print();
        EXPECT_EQ(calls.size(), 2u);
        // Both items reach the writer; the summary appends the log-write failure and the count of
        // 2 unlogged items.
        EXPECT_EQ(Status(), "打印完成！总计：2 成功：2 失败：0 打印日志写入失败！2 项已打印但未记入日志");
    }
}

// With unique keywords on and a print log that cannot be opened, the designer's preview-and-print
// window and the add-in's print run refuse every keyword item with the same message; a label
// without a keyword field prints in both.
TEST_F(LocalPrint, BothPrintPathsRefuseKeywordsTheLogCannotCheck)
{
    const QString out = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    QFile designerIni(dir.filePath("QDKPro.ini"));  // the designer's settings in the same data root
    ASSERT_TRUE(designerIni.open(QIODevice::WriteOnly));
    // The designer's ini writes files into out with the unique key on, so its window is held to
    // the same log rule.
    designerIni.write("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\nUniqueKey=1\n[FILE]\nType=FILE\nSaveType=0\nPath=" +
                      out.toUtf8() + "\n");
    designerIni.close();
    WriteIni(kComIni);
    SetChecked(preview.uniqueKeyBox, true);
    const std::string data = R"([{"sku":"S-01","code":"K1"},{"sku":"S-02","code":"K2"}])";
    // Status -1 and the log-open message for each item, one per line, in the format built from the
    // statuses below.
    const std::string refused = "-1 打印日志打开失败！\n-1 打印日志打开失败！\n";

    const struct {
        const char* what;
        const char* labelId;
    } logs[] = {{"a label without an id", ""}, {"a folder where the log file belongs", previewtest::kLabelId}};
    // A folder at the fixed id's log path, made once for both label kinds; the empty id needs no
    // such folder.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Files/Logs/%1.db").arg(QString::fromLatin1(previewtest::kLabelId)))));
    for (const auto& log : logs) {
        for (const bool keyword : {true, false}) {
            SCOPED_TRACE(std::string(log.what) + (keyword ? ", keyword label" : ", no keyword"));
            previewtest::LabelOptions options;
            options.labelId = log.labelId;
            options.keyword = keyword;
            // The same label bytes go to both windows, with or without a keyword field.
            const std::vector<uint8_t> label = previewtest::CodesLabel(options);

            previewtest::FakeDialogs::Script script;
            // The designer's window runs with scripted dialogs; its job runs separately, so the
            // test waits for it before reading statuses.
            previewtest::Window designer(label, data, script);
            ASSERT_EQ(designer->PrintList()->ItemCount(), 2);
            designer.Press(CQDKPreviewPro::kPrintButton);
            ASSERT_TRUE(designer.WaitForJob());
            std::string designerStatuses;
            // Status number, then a space and the text when there is one, then a newline, matching
            // the refused string.
            for (int i = 0; i < 2; ++i) {
                const PrintListItem& item = designer->PrintList()->Item(i);
                designerStatuses += std::to_string(item.status);
                if (!item.statusText.isEmpty()) designerStatuses += ' ' + item.statusText.toStdString();
                designerStatuses += '\n';
            }

            calls.clear();
            Load(label, data);
            Print();
            std::string addinStatuses;
            for (int i = 0; i < 2; ++i) {
                addinStatuses += std::to_string(ItemStatus(i));
                if (!ItemText(i).empty()) addinStatuses += ' ' + ItemText(i);
                addinStatuses += '\n';
            }

            // Without a keyword field, both items end with status 2 and no text in the designer's
            // window too.
            EXPECT_EQ(designerStatuses, keyword ? refused : "2\n2\n");
            EXPECT_EQ(addinStatuses, designerStatuses);
            // Only the add-in's writes are recorded; the designer writes through its own FILE
            // target.
            EXPECT_EQ(calls.size(), keyword ? 0u : 2u);
        }
    }
}

TEST_F(LocalPrint, FailuresBeforeTheItemsEndTheRun)
{
    // A folder that is never made; each row checks it still does not exist afterwards.
    const QString missing = dir.filePath("missing");
    const struct {
        std::string ini;
        const char* status;
        const char* message;
    } rows[] = {
        {"[DEFAULT]\nPrintPort=\n", "请设置打印端口！", nullptr},
        {"[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=0\nPath=" + missing.toStdString() + "\n",
         "打印数据加载成功！", "创建PDF失败！"},
        {"[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=2\nPath=" + missing.toStdString() + "\n",
         "打印数据加载成功！", "输出参数不正确！"},
    };
    // Rows: no port at all; a PDF target into the missing folder; a JPEG target into it. The file
    // rows fail while setting up output, so the status keeps the load message and the reason comes
    // as one feedback message.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ini);
        WriteIni(row.ini);
        Load(NameLabel(), R"([{"name":"a"}])");
        FeedbackRecorder feedback;
        RecordWriters(false);  // files are written by the channels themselves
        Print();
        EXPECT_EQ(Status(), row.status);
        EXPECT_EQ(feedback.Texts(), row.message ? QStringList{U(row.message)} : QStringList());
        EXPECT_TRUE(preview.root->enabled);
        // The item is still new because the run ended before reaching any item.
        EXPECT_EQ(ItemStatus(0), PrintListItem::kNew);
        // No JSON result is made when the run ends this early.
        EXPECT_TRUE(preview.printResult.isEmpty());
        EXPECT_FALSE(QFile::exists(missing));
    }
    // A label the print context cannot load: its message, nothing printed.
    WriteIni(kComIni);
    RecordWriters(true);
    // Loading no bytes leaves a label that the print context cannot load.
    preview.printList->LoadLabel(nullptr, 0);
    Print();
    EXPECT_EQ(Status(), "没有打印数据！");
    EXPECT_TRUE(calls.empty());
}

TEST_F(LocalPrint, ResultListsEveryItemAndTheHostIsTold)
{
    WriteIni(kComIni);
    Load(NameLabel(), R"([{"name":"a"},{"name":"b"},{"name":"c"}])");
    // The second write fails, so item 1 takes the recorder's failure message.
    failing = {2};
    // AutoClose is on, so the host should also get the close event.
    SetChecked(preview.autoCloseBox, true);
    // The counters watch the host, whose progress and close events are checked below.
    EventCounter progress(&host, kPrintProgressEvent);
    EventCounter close(&host, kPrintCloseEvent);
    Print();
    EXPECT_EQ(ItemText(1), "写入失败");
    EXPECT_EQ(Status(), "打印完成！总计：3 成功：2 失败：1");
    // The events are posted, so they are only counted once delivered here.
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_EQ(progress.count, 1);
    EXPECT_EQ(close.count, 1);

    // Python prints the result's keys as they parse, then the total, the failure count and each
    // item's index with its ret.
    const QString script = QStringLiteral(
        "import json,sys; r=json.loads(sys.stdin.read()); "
        "print(list(r), r['total'], r['failture'], [(i['index'], i['ret']) for i in r['items']])");
    // Item 1 has ret -1, the recorder's failure code; the printed items have ret 2.
    EXPECT_EQ(qdktest::RunCommand("/usr/bin/python3", {"-c", script}, preview.printResult.toStdString()).out,
              "['failture', 'items', 'total'] 3 1 [(0, 2), (1, -1), (2, 2)]\n");
    // GetPrintResult hands back the same text as UTF-16.
    EXPECT_EQ(QString::fromUtf16(preview.GetPrintResult()), preview.printResult);
}

// A network printer that took an item and never answered leaves it of unknown outcome, neither
// printed nor failed; the next run asks before printing its keyword again.
TEST_F(LocalPrint, AnItemAPrinterNeverAnsweredIsAskedAboutBeforeItPrintsAgain)
{
    WriteIni("[DEFAULT]\nPrintPort=N\nPrintPortType=NETWORK\n[N]\nAddress=10.0.0.9\nPort=9100\n");
    SetChecked(preview.uniqueKeyBox, true);
    LabelBuilder keyed;
    keyed.paper.labelId = U(previewtest::kLabelId);
    keyed.Text(Bound("code", true));
    Load(keyed.Bytes(), R"([{"code":"A"},{"code":"B"}])");
    // The first write fails with the no-reply code, so item 0, keyword A, becomes unknown and is
    // not logged; only B is.
    failing = {1};
    failingCode = kNetNoReply;
    Print();
    EXPECT_EQ(ItemStatus(0), PrintListItem::kUnknown);
    EXPECT_EQ(ItemText(0), "打印结果未知！");
    EXPECT_EQ(Status(), "打印完成！总计：2 成功：1 失败：0 结果未知：1");
    EXPECT_EQ(LogRows(), "B|1\n");

    calls.clear();
    failing.clear();
    FeedbackRecorder feedback;
    // One answer, yes, to the question about A; the question's text quotes the keyword.
    feedback.answers = {true};
    Print();
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_TRUE(feedback.entries[0].text.contains("“A”"));
    // Only A is written, because B was printed in the first run and is skipped.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(ItemStatus(0), PrintListItem::kPrinted);
    // A is logged after its reprint, following B's earlier row.
    EXPECT_EQ(LogRows(), "B|1\nA|1\n");
}

// A file output that fails (files may grow to 64 KiB only, as if the disk were full past it) stops
// the run: one message with the reason, the failed item carries it, the rest are marked unprinted.
TEST_F(LocalPrint, AnOutputThatFailsStopsTheRunWithOneMessage)
{
    RecordWriters(false);
    const QString out = dir.filePath("bmp");
    ASSERT_TRUE(QDir().mkpath(out));
    // SaveType 3 writes picture files into the bmp folder.
    WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=3\nPath=" + out.toStdString() + "\n");
    LabelBuilder large;
    large.Text(Bound("name"));
    Load(large.Bytes(), R"([{"name":"a"},{"name":"b"},{"name":"c"}])");
    FeedbackRecorder feedback;
    {
        // The size limit holds only inside this block, so later file work is not capped.
        const qdktest::FileSizeLimit limit(64 * 1024);
        Print();
    }
    // One message for the whole run, not one per item.
    EXPECT_EQ(feedback.Texts(), QStringList{U("图片保存失败：文件过大！")});
    EXPECT_EQ(ItemText(0), "图片保存失败：文件过大！");
    EXPECT_EQ(ItemText(1), "打印已停止！");
    EXPECT_EQ(ItemText(2), "打印已停止！");
    EXPECT_EQ(Status(), "打印完成！总计：3 成功：0 失败：3");
    // No file, hidden ones included, is left in the folder after the failure.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A quit posted while the run waits its interval ends the run there; the thread's own loop gets
// the quit afterwards. A click on print during the run starts nothing.
TEST_F(LocalPrint, QuitDuringTheIntervalEndsTheRun)
{
    WriteIni(kComIni);
    Load(NameLabel(), R"([{"name":"a"},{"name":"b"}])");
    // An interval of 2 makes the run wait between the two items; the quit posted at 200 ms lands
    // in that wait.
    preview.intervalBox->value = 2;

    struct QuitCatcher : QObject {
        std::function<void()> onQuit;
        int quits = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Only a Quit sent to the application counts; every other event passes on.
            if (event->type() != QEvent::Quit || watched != QCoreApplication::instance()) return false;
            ++quits;
            // Ends the outer loop, so the test goes on once the quit has reached the application's
            // own loop.
            onQuit();
            return true;  // the test program goes on
        }
    } catcher;
    QEventLoop outer;
    catcher.onQuit = [&] { outer.quit(); };
    qApp->installEventFilter(&catcher);

    QElapsedTimer clock;
    // Starts the run from inside the outer loop, so its wait happens while events are being
    // processed.
    QTimer::singleShot(0, &host, [&] {
        clock.start();
        Print();
    });
    // During the wait: a second click, which must start nothing, and then the quit.
    QTimer::singleShot(200, &host, [&] {
        Print();
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    });
    // A guard so the test still ends if the quit never reaches the application.
    QTimer::singleShot(10000, &outer, &QEventLoop::quit);
    outer.exec();
    qApp->removeEventFilter(&catcher);

    EXPECT_EQ(catcher.quits, 1);
    // Well under the time that waiting out the interval would take, so the run stopped inside it.
    EXPECT_LT(clock.elapsed(), 1500);
    // Only the first item was written; the click at 200 ms added none.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(ItemStatus(0), PrintListItem::kPrinted);
    // The status still shows the thread start, the root stays disabled and no result is made: the
    // run ended without its summary.
    EXPECT_EQ(Status(), "打印线程已启动");
    EXPECT_FALSE(preview.root->enabled);
    EXPECT_FALSE(preview.IsPrintRunning());
    EXPECT_TRUE(preview.printResult.isEmpty());
}

// The target chosen in the window's print-settings dialog is the one its run prints to; the
// designer's settings stay as they were.
TEST_F(LocalPrint, TheTargetChosenInTheWindowIsTheOneTheRunPrintsTo)
{
    RecordWriters(false);
    WriteIni(kComIni);
    // The designer's ini names LPT1 and must come out byte for byte the same.
    const QByteArray designer = "[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n";
    QFile designerIni(dir.filePath("QDKPro.ini"));
    ASSERT_TRUE(designerIni.open(QIODevice::WriteOnly));
    designerIni.write(designer);
    designerIni.close();
    const QString out = dir.filePath("png");
    ASSERT_TRUE(QDir().mkpath(out));

    // The next modal CPrintSetting is driven by this callback: file tab, folder out, the button
    // after PDF (PNG), then accept.
    qdktest::OnNextModal<CPrintSetting>([&](CPrintSetting* dialog) {
        dialog->Tabs()->setCurrentIndex(CPrintSetting::kFileTab);
        FindControl<QLineEdit>(dialog, CPrintSettingFile::kFolderId)->setText(out);
        FindControl<QAbstractButton>(dialog, CPrintSettingFile::kPdfId + 1)->click();  // PNG
        dialog->accept();
    });
    // The change button opens that dialog; afterwards the port line shows FILE.
    preview.OnClick(preview.changeButton);
    EXPECT_EQ(preview.portLine->Text(), "FILE");

    Load(NameLabel(), R"([{"name":"a"},{"name":"b"}])");
    Print();
    EXPECT_EQ(Status(), "打印完成！总计：2 成功：2 失败：0");
    // One PNG per item, in the folder picked in the dialog.
    EXPECT_EQ(QDir(out).entryList({"*.png"}).size(), 2);
    ASSERT_TRUE(designerIni.open(QIODevice::ReadOnly));
    EXPECT_EQ(designerIni.readAll(), designer);
}

// As in the designer's window: an item with a code that cannot be drawn fails with the reason,
// nothing is sent or written for it and it gets no log row; the others print.
TEST_F(LocalPrint, ItemsWithCodesThatCannotBeDrawnFailAndPrintNothing)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    RecordWriters(false);
    // Five records, each with its expected status; the log and file checks below show that items 2
    // and 3 are the refused ones.
    const previewtest::RefusedCodes data = previewtest::RefusedCodeRecords();
    // A printer on the local network interface that keeps each request it receives.
    previewtest::FakeNetworkPrinter printer;
    const QString out = dir.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(out));
    const struct {
        const char* target;
        std::string ini;
    } targets[] = {
        {"picture",
         "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=1\nPath=" + out.toStdString() + "\n"},
        {"network", "[DEFAULT]\nPrintPort=N\nPrintPortType=NETWORK\n[N]\nAddress=127.0.0.1\nPort=" +
                        std::to_string(printer.Port()) + "\n"},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.target);
        WriteIni(t.ini);
        Load(previewtest::CodesLabel(), data.records);
        // The log is removed before each target so LogRows sees only that target's rows.
        QFile::remove(preview.logsFolder + "/" + preview.printList->LabelId() + ".db");
        Print();
        EXPECT_EQ(Status(), "打印完成！总计：5 成功：3 失败：2");
        for (int i = 0; i < 5; ++i) {
            const std::string text = ItemText(i);
            // Status number, then a space and the text when present, as listed in data.statuses.
            EXPECT_EQ(std::to_string(ItemStatus(i)) + (text.empty() ? "" : " " + text), data.statuses[size_t(i)]);
        }
        EXPECT_EQ(LogRows(), "G1|1\nG4|1\nG5|1\n");
    }
    QStringList suffixes;
    // The last ten characters of each name carry the item number, so the gaps at 2 and 3 show the
    // refused items got no file.
    for (const QString& name : QDir(out).entryList(QDir::Files, QDir::Name)) suffixes << name.right(10);
    EXPECT_EQ(suffixes, (QStringList{"_00001.png", "_00004.png", "_00005.png"}));
    const std::vector<std::string> requests = printer.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // "145"[i] gives the digits 1, 4 and 5, so the three requests must carry G1, G4 and G5 in that
    // order.
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(requests[i].find(",G" + std::string(1, "145"[i])), std::string::npos);
}

// Real writers: a network printer on loopback, a serial line on a pty, picture and PDF files.
TEST_F(LocalPrint, RealTargetsGetTheLabel)
{
    RecordWriters(false);
    LabelBuilder coded;
    // The barcode's content is bound to the record's code field.
    morvak::DBarcode& code = coded.Barcode(Bound("code"));
    code.x = code.y = 300;  // a quiet zone round it
    const std::vector<uint8_t> label = coded.Bytes();
    const std::string data = R"([{"code":"QDK-1"},{"code":"QDK-2"}])";
    // The bytes the label's printer language gives for item i.
    auto encoded = [&](int i) {
        // A separate context loads the same label and encodes item i's value, giving the bytes the
        // run is expected to send.
        VRLContext context;
        EXPECT_EQ(context.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
        std::vector<uint8_t> out;
        EXPECT_EQ(context.EncodeJob(false, 1, JsonStyledWriter::Write(preview.printList->Item(i).value), out), 0);
        return std::string(out.begin(), out.end());
    };

    {
        SCOPED_TRACE("network");
        porttest::LoopbackPrinter printer;
        std::string request;
        // The server handles one connection: it keeps the request and answers with code 0 and OK.
        printer.Serve([&](int socket) {
            request = porttest::ReadRequest(socket);
            // MSG_NOSIGNAL on the send below stops a closed peer from raising SIGPIPE in the test
            // process.
            const std::string reply = porttest::Reply(0, "OK");
            ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
        });
        WriteIni("[DEFAULT]\nPrintPort=N\nPrintPortType=NETWORK\n[N]\nAddress=127.0.0.1\nPort=" +
                 std::to_string(printer.Port()) + "\n");
        Load(label, R"([{"code":"QDK-1"}])");
        Print();
        // Waits for the server thread, so request is complete before it is read.
        printer.Join();
        EXPECT_EQ(Status(), "打印完成！总计：1 成功：1 失败：0");
        ASSERT_GT(request.size(), 8u);
        // The first eight bytes of the request are left out of the check; the rest must equal the
        // encoded label.
        EXPECT_EQ(request.substr(8), encoded(0));
    }
    {
        SCOPED_TRACE("serial line");
        // A pseudo-terminal pair: the run writes to the slave path as a COM port, and the test
        // reads from the master.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const std::string slavePath = ::ptsname(master);
        const int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the line up
        // There is no section for the slave path, so the COM writer uses its default settings.
        WriteIni("[DEFAULT]\nPrintPort=" + slavePath + "\nPrintPortType=COM\n");
        Load(label, R"([{"code":"QDK-1"}])");
        Print();
        EXPECT_EQ(Status(), "打印完成！总计：1 成功：1 失败：0");
        EXPECT_EQ(porttest::Drain(master), encoded(0));
        ::close(slave);
        ::close(master);
    }
    {
        SCOPED_TRACE("JPEG files");
        const QString out = dir.filePath("jpeg");
        ASSERT_TRUE(QDir().mkpath(out));
        WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=2\nPath=" + out.toStdString() + "\n");
        Load(label, data);
        // Even with 5 copies there is one file per item, so two JPEG files are expected.
        preview.copiesBox->value = 5;
        Print();
        EXPECT_EQ(Status(), "打印完成！总计：2 成功：2 失败：0");
        // Pillow opens each file to confirm it is JPEG, and the sorted suffixes give the item
        // numbers.
        const QString script = QStringLiteral(
            "import os,sys; from PIL import Image; d=sys.argv[1]; "
            "print(sorted(n[-10:] for n in os.listdir(d)), [Image.open(os.path.join(d,n)).format for n in os.listdir(d)])");
        EXPECT_EQ(qdktest::RunCommand("/usr/bin/python3", {"-c", script, out}).out,
                  "['_00001.jpg', '_00002.jpg'] ['JPEG', 'JPEG']\n");
        // Set back to 1 so the PDF below has one page per item.
        preview.copiesBox->value = 1;
    }
    // The tool check comes after the first three targets, so those still run where the PDF tools
    // are missing.
    if (!qdktest::HaveTool("qpdf") || !qdktest::HaveTool("pdftoppm") || !qdktest::HaveTool("ZXingReader")) {
        QDK_SKIP_MISSING_TOOL() << "qpdf, pdftoppm or ZXingReader missing";
    }
    {
        SCOPED_TRACE("PDF");
        const QString out = dir.filePath("pdf");
        ASSERT_TRUE(QDir().mkpath(out));
        WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nSaveType=0\nPath=" + out.toStdString() + "\n");
        Load(label, data);
        Print();
        EXPECT_EQ(Status(), "打印完成！总计：2 成功：2 失败：0");
        const QStringList pdfs = QDir(out).entryList({"*.pdf"}, QDir::Files);
        // All items go into a single PDF file.
        ASSERT_EQ(pdfs.size(), 1);
        const QString pdf = QDir(out).filePath(pdfs.front());
        // qpdf --check must find the file well formed.
        EXPECT_EQ(qdktest::RunCommand("qpdf", {"--check", pdf}).exitCode, 0);
        // Each page is rendered at 300 dpi to a PNG named page*, which sorts in page order.
        ASSERT_EQ(qdktest::RunCommand("pdftoppm", {"-r", "300", "-png", pdf, QDir(out).filePath("page")}).exitCode, 0);
        const QStringList pages = QDir(out).entryList({"page*.png"}, QDir::Files, QDir::Name);
        ASSERT_EQ(pages.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // ZXingReader must decode QDK-1 on the first page and QDK-2 on the second.
            const std::string read = qdktest::RunCommand("ZXingReader", {QDir(out).filePath(pages[i])}).out;
            EXPECT_NE(read.find("\"QDK-" + std::to_string(i + 1) + "\""), std::string::npos) << read;
        }
    }
}

}  // namespace local_print_run_test
