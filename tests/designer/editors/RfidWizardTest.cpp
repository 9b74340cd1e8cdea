// The RFID wizard worked inside its modal loop: the content checks of both tag families, the
// binding checks that come first, "删除RFID控件", and the JSON of the resulting object.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <gtest/gtest.h>

#include "designer/editors/CRfidWizard.h"
#include "tests/designer/editors/WizardDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"

namespace rfid_wizard_test {

namespace {

using namespace morvak;
using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;

// Controls reached by number in these tests; kName is also the control whose id the empty-field
// balloon carries.
constexpr int kSource = 13220, kName = 13222, kFormat = 13212, kFormatButton = 15228, kPicker = 14046;

struct RfidWizardTest : ::testing::Test {
    FakeDialogs dialogs;
    FeedbackRecorder feedback;
};

void SetTab(CRfidWizard& wizard, int tab)
{
    // Index 0 is the HF page and 1 the UHF page, as the cases below use them.
    Control<QTabBar>(&wizard, CRfidWizard::kTabsId)->setCurrentIndex(tab);
}

void SetContent(CRfidWizard& wizard, const QString& text)
{
    Control<QPlainTextEdit>(&wizard, CRfidWizard::kContentId)->setPlainText(text);
}

void Select(CRfidWizard& wizard, int id, int index)
{
    // Sets a combo index directly, so any kind or area, even one no user could pick this way, can
    // be tried.
    Control<QComboBox>(&wizard, id)->setCurrentIndex(index);
}

TEST_F(RfidWizardTest, ContentChecksOfBothFamilies)
{
    struct Case {
        const char* name;
        int tab;    // 0 HF, 1 UHF
        int list;   // HF kind or UHF area
        bool hex;
        QString content;
        QString refusal;  // empty: accepted
    };
    const QString chinese4 = QStringLiteral("射频标签"), chinese5 = QStringLiteral("射频标签卡");
    const Case cases[] = {
        {"EPC 24 hex", 1, 0, true, QString(24, 'A'), ""},
        {"EPC 25 hex", 1, 0, true, QString(25, 'A'), "内容长度必须为偶数!"},
        {"EPC 26 hex", 1, 0, true, QString(26, 'a'), "内容长度不能大于24!"},
        {"EPC G", 1, 0, true, "0G", "内容包含无效的十六进制字符串!"},
        {"user 40 hex", 1, 1, true, QString(40, 'f'), ""},
        {"user odd hex", 1, 1, true, "ABC", "内容长度必须为偶数!"},
        {"EPC 12 ASCII", 1, 0, false, "ABCDEFGHIJKL", ""},
        {"EPC 13 ASCII", 1, 0, false, "ABCDEFGHIJKLM", "内容字节长度不能大于12!"},
        {"EPC 4 Chinese", 1, 0, false, chinese4, ""},
        {"EPC 5 Chinese", 1, 0, false, chinese5, "内容字节长度不能大于12!"},
        {"user long text", 1, 1, false, QString(200, 'x'), ""},
        {"UHF empty", 1, 0, true, "", "内容不能为空"},
        {"URL mixed case", 0, 0, false, "HtTpS://a.bc", ""},
        {"URL no dot", 0, 0, false, "http://abc", "内容格式不正确!"},
        {"URL ftp", 0, 0, false, "ftp://a.bc", "内容格式不正确!"},
        {"URL short tail", 0, 0, false, "http://a.b", "内容格式不正确!"},
        {"URL trailing newline", 0, 0, false, "http://a.bc\n", "内容格式不正确!"},
        {"URL text after space", 0, 0, false, "http://a.bc x", "内容格式不正确!"},
        {"HF text", 0, 1, false, "任意 text", ""},
        {"HF empty", 0, 1, false, "", "内容不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.entries.clear();
        // A fresh wizard each case starts with type 0, which the refusal branch relies on.
        CRfidWizard wizard(1, nullptr);
        bool closed = false;
        const int result = RunWizard(wizard, dialogs, [&] {
            SetTab(wizard, c.tab);
            Select(wizard, c.tab == 1 ? CRfidWizard::kAreaId : CRfidWizard::kKindId, c.list);
            // The hex box is set on both tabs, yet the stored hex flag is expected to be 1 only
            // for a UHF case with it checked.
            Control<QCheckBox>(&wizard, CRfidWizard::kHexId)->setChecked(c.hex);
            SetContent(wizard, c.content);
            closed = PressOk(wizard);
        });
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(closed);
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_TRUE(feedback.entries.empty());
            EXPECT_EQ(wizard.object.type, c.tab);
            EXPECT_EQ(wizard.object.text, c.content);
            EXPECT_EQ(wizard.object.hex, c.tab == 1 && c.hex ? 1 : 0);
            // Only the chosen family's list is stored; the other comes back as 0.
            EXPECT_EQ(wizard.object.areaType, c.tab == 1 ? c.list : 0);
            EXPECT_EQ(wizard.object.mimeType, c.tab == 0 ? c.list : 0);
        } else {
            EXPECT_FALSE(closed);
            // A refused OK leaves the dialog open, and the run then returns Rejected.
            EXPECT_EQ(result, QDialog::Rejected);
            ASSERT_EQ(feedback.entries.size(), 1u);
            EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13221", c.refusal}));
            EXPECT_EQ(wizard.object.type, 0);  // the family changes only when every check passed
        }
    }
}

TEST_F(RfidWizardTest, MissingSelectionsAreMessages)
{
    // An object whose stored kind and area are out of range opens with nothing selected.
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        feedback.entries.clear();
        CRfidWizard wizard(1, nullptr);
        wizard.object.type = tab;
        // mimeType 5 and areaType -1 lie outside both lists, so neither combo has a selection; the
        // text "00" keeps the single feedback entry to the selection message.
        wizard.object.mimeType = 5;
        wizard.object.areaType = -1;
        wizard.object.text = "00";
        RunWizard(wizard, dialogs, [&] { EXPECT_FALSE(PressOk(wizard)); });
        ASSERT_EQ(feedback.entries.size(), 1u);
        EXPECT_EQ(feedback.entries[0].kind, Kind::Message);
        // A selection is asked for with a message, unlike the content refusals, which are
        // balloons.
        EXPECT_EQ(feedback.entries[0].text, tab == 1 ? "请选择写入区域！" : "请选择内容格式！");
    }
}

TEST_F(RfidWizardTest, LongMultiLineAddressIsRefusedWithoutHanging)
{
    // Grows about 100 KiB of 20-character lines after the scheme; the test finishes only if the
    // address check returns on such input, and it is refused as malformed.
    QString content = "http://";
    while (content.size() < 100 * 1024) content += "a.b.c.d.e.f.g.h.i.j\n";
    CRfidWizard wizard(1, nullptr);
    RunWizard(wizard, dialogs, [&] {
        SetContent(wizard, content);
        EXPECT_FALSE(PressOk(wizard));
    });
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0].text, "内容格式不正确!");
}

TEST_F(RfidWizardTest, BindingIsCheckedBeforeTheContent)
{
    CRfidWizard wizard(1, nullptr);
    RunWizard(wizard, dialogs, [&] {
        SetTab(wizard, 1);
        SetContent(wizard, "G");  // odd and not hex: never reached
        // Turning the binding on with an empty field name makes OK stop at the field, so the
        // invalid content never gets its own balloon.
        Click(&wizard, kSource);
        EXPECT_FALSE(PressOk(wizard));
    });
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13222", "数据源名称不能为空！"}));
}

TEST_F(RfidWizardTest, DeleteEndsWithNoWithoutChecking)
{
    CRfidWizard wizard(1, nullptr);
    wizard.object.text = "kept";
    const int result = RunWizard(wizard, dialogs, [&] {
        SetTab(wizard, 1);
        SetContent(wizard, "G");
        // Delete ends the run with kDeleteResult; no check runs and the object keeps its text.
        Click(&wizard, CRfidWizard::kDeleteId);
    });
    EXPECT_EQ(result, CRfidWizard::kDeleteResult);
    EXPECT_TRUE(feedback.entries.empty());
    EXPECT_EQ(wizard.object.text, "kept");
}

TEST_F(RfidWizardTest, OpensAnUltraHighObjectOnItsTab)
{
    CRfidWizard wizard(1, nullptr);
    // A new wizard's object starts with hex 1; the object is changed before the run so the dialog
    // opens on these stored values.
    EXPECT_EQ(wizard.object.hex, 1);
    wizard.object.type = 1;
    wizard.object.areaType = 1;
    wizard.object.readonly = 1;
    wizard.object.hex = 0;
    wizard.object.text = "abc";
    wizard.object.dataSource = "编号";
    wizard.object.format = "{0}";
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Control<QTabBar>(&wizard, CRfidWizard::kTabsId)->currentIndex(), 1);
        // UHF shows the area combo under this label and hides the kind combo; switching to HF
        // swaps them back and hides the hex box.
        EXPECT_EQ(Control<QLabel>(&wizard, CRfidWizard::kKindLabelId)->text(), "区域");
        EXPECT_FALSE(Control(&wizard, CRfidWizard::kKindId)->isVisibleTo(&wizard));
        EXPECT_TRUE(Control(&wizard, CRfidWizard::kAreaId)->isVisibleTo(&wizard));
        EXPECT_EQ(Control<QComboBox>(&wizard, CRfidWizard::kAreaId)->currentIndex(), 1);
        EXPECT_FALSE(Checked(&wizard, CRfidWizard::kHexId));
        EXPECT_TRUE(Checked(&wizard, CRfidWizard::kLockId));
        EXPECT_TRUE(Checked(&wizard, kSource));
        EXPECT_EQ(Text(&wizard, kName), "编号");
        EXPECT_TRUE(Checked(&wizard, kFormat));
        EXPECT_TRUE(Enabled(&wizard, kFormatButton));
        SetTab(wizard, 0);
        EXPECT_EQ(Control<QLabel>(&wizard, CRfidWizard::kKindLabelId)->text(), "类型");
        EXPECT_TRUE(Control(&wizard, CRfidWizard::kKindId)->isVisibleTo(&wizard));
        EXPECT_FALSE(Control(&wizard, CRfidWizard::kHexId)->isVisibleTo(&wizard));
        // "数据源" off takes the format check and button with it.
        Click(&wizard, kSource);
        EXPECT_FALSE(Enabled(&wizard, kPicker));
        EXPECT_FALSE(Enabled(&wizard, kFormat));
        EXPECT_FALSE(Enabled(&wizard, kFormatButton));
    });
}

// The object's JSON: "dataSource" only with a field, "formatType"/"format" only with a format too.
TEST_F(RfidWizardTest, JsonKeysFollowTheBinding)
{
    struct Case {
        const char* name;
        bool bind;
        bool format;
        const char* keys;
    };
    // The keys come out sorted, so each expected string is alphabetical.
    const Case cases[] = {
        {"unbound", false, false, "areaType,hex,mimeType,readonly,text,type"},
        {"field", true, false, "areaType,dataSource,hex,mimeType,readonly,text,type"},
        {"field and format", true, true, "areaType,dataSource,format,formatType,hex,mimeType,readonly,text,type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake format dialog answers type 0 and "{0}"; it is set each case though only the
        // format case opens it.
        dialogs.format = std::make_pair(uint8_t{0}, QStringLiteral("{0}"));
        CRfidWizard wizard(1, nullptr);
        RunWizard(wizard, dialogs, [&] {
            // Kind 1 on the default HF tab takes any non-empty text, so "sample" passes.
            Select(wizard, CRfidWizard::kKindId, 1);
            SetContent(wizard, "sample");
            if (c.bind) {
                Click(&wizard, kSource);
                Type(&wizard, kName, "编号");
            }
            if (c.format) {
                Click(&wizard, kFormat);
                Click(&wizard, kFormatButton);
            }
            EXPECT_TRUE(PressOk(wizard));
        });
        if (c.format) {
            // The format dialog was given the field name paired with the current content as its
            // first variable.
            EXPECT_EQ(dialogs.variables.front(), std::make_pair(QStringLiteral("编号"), QStringLiteral("sample")));
        }
        std::string json;
        wizard.object.ToJson(json);
        // python3 reads the JSON from stdin and prints its sorted top-level keys; exit code 0 also
        // shows the text parsed as JSON.
        const auto run = qdktest::RunCommand(
            "/usr/bin/python3", {"-c", "import json,sys; print(','.join(sorted(json.load(sys.stdin))))"}, json);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(QString::fromStdString(run.out).trimmed(), c.keys);
    }
}

}  // namespace

}  // namespace rfid_wizard_test
