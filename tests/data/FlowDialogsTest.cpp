// The serial-number factor list, editor and date-format dialogs, driven inside their modal loops
// over the process's Flow.db in a temporary data root; the file is read back with sqlite3.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "data/DBFlowHelper.h"
#include "data/dialogs/CFlowDateDlg.h"
#include "data/dialogs/CFlowEditDlg.h"
#include "data/dialogs/CFlowListDlg.h"
#include "foundation/DataService.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"
#include "ui/Stepper.h"

namespace flow_dialogs_test {

namespace {

using morvak::CFlowDateDlg;
using morvak::CFlowEditDlg;
using morvak::CFlowListDlg;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::FlowNO;
using morvak::MarkedList;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

bool IsBusyDialog(QWidget* modal)
{
    return qobject_cast<morvak::CLoadingDlg*>(modal) != nullptr;
}

void Click(QWidget* dialog, int id)
{
    QPushButton* button = FindControl<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Runs the dialog's modal loop with act inside it; closes it when act left it open.
template <class Dialog>
int RunDialog(Dialog& dialog, const std::function<void(Dialog*)>& act)
{
    return qdktest::RunModal<Dialog>(dialog, act, IsBusyDialog);
}

// Arranges for the next modal dialog of type Dialog (opened by a button of another one) to get act.
template <class Dialog>
void OnNext(const std::function<void(Dialog*)>& act)
{
    qdktest::OnNextModal<Dialog>(
        [act](Dialog* shown) {
            act(shown);
            if (shown->isVisible()) shown->reject();
        },
        5000, IsBusyDialog);
}

QStringList RowTexts(QWidget* dialog, int row)
{
    const QTreeWidgetItem* item = FindControl<MarkedList>(dialog, CFlowListDlg::kListId)->topLevelItem(row);
    QStringList texts;
    for (int column = 0; item && column < item->columnCount(); ++column) texts << item->text(column);
    return texts;
}

int RowCount(QWidget* dialog)
{
    return FindControl<MarkedList>(dialog, CFlowListDlg::kListId)->RowCount();
}

QSpinBox* Number(QWidget* dialog, int id)
{
    return FindControl<QSpinBox>(dialog, id);
}

QString PreviewText(QWidget* dialog)
{
    return FindControl<QLabel>(dialog, CFlowEditDlg::kPreviewTextId)->text();
}

// A factor without date part, so that its texts do not depend on the day.
FlowNO Factor(const QString& id, const QString& name)
{
    FlowNO flow;
    flow.FID = id;
    flow.FName = name;
    flow.FDateFormat.clear();
    flow.FIndexType = 0;
    return flow;
}

// Now in the pinned zone as pattern, by Qt's own formatter.
QString Today(const QString& pattern)
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Shanghai")).toString(pattern);
}

// Local time pinned to Asia/Shanghai for the test.
class PinnedZone {
public:
    PinnedZone()
    {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
    ~PinnedZone()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// The process's store, made on a temporary data root; every test starts with an empty table.
class FlowDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new QTemporaryDir;
        const QByteArray savedHome = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", root_->path().toUtf8());
        store_ = DBFlowHelper::Instance();
        qputenv("QDK_HOME", savedHome);
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(store_, nullptr);
        if (!store_->Path().startsWith(root_->path())) GTEST_SKIP() << "the store was made by an earlier test of this process";
        ASSERT_TRUE(store_->Exec("delete from b_FlowNo"));
    }

    std::string Sqlite(const QString& sql)
    {
        const qdktest::CommandResult result = qdktest::RunCommand("sqlite3", {store_->Path(), sql});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    static QTemporaryDir* root_;
    static DBFlowHelper* store_;
};

QTemporaryDir* FlowDialogs::root_ = nullptr;
DBFlowHelper* FlowDialogs::store_ = nullptr;

}  // namespace

TEST_F(FlowDialogs, ListShowsEveryColumnOfTheStoredFactors)
{
    FlowNO month = Factor("F1", "甲");
    month.FPrefix = "SN";
    month.FDateFormat = "%Y%m";
    month.FDateOffset = 2;
    month.FDateOffsetType = 1;
    month.FInfix = "-";
    month.FIndex = 7;
    month.FIndexLength = 3;
    month.FIndexMin = 5;
    month.FIndexMax = 10;
    month.FIndexStep = -2;
    month.FSuffix = "A";
    FlowNO daily = Factor("F2", "乙");
    daily.FIndexType = 3;  // no such period
    daily.FDateOffsetType = 1;
    FlowNO minute = Factor("F3", "丙");
    minute.FIndexType = 16;
    minute.FDateOffset = 4;
    minute.FDateOffsetType = 7;  // no such unit
    for (const FlowNO& flow : {month, daily, minute}) ASSERT_TRUE(store_->InsertFlow(flow));

    CFlowListDlg list(1);
    RunDialog<CFlowListDlg>(list, [](CFlowListDlg* shown) {
        ASSERT_EQ(RowCount(shown), 3);
        // Byte order of the UTF-8 names: 丙 E4B899, 乙 E4B999, 甲 E794B2.
        EXPECT_EQ(RowTexts(shown, 0),
                  QStringList({"1", "丙", "", "", "", "", "0", "5", "0 - 99999", "1", "分", ""}));
        EXPECT_EQ(RowTexts(shown, 1),
                  QStringList({"2", "乙", "", "", "", "", "0", "5", "0 - 99999", "1", "不重置", ""}));
        EXPECT_EQ(RowTexts(shown, 2),
                  QStringList({"3", "甲", "SN", "%Y%m", "2 月", "-", "7", "3", "5 - 10", "-2", "不重置", "A"}));
    });
    const struct {
        int32_t offset, type;
        const char* text;
    } offsets[] = {{-3, 0, "-3 年"}, {1, 2, "1 日"}, {12, 3, "12 时"}, {30, 4, "30 分"}, {5, -1, ""}, {0, 1, ""}};
    for (const auto& c : offsets) {
        FlowNO flow = Factor("F", "x");
        flow.FDateOffset = c.offset;
        flow.FDateOffsetType = c.type;
        EXPECT_EQ(CFlowListDlg::RowTexts(1, flow)[4], QString::fromUtf8(c.text)) << c.offset << " " << c.type;
    }
}

TEST_F(FlowDialogs, OkTakesTheChosenFactorWithASampleAndCommitsNothing)
{
    FeedbackRecorder recorder;
    {
        CFlowListDlg empty(1);
        EXPECT_EQ(RunDialog<CFlowListDlg>(empty, [](CFlowListDlg* shown) { Click(shown, 1); }), QDialog::Rejected);
    }
    FlowNO only = Factor("F1", "甲");
    only.FPrefix = "SN";
    only.FIndex = 7;
    only.FIndexLength = 3;
    ASSERT_TRUE(store_->InsertFlow(only));
    CFlowListDlg single(1);
    EXPECT_EQ(RunDialog<CFlowListDlg>(single, [](CFlowListDlg* shown) { Click(shown, 1); }), QDialog::Accepted);
    EXPECT_EQ(single.flowId, "F1");
    EXPECT_EQ(single.flowName, "甲");
    EXPECT_EQ(single.flowSample, "SN007");
    EXPECT_EQ(Sqlite("select FIndex from b_FlowNo"), "7\n");

    // With two rows and none marked OK asks for one; a marked row is taken.
    ASSERT_TRUE(store_->InsertFlow(Factor("F2", "乙")));
    CFlowListDlg two(1);
    EXPECT_EQ(RunDialog<CFlowListDlg>(two,
                                      [](CFlowListDlg* shown) {
                                          Click(shown, 1);
                                          EXPECT_TRUE(shown->isVisible());
                                          FindControl<MarkedList>(shown, CFlowListDlg::kListId)->SetSelectionMark(0);
                                          Click(shown, 1);
                                      }),
              QDialog::Accepted);
    EXPECT_EQ(two.flowId, "F2");
    EXPECT_EQ(two.flowSample, "00000");
    EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Message, "id15212", "请选中一条记录！"},
                                                    {Kind::Message, "id15212", "请选中一条记录！"}}));
}

TEST_F(FlowDialogs, DeleteAsksFirstAndNoKeepsTheFactor)
{
    ASSERT_TRUE(store_->InsertFlow(Factor("F1", "甲")));
    ASSERT_TRUE(store_->InsertFlow(Factor("F2", "乙")));
    FeedbackRecorder recorder;
    recorder.answers = {false, true};
    CFlowListDlg list(1);
    RunDialog<CFlowListDlg>(list, [&](CFlowListDlg* shown) {
        FindControl<MarkedList>(shown, CFlowListDlg::kListId)->SetSelectionMark(0);  // 乙
        Click(shown, CFlowListDlg::kDeleteId);
        EXPECT_EQ(Sqlite("select FID from b_FlowNo order by FID"), "F1\nF2\n");
        EXPECT_EQ(RowCount(shown), 2);
        Click(shown, CFlowListDlg::kDeleteId);
        EXPECT_EQ(Sqlite("select FID from b_FlowNo"), "F1\n");
        EXPECT_EQ(RowTexts(shown, 0).value(1), "甲");
        EXPECT_EQ(RowCount(shown), 1);
    });
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定要删除 乙 ？", "您确定要删除 乙 ？"}));
}

TEST_F(FlowDialogs, NewFactorGetsAGuidAndEditingKeepsIt)
{
    FeedbackRecorder recorder;
    CFlowListDlg list(1);
    RunDialog<CFlowListDlg>(list, [&](CFlowListDlg* shown) {
        OnNext<CFlowEditDlg>([](CFlowEditDlg* editor) {
            FindControl<QLineEdit>(editor, CFlowEditDlg::kNameId)->setText("新");
            Click(editor, 1);
        });
        Click(shown, CFlowListDlg::kNewId);
        ASSERT_EQ(RowCount(shown), 1);
        EXPECT_EQ(RowTexts(shown, 0).mid(1, 4), QStringList({"新", "", "%Y%m%d", ""}));

        OnNext<CFlowEditDlg>([](CFlowEditDlg* editor) {
            EXPECT_EQ(FindControl<QLineEdit>(editor, CFlowEditDlg::kNameId)->text(), "新");
            FindControl<QLineEdit>(editor, CFlowEditDlg::kPrefixId)->setText("P");
            Number(editor, CFlowEditDlg::kIndexId)->setValue(42);
            Click(editor, 1);
        });
        Click(shown, CFlowListDlg::kEditId);  // the only row, though none is marked
        EXPECT_EQ(RowTexts(shown, 0).value(2), "P");
    });
    const QString stored = QString::fromStdString(Sqlite("select FID, FName, FPrefix, FIndex, FIndexMin, FIndexType from b_FlowNo"));
    const QRegularExpression guid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\|新\\|P\\|42\\|1\\|4\n$");
    EXPECT_TRUE(guid.match(stored).hasMatch()) << stored.toStdString();
    EXPECT_EQ(recorder.Texts(), QStringList({"新建成功！", "保存成功！"}));
}

TEST_F(FlowDialogs, EditorRefusesValuesInOrder)
{
    const struct {
        int32_t length, minimum, maximum, index;
        const char* name;
        bool skipName;
        const char* control;  // the balloon's edit; none when the values pass
        const char* text;
    } cases[] = {
        {3, 1000, 999999, 1000, "n", false, "id15244", "流水最小值不能大于999！"},
        {3, 1, 1000, 1, "n", false, "id15246", "流水最大值不能大于999！"},
        {5, 10, 5, 5, "n", false, "id15244", "流水最小值不能超过最大值！"},
        {5, 1, 99, 100, "n", false, "id15230", "当前流水超出范围！"},
        {9, 0, 999999999, 999999999, "n", false, nullptr, nullptr},
        {0, 0, 0, 5, "n", false, nullptr, nullptr},  // no index: no range tests
        {5, 1, 99, 1, "", false, "id15225", "名称不能为空！"},
        {5, 1, 99, 1, "", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.minimum << "-" << c.maximum << " @" << c.index);
        FlowNO flow = Factor("F", QString::fromUtf8(c.name));
        flow.FIndexLength = c.length;
        flow.FIndexMin = c.minimum;
        flow.FIndexMax = c.maximum;
        flow.FIndex = c.index;
        FeedbackRecorder recorder;
        CFlowEditDlg editor(1, flow);
        RunDialog<CFlowEditDlg>(editor, [&](CFlowEditDlg* shown) { EXPECT_EQ(shown->Validate(c.skipName), c.text == nullptr); });
        if (c.text)
            EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Balloon, c.control, QString::fromUtf8(c.text)}}));
        else
            EXPECT_TRUE(recorder.entries.empty());
    }

    // Empty edits are refused before the numbers are compared.
    ASSERT_TRUE(store_->InsertFlow(Factor("F", "n")));
    FeedbackRecorder recorder;
    CFlowEditDlg editor(1, Factor("F", "n"));
    RunDialog<CFlowEditDlg>(editor, [](CFlowEditDlg* shown) {
        for (int id : {CFlowEditDlg::kIndexId, CFlowEditDlg::kMinimumId, CFlowEditDlg::kMaximumId}) {
            Number(shown, id)->findChild<QLineEdit*>()->clear();
            EXPECT_FALSE(shown->Validate(true));
            Number(shown, id)->setValue(1);
            Number(shown, id)->findChild<QLineEdit*>()->setText("1");
        }
        Click(shown, 1);  // stored: the values pass again
    });
    EXPECT_EQ(recorder.Texts(), QStringList({"当前流水不能为空！", "流水最小值不能为空！", "流水最大值不能为空！", "保存成功！"}));
}

// A factor deleted while its editor is open is not saved, nor made anew: the editor says so and
// stays open with the edits.
TEST_F(FlowDialogs, SavingAFactorDeletedMeanwhileKeepsTheEditorOpen)
{
    ASSERT_TRUE(store_->InsertFlow(Factor("F1", "甲")));
    FeedbackRecorder recorder;
    CFlowEditDlg editor(1, Factor("F1", "甲"));
    const int result = RunDialog<CFlowEditDlg>(editor, [&](CFlowEditDlg* shown) {
        FindControl<QLineEdit>(shown, CFlowEditDlg::kPrefixId)->setText("P");
        Sqlite("delete from b_FlowNo");  // another program
        Click(shown, 1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(FindControl<QLineEdit>(shown, CFlowEditDlg::kPrefixId)->text(), "P");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Sqlite("select count(*) from b_FlowNo"), "0\n");
    EXPECT_EQ(recorder.Texts(), QStringList({"该流水因子已不存在，无法保存！"}));
}

TEST_F(FlowDialogs, LengthStepsResetTheRange)
{
    CFlowEditDlg editor(1);
    RunDialog<CFlowEditDlg>(editor, [](CFlowEditDlg* shown) {
        auto* stepper = FindControl<morvak::Stepper>(shown, CFlowEditDlg::kLengthStepperId);
        const auto range = [shown] {
            return QStringList{Number(shown, CFlowEditDlg::kLengthId)->text(),
                               Number(shown, CFlowEditDlg::kMinimumId)->text(),
                               Number(shown, CFlowEditDlg::kMaximumId)->text()};
        };
        Number(shown, CFlowEditDlg::kIndexId)->setValue(77);
        stepper->stepBy(1);
        EXPECT_EQ(range(), QStringList({"6", "1", "999999"}));
        stepper->stepBy(10);
        EXPECT_EQ(range(), QStringList({"9", "1", "999999999"}));  // no group separators
        stepper->stepBy(-10);
        EXPECT_EQ(range(), QStringList({"0", "0", "0"}));
        EXPECT_EQ(Number(shown, CFlowEditDlg::kIndexId)->value(), 77);
        EXPECT_TRUE(shown->Validate(true));
    });
}

TEST_F(FlowDialogs, PreviewShowsFiveTextsOfTheValuesInTheControls)
{
    PinnedZone zone;
    CFlowEditDlg fresh(1);
    RunDialog<CFlowEditDlg>(fresh, [](CFlowEditDlg* shown) {
        const QString day = Today("yyyyMMdd");
        QString expected;
        for (int i = 1; i <= 5; ++i) expected += day + QStringLiteral("%1\n").arg(i, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(PreviewText(shown), expected);

        Click(shown, CFlowEditDlg::kMonthButtonId);
        EXPECT_EQ(FindControl<QLineEdit>(shown, CFlowEditDlg::kDateFormatId)->text(), "%Y%m");
        Click(shown, CFlowEditDlg::kPreviewId);  // the name is empty: previews all the same
        EXPECT_TRUE(PreviewText(shown).startsWith(Today("yyyyMM") + "00001\n"));
        EXPECT_EQ(PreviewText(shown).split('\n').first().size(), 11);
    });

    // Counting down from 3 wraps to the maximum; the daily reset is not applied to samples even
    // though the factor was never taken; the offset moves the year.
    FlowNO down = Factor("F", "d");
    down.FIndex = 3;
    down.FIndexMin = 1;
    down.FIndexStep = -1;
    down.FIndexType = 4;
    down.FDateFormat = "%Y|";
    down.FDateOffset = 1;
    down.FDateOffsetType = 0;
    CFlowEditDlg editor(1, down);
    RunDialog<CFlowEditDlg>(editor, [](CFlowEditDlg* shown) {
        const QString year = QString::number(Today("yyyy").toInt() + 1) + "|";
        EXPECT_EQ(PreviewText(shown), year + "00003\n" + year + "00002\n" + year + "00001\n" + year + "99999\n" + year +
                                          "99998\n");
        EXPECT_EQ(FindControl<QComboBox>(shown, CFlowEditDlg::kResetId)->currentText(), "日");
        EXPECT_EQ(FindControl<QComboBox>(shown, CFlowEditDlg::kOffsetUnitId)->currentText(), "年");

        // The offset's extremes in every unit still preview five texts.
        for (int unit = 0; unit < 5; ++unit)
            for (int offset : {-999999999, 999999999}) {
                FindControl<QComboBox>(shown, CFlowEditDlg::kOffsetUnitId)->setCurrentIndex(unit);
                Number(shown, CFlowEditDlg::kOffsetId)->setValue(offset);
                Click(shown, CFlowEditDlg::kPreviewId);
                const QStringList lines = PreviewText(shown).split('\n');
                EXPECT_EQ(lines.size(), 6) << unit << " " << offset;
                EXPECT_TRUE(lines.first().endsWith("00003")) << lines.first().toStdString();
            }
    });
}

TEST_F(FlowDialogs, DateFormatDialogTriesThePattern)
{
    PinnedZone zone;
    FeedbackRecorder recorder;
    CFlowEditDlg editor(1);
    RunDialog<CFlowEditDlg>(editor, [&](CFlowEditDlg* shown) {
        OnNext<CFlowDateDlg>([](CFlowDateDlg* date) {
            EXPECT_EQ(FindControl<QLineEdit>(date, CFlowDateDlg::kFormatEditId)->text(), "%Y%m%d");
            const QStringList help = FindControl<QLabel>(date, CFlowDateDlg::kHelpId)->text().split('\n');
            EXPECT_EQ(help.size(), 17);
            EXPECT_EQ(help.value(16), "%x —— 月/日/年，%c的前半段");
            QLineEdit* edit = FindControl<QLineEdit>(date, CFlowDateDlg::kFormatEditId);
            edit->setText("%Q");
            Click(date, 1);
            edit->clear();
            Click(date, CFlowDateDlg::kPreviewId);
            edit->setText("%x");
            Click(date, CFlowDateDlg::kPreviewId);
            EXPECT_EQ(FindControl<QLabel>(date, CFlowDateDlg::kResultId)->text(), Today("MM/dd/yy"));
            edit->setText("%Y年");
            Click(date, 1);
        });
        Click(shown, CFlowEditDlg::kDateHelpId);
        EXPECT_EQ(FindControl<QLineEdit>(shown, CFlowEditDlg::kDateFormatId)->text(), "%Y年");

        // Closing the window keeps the editor's pattern.
        OnNext<CFlowDateDlg>([](CFlowDateDlg* date) { FindControl<QLineEdit>(date, CFlowDateDlg::kFormatEditId)->setText("%Y"); });
        Click(shown, CFlowEditDlg::kDateHelpId);
        EXPECT_EQ(FindControl<QLineEdit>(shown, CFlowEditDlg::kDateFormatId)->text(), "%Y年");
    });
    EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Message, "id15218", "日期格式不正确！"},
                                                    {Kind::Balloon, "id15245", "请输入格式串！"}}));
}

TEST_F(FlowDialogs, OnlineStoreWithoutCredentialsStoresNothing)
{
    morvak::DataService::Instance().ReleaseCredentials();
    FeedbackRecorder recorder;
    CFlowEditDlg editor(0);
    EXPECT_EQ(RunDialog<CFlowEditDlg>(editor,
                                      [](CFlowEditDlg* shown) {
                                          FindControl<QLineEdit>(shown, CFlowEditDlg::kNameId)->setText("网");
                                          Click(shown, 1);
                                          EXPECT_TRUE(shown->isVisible());
                                      }),
              QDialog::Rejected);
    EXPECT_EQ(Sqlite("select count(*) from b_FlowNo"), "0\n");

    // The list: the service's refusal leaves it empty; canned replies fill or empty it.
    ASSERT_TRUE(store_->InsertFlow(Factor("L", "本地")));  // not listed online
    CFlowListDlg list(0);
    RunDialog<CFlowListDlg>(list, [](CFlowListDlg* shown) {
        EXPECT_EQ(RowCount(shown), 0);
        morvak::HttpPostData reply;
        const QByteArray one = R"({"ret": 0, "data": [{"FID": "S1", "FName": "云", "FIndexType": 2, "FIndexMin": 5}, 3]})";
        reply.bytes.assign(one.begin(), one.end());
        shown->OnServiceMessage(morvak::WM_FLOW_LIST_REPLY, &reply);
        ASSERT_EQ(RowCount(shown), 1);
        EXPECT_EQ(RowTexts(shown, 0).mid(1, 3), QStringList({"云", "", ""}));  // a missing date format is empty
        EXPECT_EQ(RowTexts(shown, 0).mid(8, 3), QStringList({"5 - 99999", "1", "月"}));
        const QByteArray refused = R"({"ret": 1, "msg": "无权限", "data": [{"FID": "S1"}]})";
        reply.bytes.assign(refused.begin(), refused.end());
        shown->OnServiceMessage(morvak::WM_FLOW_LIST_REPLY, &reply);
        EXPECT_EQ(RowCount(shown), 0);
    });
    EXPECT_EQ(recorder.Texts(), QStringList({"请先登录！", "请先登录！", "无权限"}));

    // The service's acceptance ends the editor without a second save.
    CFlowEditDlg accepted(0);
    EXPECT_EQ(RunDialog<CFlowEditDlg>(accepted,
                                      [](CFlowEditDlg* shown) { shown->OnServiceMessage(morvak::WM_FLOW_CHANGED, nullptr); }),
              QDialog::Accepted);
    EXPECT_EQ(Sqlite("select FID from b_FlowNo"), "L\n");
}

}  // namespace flow_dialogs_test
