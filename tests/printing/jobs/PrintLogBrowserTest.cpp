// The print log browser over a user label folder with one category and two labels, their logs
// written by the log store: queries, sorting, reprints and clearing.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <json/reader.h>

#include "foundation/AppFolders.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/jobs/SQLiteHelper.h"
#include "printing/jobs/dialogs/CLogLocalDlg.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace print_log_browser_test {

using namespace morvak;
using namespace previewtest;

namespace {

// Label id of the second label; its rows go to a log of their own, and the clear test checks that
// this log still holds its single row.
constexpr char kOtherId[] = "A5C1D2E3-0050-4000-8000-0000000000B2";

// Builds a record with a "code" and an "sku" of "S-" plus the code, as styled JSON; the data
// filter matches this sku, so the text "S-K1" finds only K1's row.
std::string Record(const char* code)
{
    Json::Value record(Json::objectValue);
    record["code"] = code;
    record["sku"] = std::string("S-") + code;
    return JsonStyledWriter::Write(record);
}

struct BrowserFixture {
    BrowserFixture()
    {
        // The dialog's label tree is read from Files/UserLabels under the scratch root; one
        // category folder holds both label files.
        const QDir labels(root.Path("Files/UserLabels/分类"));
        EXPECT_TRUE(QDir().mkpath(labels.path()));
        first = labels.filePath(U("标签一.vrl"));
        second = labels.filePath(U("标签二.vrl"));
        // The first label uses the default options, the same bytes the reprint test expects as
        // labelBytes for kLabelId; the second overrides the label id so its rows land in a
        // different log.
        Write(first, CodesLabel());
        LabelOptions other;
        other.labelId = kOtherId;
        Write(second, CodesLabel(other));

        // Three rows a minute apart today, the last one tampered (nested past the parser's depth);
        // one row for the other label.
        const int64_t today = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
        // K1 carries amount 2, which the list shows in its amount column; K3's data is 1001
        // brackets deep, so reprinting leaves it out.
        Log(kLabelId, {{today + 60, "K1", Record("K1"), 2}, {today + 120, "K2", Record("K2"), 1},
                       {today + 180, "K3", std::string(1001, '[') + std::string(1001, ']'), 1}});
        Log(kOtherId, {{today + 60, "B1", Record("B1"), 1}});

        // Captures each print request in place of opening the print window, so reprint tests can
        // inspect what would have been printed.
        dialog.SetPreviewRunner([this](const PrintRequest& request, QWidget*) { requests.push_back(request); });
        // Runs last because initializing fills the label tree from the folder, and the label files
        // must already be written.
        dialog.OnInitDialog();
    }

    struct Row {
        int64_t time;
        const char* key;
        std::string data;
        int32_t amount;
    };
    // Pins the store's clock to each row's time before inserting it, so FTime is the chosen second
    // and not the wall clock.
    static void Log(const char* labelId, const std::vector<Row>& rows)
    {
        QString path;
        // A failed ASSERT here returns only from this helper; the test itself goes on.
        ASSERT_TRUE(LogDatabasePath(QString::fromLatin1(labelId), path));
        SQLiteHelper* log = SQLiteHelper::GetInstance(path);
        ASSERT_NE(log, nullptr);
        for (const Row& row : rows) {
            log->SetClock([t = row.time] { return t; });
            ASSERT_TRUE(log->InsertLog(row.key, row.data, row.amount));
        }
        // Resets the clock so later inserts through the same per-path store use real time again.
        log->SetClock({});
    }
    static void Write(const QString& path, const std::vector<uint8_t>& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // Reverse lookup in the dialog's item-to-path map; key() yields a null item when no entry has
    // that path.
    QTreeWidgetItem* Item(const QString& path) const { return dialog.ItemMap().key(path); }
    // Making an item current is how the tests select it; selecting a label lists its rows at once.
    void Select(const QString& path) const { dialog.LabelTree()->setCurrentItem(Item(path)); }
    // The keyword column, top to bottom.
    QStringList Keys() const
    {
        QStringList keys;
        for (int i = 0; i < dialog.LogList()->topLevelItemCount(); ++i) {
            keys << dialog.LogList()->topLevelItem(i)->text(CLogDlg::kKeyColumn);
        }
        return keys;
    }
    // Clears first so that only the listed rows end up selected.
    void SelectRows(std::initializer_list<int> rows) const
    {
        dialog.LogList()->clearSelection();
        for (int row : rows) dialog.LogList()->topLevelItem(row)->setSelected(true);
    }
    // Clicks the control with that id, so the dialog reacts through the button's own signal, as it
    // would for a user.
    void Press(int id) const { FindControl<QAbstractButton>(&dialog, id)->click(); }

    ScratchRoot root;
    FeedbackRecorder feedback;
    QString first;
    QString second;
    std::vector<PrintRequest> requests;
    // Mutable so that the const helpers above can drive the dialog.
    mutable CLogLocalDlg dialog;
};

}  // namespace

TEST(PrintLogBrowser, QueriesTheSelectedLabelsLogInEitherOrder)
{
    BrowserFixture f;
    QTreeWidget* tree = f.dialog.LabelTree();
    // Before any selection, the single root item is current and the log list is empty.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), U("我的标签"));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(f.Keys().isEmpty());

    // Selecting a label lists its rows at once, oldest first.
    f.Select(f.first);
    EXPECT_EQ(f.Keys(), (QStringList{"K1", "K2", "K3"}));
    EXPECT_EQ(f.dialog.LogList()->topLevelItem(0)->text(CLogDlg::kAmountColumn), "2");
    f.Press(CLogDlg::kDescendingRadio);
    EXPECT_EQ(f.Keys(), (QStringList{"K3", "K2", "K1"}));
    f.Press(CLogDlg::kAscendingRadio);
    EXPECT_EQ(f.Keys(), (QStringList{"K1", "K2", "K3"}));

    // A category selected changes nothing; querying it asks for a label.
    f.Select(QFileInfo(f.first).path());
    EXPECT_EQ(f.Keys(), (QStringList{"K1", "K2", "K3"}));
    // Produces the first of the three messages checked below.
    f.Press(CLogDlg::kQueryButton);

    // A start after the end is refused and keeps the list.
    f.Select(f.first);
    // Tomorrow as the start with today as the end makes the second message.
    f.dialog.FromDate()->setDate(QDate::currentDate().addDays(1));
    f.Press(CLogDlg::kQueryButton);
    EXPECT_EQ(f.Keys(), (QStringList{"K1", "K2", "K3"}));
    f.dialog.FromDate()->setDate(QDate::currentDate());

    // A label file gone since the tree was filled.
    f.Select(f.second);
    EXPECT_EQ(f.Keys(), QStringList{"B1"});
    // The tree still has an item for this path, so the query reports the missing file as the third
    // message.
    ASSERT_TRUE(QFile::remove(f.second));
    f.Press(CLogDlg::kQueryButton);
    // The three refusals, in the order they happened.
    EXPECT_EQ(f.feedback.Texts(),
              (QStringList{U("请选择一张标签！"), U("开始日期不能大于截止日期！"), U("标签文件不存在！")}));

    // Enter in the filter edit queries the keyword and keeps the dialog open.
    f.dialog.show();
    f.Select(f.first);
    f.dialog.FilterEdit()->setText("K2");
    QTest::keyClick(f.dialog.FilterEdit(), Qt::Key_Return);
    EXPECT_EQ(f.Keys(), QStringList{"K2"});
    EXPECT_TRUE(f.dialog.isVisible());
    // A result of 0 means Return did not accept or close the dialog.
    EXPECT_EQ(f.dialog.result(), 0);
    // The same through the printed content.
    f.dialog.FilterMode()->setCurrentIndex(SQLiteHelper::kFilterData);
    f.dialog.FilterEdit()->setText("S-K1");
    QTest::keyClick(f.dialog.FilterEdit(), Qt::Key_Enter);
    EXPECT_EQ(f.Keys(), QStringList{"K1"});
    f.dialog.hide();
}

TEST(PrintLogBrowser, ReprintHandsTheSelectedRowsToThePrintWindowInListOrder)
{
    BrowserFixture f;
    f.Select(f.first);
    f.Press(CLogDlg::kReprintButton);
    // With no row selected, the only outcome is a message; no request is made.
    EXPECT_EQ(f.feedback.Texts(), QStringList{U("请至少选中一条日志！")});
    EXPECT_TRUE(f.requests.empty());

    f.Press(CLogDlg::kDescendingRadio);  // K3 (tampered), K2, K1
    // All three rows are selected, but K3's data does not parse, so only K2 and K1 are printed, in
    // list order.
    f.SelectRows({0, 1, 2});
    f.Press(CLogDlg::kReprintButton);
    ASSERT_EQ(f.requests.size(), 1u);
    const PrintRequest& request = f.requests[0];
    EXPECT_EQ(request.source, 1);
    EXPECT_TRUE(request.reprint);
    EXPECT_EQ(request.labelRef, QString::fromLatin1(kLabelId));
    EXPECT_EQ(request.labelBytes, CodesLabel());
    // Builds the expected array from parsed records and runs it through the same writer, so the
    // formatting matches exactly.
    Json::Value expected(Json::arrayValue);
    for (const char* code : {"K2", "K1"}) {
        Json::Value record;
        ASSERT_TRUE(Json::Reader().parse(Record(code), record));
        expected.append(record);
    }
    EXPECT_EQ(request.printData, JsonStyledWriter::Write(expected));
    // The reprint added no message beyond the earlier one.
    EXPECT_EQ(f.feedback.Texts().size(), 1);
}

TEST(PrintLogBrowser, ClearEmptiesTheLabelsLogOnlyAfterYes)
{
    BrowserFixture f;
    const QString log = f.root.LogPath(QString::fromLatin1(kLabelId));
    // Row count read with the sqlite3 shell, whose output ends in a newline.
    const auto count = [&] { return qdktest::RunCommand("sqlite3", {log, "select count(*) from b_LogDetail"}).out; };

    // With nothing queried yet, clearing asks nothing and deletes nothing.
    f.Press(CLogDlg::kClearButton);  // nothing queried yet
    EXPECT_TRUE(f.feedback.entries.empty());
    EXPECT_EQ(count(), "3\n");

    f.Select(f.first);
    // Answers queued in order: the first confirmation is refused, the second accepted.
    f.feedback.answers = {false, true};
    f.Press(CLogDlg::kClearButton);
    EXPECT_EQ(count(), "3\n");
    EXPECT_EQ(f.Keys().size(), 3);
    f.Press(CLogDlg::kClearButton);
    EXPECT_EQ(f.feedback.Texts(), (QStringList{U("日志清空后不可恢复，是否继续？"), U("日志清空后不可恢复，是否继续？")}));
    EXPECT_EQ(count(), "0\n");
    EXPECT_TRUE(f.Keys().isEmpty());
    // The other label's log keeps its one row.
    EXPECT_EQ(qdktest::RunCommand("sqlite3", {f.root.LogPath(kOtherId), "select count(*) from b_LogDetail"}).out,
              "1\n");
}

}  // namespace print_log_browser_test
