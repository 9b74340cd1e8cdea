// The data-binding block of the bound wizards, worked through the single-line text wizard and a
// wizard with the barcode wizards' block, with every nested dialog faked.
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "designer/editors/BindingBlock.h"
#include "designer/editors/CLabelWizard.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DPaper.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/FeedbackRecorder.h"

namespace binding_block_test {

namespace {

using namespace morvak;
using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;

// Control ids that Enabled, Checked, Text, Click and Type look up. Feedback anchors are written as
// "id" plus the number, so a balloon at kName reads "id13202" and one at kFormatBox reads
// "id15227".
constexpr int kSource = 13203, kName = 13202, kPicker = 14046, kFormat = 13212, kFormatBox = 15227,
              kFormatButton = 15228, kSerial = 15224, kFactorBox = 15225, kFactorButton = 15226,
              kPreview = 15211, kKeyword = 15220, kContent = 13204;

// The barcode wizards' block on a bare wizard: its OK runs the block's checks alone.
class BarcodeBlockWizard : public WizardBase {
public:
    BarcodeBlockWizard() : WizardBase({13251, "一维码向导", Band::Painted, "条码对象", "定义条码对象的内容和样式。"}, nullptr)
    {
        // The block writes into this wizard's values, so the test can read what an accepted OK
        // stored without any element.
        block = new BindingBlock(this, BindingBlock::BarcodeWizard(), values, 1, nullptr);
        // Only the block's two check boxes and two boxes go into the body, and the test drives
        // them through ids 13220 and 13222.
        for (QWidget* w : std::initializer_list<QWidget*>{block->dataSourceCheck, block->dataSourceBox,
                                                          block->formatCheck, block->formatBox})
            Body()->addWidget(w);
    }
    void OnInitDialog() override { block->OnInitDialog(); }
    // With &&, TakeDataSource runs only after TakeFactor succeeds. Either one returning false
    // refuses the OK and keeps the wizard open.
    bool OnOK() override { return block->TakeFactor() && block->TakeDataSource(); }
    BindingValues values;
    BindingBlock* block;
};

// Each test gets a fresh paper for elements, a FakeDialogs whose preset answers decide how the
// picker, format editor and factor dialog return, and a FeedbackRecorder whose entries list every
// message and balloon shown.
struct BindingBlockTest : ::testing::Test {
    DPaper paper;
    FakeDialogs dialogs;
    FeedbackRecorder feedback;

    // Returns an element with every binding setting filled: source name, format, automatic serial
    // with factor id and name, and raw content. Tests copy it and clear parts of it.
    DLabelSingleline Bound()
    {
        DLabelSingleline element(paper);
        element.dataSource = "条码";
        element.format = "{0}-A";
        element.autoSerial = true;
        element.serialFactorId = "F1";
        element.serialFactorName = "箱号";
        element.rawContent = "690";
        return element;
    }
};

TEST_F(BindingBlockTest, InitEnablesTheBlockOnlyForABoundValue)
{
    // These controls follow the data-source check. All are off for an unbound element and all are
    // on for Bound(), which also has a format and an automatic serial.
    const int ids[] = {kName, kPicker, kFormat, kPreview, kKeyword, kSerial, kFormatButton, kFactorButton};
    // A wizard built without an element starts unbound: the data-source check is enabled but
    // clear, and the content box is editable.
    CLabelWizard fresh(1, nullptr, nullptr);
    RunWizard(fresh, dialogs, [&] {
        EXPECT_TRUE(Enabled(&fresh, kSource));
        EXPECT_FALSE(Checked(&fresh, kSource));
        for (int id : ids) EXPECT_FALSE(Enabled(&fresh, id)) << id;
        EXPECT_FALSE(Enabled(&fresh, kFormatBox));
        EXPECT_TRUE(Enabled(&fresh, kContent));
    });

    // Built from Bound(), the wizard shows the stored name, format and factor name in their boxes.
    CLabelWizard bound(1, nullptr, Bound(), nullptr);
    RunWizard(bound, dialogs, [&] {
        EXPECT_TRUE(Checked(&bound, kSource));
        for (int id : ids) EXPECT_TRUE(Enabled(&bound, id)) << id;
        EXPECT_TRUE(Checked(&bound, kFormat));
        EXPECT_TRUE(Checked(&bound, kSerial));
        EXPECT_EQ(Text(&bound, kName), "条码");
        EXPECT_EQ(Text(&bound, kFormatBox), "{0}-A");
        EXPECT_EQ(Text(&bound, kFactorBox), "箱号");
        EXPECT_FALSE(Enabled(&bound, kFormatBox));  // shows values only
        EXPECT_FALSE(Enabled(&bound, kFactorBox));
        EXPECT_FALSE(Enabled(&bound, kContent));  // the factor gives the content
    });

    // Bound without format or factor: their buttons stay off.
    DLabelSingleline plain = Bound();
    // Clearing the format and turning off autoSerial leaves the format check enabled but clear,
    // both buttons off and the content box editable again.
    plain.format.clear();
    plain.autoSerial = false;
    CLabelWizard partly(1, nullptr, plain, nullptr);
    RunWizard(partly, dialogs, [&] {
        EXPECT_TRUE(Enabled(&partly, kFormat));
        EXPECT_FALSE(Checked(&partly, kFormat));
        EXPECT_FALSE(Enabled(&partly, kFormatButton));
        EXPECT_FALSE(Enabled(&partly, kFactorButton));
        EXPECT_TRUE(Enabled(&partly, kContent));
    });
}

TEST_F(BindingBlockTest, CommandsSwitchTheirControls)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        // Checking the source turns on its dependants. The format and serial checks each enable
        // their own button, and a checked serial disables the content box until it is cleared
        // again.
        Click(&wizard, kSource);
        for (int id : {kName, kPicker, kFormat, kPreview, kKeyword, kSerial}) EXPECT_TRUE(Enabled(&wizard, id)) << id;
        Click(&wizard, kFormat);
        EXPECT_TRUE(Enabled(&wizard, kFormatButton));
        Click(&wizard, kSerial);
        EXPECT_TRUE(Enabled(&wizard, kFactorButton));
        EXPECT_FALSE(Enabled(&wizard, kContent));
        Click(&wizard, kSerial);
        EXPECT_FALSE(Enabled(&wizard, kFactorButton));
        EXPECT_TRUE(Enabled(&wizard, kContent));
        // Clearing the source turns all its dependants off again, even though format and serial
        // are still checked.
        Click(&wizard, kSource);
        for (int id : {kName, kPicker, kFormat, kPreview, kKeyword, kSerial}) EXPECT_FALSE(Enabled(&wizard, id)) << id;
    });
}

TEST_F(BindingBlockTest, PickerStartsFromTheBoxAndFillsItOnlyOnOk)
{
    // The first constructor argument reaches the picker as the local store, 7 here.
    CLabelWizard wizard(7, nullptr, Bound(), nullptr);
    RunWizard(wizard, dialogs, [&] {
        // With no field preset the picker counts as cancelled. It still got the box text as its
        // starting field, and the box keeps that text.
        Click(&wizard, kPicker);  // cancelled
        EXPECT_EQ(dialogs.fieldIn, "条码");
        EXPECT_EQ(dialogs.localStoreIn, 7);
        EXPECT_EQ(Text(&wizard, kName), "条码");
        // Once dialogs.field is set, the picker returns it and the name box shows it.
        dialogs.field = "品名";
        Click(&wizard, kPicker);
        EXPECT_EQ(Text(&wizard, kName), "品名");
    });
    EXPECT_EQ(wizard.binding.dataSource, "条码");  // nothing stored before OK
}

TEST_F(BindingBlockTest, FormatButtonWithoutAFieldNameOnlyShowsABalloon)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kSource);
        Click(&wizard, kFormat);
        // The name box is empty, so the format button reports at the name box instead of opening
        // the editor, and formatRuns stays 0.
        Click(&wizard, kFormatButton);
    });
    EXPECT_EQ(dialogs.formatRuns, 0);
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13202", "数据源名称不能为空！"}));
}

TEST_F(BindingBlockTest, FormatEditorGetsTheFieldFirstThenTheOtherFields)
{
    DLabelSingleline element = Bound();
    element.formatType = 0;
    CLabelWizard wizard(1, nullptr, element, nullptr);
    // Other field values go to the format editor after the typed field.
    wizard.binding.otherFieldValues = {{"规格", "大"}, {"品名", "苹果"}};
    dialogs.format = {uint8_t{1}, "function format(data) return data[\"品名\"] end"};
    const int result = RunWizard(wizard, dialogs, [&] {
        // The name and content are typed without pressing OK, so the editor's variables come from
        // the boxes and not from the stored binding.
        Type(&wizard, kName, "货号");
        Control<QLineEdit>(&wizard, kContent)->setText("A-1");
        Click(&wizard, kFormatButton);
        EXPECT_EQ(Text(&wizard, kFormatBox), dialogs.format->second);
        EXPECT_EQ(wizard.binding.dataSource, "条码");  // the box is not stored by the editor
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The first variable pairs the typed name 货号 with the content A-1. kindIn and textIn carry the
    // element's formatType 0 and its stored format.
    const FormatVariables expected{{"货号", "A-1"}, {"品名", "苹果"}, {"规格", "大"}};
    EXPECT_EQ(dialogs.variables, expected);
    EXPECT_EQ(dialogs.kindIn, 0);
    EXPECT_EQ(dialogs.textIn, "{0}-A");
    // OK stores the kind and text the editor returned, together with the name typed earlier.
    EXPECT_EQ(wizard.binding.formatKind, 1);
    EXPECT_EQ(wizard.binding.formatText, dialogs.format->second);
    EXPECT_EQ(wizard.binding.dataSource, "货号");
}

TEST_F(BindingBlockTest, CancelledFormatEditorChangesNothing)
{
    // dialogs.format is unset, so the editor runs once and is treated as cancelled, leaving both
    // the box and the binding at {0}-A.
    CLabelWizard wizard(1, nullptr, Bound(), nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kFormatButton);
        EXPECT_EQ(Text(&wizard, kFormatBox), "{0}-A");
    });
    EXPECT_EQ(dialogs.formatRuns, 1);
    EXPECT_EQ(wizard.binding.formatText, "{0}-A");
}

TEST_F(BindingBlockTest, ChosenFactorReplacesTypedContent)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    // The fake factor dialog returns id F9, name 批次 and content SN0001.
    dialogs.factor = FactorChoice{"F9", "批次", "SN0001"};
    RunWizard(wizard, dialogs, [&] {
        // Content typed before binding is overwritten by the factor's content once a factor is
        // chosen.
        Control<QLineEdit>(&wizard, kContent)->setText("手工");
        Click(&wizard, kSource);
        Type(&wizard, kName, "批号");
        Click(&wizard, kSerial);
        Click(&wizard, kFactorButton);
        EXPECT_EQ(Text(&wizard, kFactorBox), "批次");
        EXPECT_EQ(Text(&wizard, kContent), "SN0001");
        EXPECT_TRUE(PressOk(wizard));
    });
    // OK stores the serial flag, the factor's id and name as flowId and flowName, and the factor's
    // content.
    EXPECT_TRUE(wizard.binding.autoSerial);
    EXPECT_EQ(wizard.binding.flowId, "F9");
    EXPECT_EQ(wizard.binding.flowName, "批次");
    EXPECT_EQ(wizard.binding.content, "SN0001");
}

// Each refused OK: what it shows, where, and the wizard stays open.
TEST_F(BindingBlockTest, OkChecksShowTheirMessages)
{
    // Each case names a setup that makes OK fail and gives the single feedback entry it must
    // produce.
    struct Case {
        const char* name;
        std::function<void(WizardBase&)> set;
        FeedbackRecorder::Entry shown;
    };
    const auto bind = [](WizardBase& w, const QString& name) {
        Click(&w, kSource);
        Type(&w, kName, name);
    };
    // Each case passes every check but its own. The factor case has a name, and the two format
    // cases have a name and a checked format.
    const Case cases[] = {
        {"factor", [&](WizardBase& w) { bind(w, "批号"); Click(&w, kSerial); },
         {Kind::Message, "id13250", "请选择流水因子！"}},
        {"name", [&](WizardBase& w) { bind(w, ""); }, {Kind::Message, "id13250", "数据源名称不能为空！"}},
        {"empty format", [&](WizardBase& w) { bind(w, "批号"); Click(&w, kFormat); },
         {Kind::Balloon, "id15227", "格式串不能为空！"}},
        {"bad format", [&](WizardBase& w) { bind(w, "批号"); Click(&w, kFormat); Type(&w, kFormatBox, "无占位"); },
         {Kind::Balloon, "id15227", "格式串格式不正确！"}},
    };
    // A fresh wizard and cleared feedback for each case keep one case's entries out of the next.
    // RunWizard returns Rejected because no OK was accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.entries.clear();
        CLabelWizard wizard(1, nullptr, nullptr);
        const int result = RunWizard(wizard, dialogs, [&] {
            c.set(wizard);
            EXPECT_FALSE(PressOk(wizard));
        });
        EXPECT_EQ(result, QDialog::Rejected);
        ASSERT_EQ(feedback.entries.size(), 1u);
        EXPECT_EQ(feedback.entries[0], c.shown);
    }

    // The barcode wizards show a missing name at the name box.
    feedback.entries.clear();
    // In this block the missing-name check reports as a balloon at 13222 rather than as a message.
    // After a name is typed the same OK passes, adds no entry and stores the name in values.
    BarcodeBlockWizard barcode;
    RunWizard(barcode, dialogs, [&] {
        Click(&barcode, 13220);
        EXPECT_FALSE(PressOk(barcode));
        Type(&barcode, 13222, "条码");
        EXPECT_TRUE(PressOk(barcode));
    });
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13222", "数据源名称不能为空！"}));
    EXPECT_EQ(barcode.values.dataSource, "条码");
}

// A format text holding {0} passes the check that refused the placeholder-free text, and OK stores
// it with no feedback.
TEST_F(BindingBlockTest, AcceptedFormatPassesTheCheck)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kSource);
        Type(&wizard, kName, "批号");
        Click(&wizard, kFormat);
        Type(&wizard, kFormatBox, "批号：{0}");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_TRUE(feedback.entries.empty());
    EXPECT_EQ(wizard.binding.formatText, "批号：{0}");
}

}  // namespace

}  // namespace binding_block_test
