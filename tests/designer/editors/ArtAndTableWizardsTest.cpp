// The word-art and table wizards, driven inside their modal loops.
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CLabelArtWizard.h"
#include "designer/editors/CTableWizard.h"
#include "designer/editors/CWordArtStyleDlg.h"
#include "designer/editors/FontGroup.h"
#include "model/design/DPaper.h"
#include "model/design/DWordArt.h"
#include "platform/LogFont.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/FeedbackRecorder.h"
#include "ui/Stepper.h"

namespace art_and_table_wizards_test {

namespace {

using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;
using Art = CLabelArtWizard;

// Clicks the style button and answers the picker with name, or cancels it when name is empty.
void PickStyle(Art& wizard, const QString& name)
{
    // The handler runs inside the picker's own modal loop, so it is registered before the click
    // that opens the picker.
    qdktest::OnNextModal<CWordArtStyleDlg>([name](CWordArtStyleDlg* picker) {
        if (!name.isEmpty()) {
            // An exact match selects only the named style, and button 1 is then clicked.
            for (QListWidgetItem* item : picker->List()->findItems(name, Qt::MatchExactly)) item->setSelected(true);
            FindControl<QPushButton>(picker, 1)->click();
        }
        // Rejects the picker if it is still open, so its loop always ends and Click returns; this
        // is how an empty name cancels.
        if (picker->isVisible()) picker->reject();
    });
    Click(&wizard, Art::kStyleChooseId);
}

QSpinBox* ArcAngle(const QWidget* wizard)
{
    return Control<QSpinBox>(wizard, Art::kArcAngleId);
}

TEST(CLabelArtWizard, NewWizardShowsDefaultsAndStoresThemAsTyped)
{
    FakeDialogs dialogs;
    FeedbackRecorder feedback;
    Art wizard(nullptr);
    bool closed = false;
    const int result = RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, Art::kStyleBoxId), "自由拉伸");
        EXPECT_FALSE(ArcAngle(&wizard)->isEnabled());
        EXPECT_EQ(ArcAngle(&wizard)->value(), 20);
        EXPECT_FALSE(Enabled(&wizard, Art::kThicknessId));
        EXPECT_FALSE(Enabled(&wizard, Art::kThicknessSpinId));
        EXPECT_EQ(Text(&wizard, Art::kThicknessId), "0.10");
        EXPECT_EQ(Text(&wizard, FontGroup::kFontBoxId), "宋体(9pt)");

        // The refused press leaves the dialog open, and the test goes on filling it in.
        EXPECT_FALSE(PressOk(wizard));  // empty text
        Type(&wizard, Art::kContentId, "促销");
        Click(&wizard, Art::kHollowId);
        EXPECT_TRUE(Enabled(&wizard, Art::kThicknessId));
        // One step raises the thickness by 0.10, from 0.10 to 0.20, which is stored as 20 in
        // outlineThickness.
        Control<Stepper>(&wizard, Art::kThicknessSpinId)->stepBy(1);
        EXPECT_EQ(Text(&wizard, Art::kThicknessId), "0.20");
        Click(&wizard, Art::kNotPrintedId);
        closed = PressOk(wizard);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, QDialog::Accepted);
    // Only the refused OK gives feedback: one balloon with the empty-content message.
    EXPECT_EQ(feedback.entries,
              (std::vector<FeedbackRecorder::Entry>{{Kind::Balloon, "id13204", "内容不能为空！"}}));
    EXPECT_EQ(wizard.text, "促销");
    EXPECT_TRUE(wizard.hollow);
    EXPECT_FALSE(wizard.printable);
    EXPECT_EQ(wizard.outlineThickness, 20);
    EXPECT_EQ(wizard.effect, 0);
    EXPECT_EQ(wizard.arcAngle, 20);
    // The untouched font is expected to equal the default font passed through WithLineHeight.
    EXPECT_EQ(wizard.font.lfHeight, WithLineHeight(FontGroup::NewFont()).lfHeight);
}

TEST(CLabelArtWizard, CircleEffectAloneEnablesTheArcAngleWhichIsKeptAfterwards)
{
    FakeDialogs dialogs;
    Art wizard(nullptr);
    RunWizard(wizard, dialogs, [&] {
        Type(&wizard, Art::kContentId, "A");
        // Picking the circle style enables the arc angle, and a non-circle style disables it
        // again.
        PickStyle(wizard, "圆形环绕");
        EXPECT_TRUE(ArcAngle(&wizard)->isEnabled());
        EXPECT_EQ(Text(&wizard, Art::kStyleBoxId), "圆形环绕");
        ArcAngle(&wizard)->setValue(35);
        PickStyle(wizard, "向上弧形");
        EXPECT_FALSE(ArcAngle(&wizard)->isEnabled());
        // Cancelling the picker keeps the last style chosen.
        PickStyle(wizard, "");  // cancelled
        EXPECT_EQ(Text(&wizard, Art::kStyleBoxId), "向上弧形");
        EXPECT_TRUE(PressOk(wizard));
    });
    // The 35 typed while the angle was enabled survives the later disable.
    EXPECT_EQ(wizard.effect, 6);
    EXPECT_EQ(wizard.arcAngle, 35);
}

TEST(CLabelArtWizard, EditCopiesTheElementAndAZeroThicknessStaysZero)
{
    DPaper paper;
    DWordArt element(paper);
    element.text = "环绕";
    element.effect = 1;
    // circleStep shows as the arc angle, 7 below.
    element.circleStep = 7;
    element.outline = true;
    // A zero width with outline set gives an empty but enabled thickness box, and OK must keep it
    // 0 and not fill in the default 0.10.
    element.outlineWidth = 0;
    element.color = 0x0000FF;
    element.angle = 90;
    element.font = FontGroup::NewFont();
    element.font.lfHeight = 318;  // no whole pixel height gives this line height back
    FakeDialogs dialogs;
    Art wizard(element, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, Art::kThicknessId), "");
        EXPECT_TRUE(Enabled(&wizard, Art::kThicknessId));
        EXPECT_TRUE(ArcAngle(&wizard)->isEnabled());
        EXPECT_EQ(ArcAngle(&wizard)->value(), 7);
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.outlineThickness, 0);
    EXPECT_EQ(wizard.textColor, 0x0000FF);
    EXPECT_EQ(wizard.angle, 90);
    EXPECT_EQ(wizard.arcAngle, 7);
    // The font comes back with the element's height unchanged, even though no pixel height maps
    // back to 318.
    EXPECT_EQ(wizard.font.lfHeight, element.font.lfHeight);
}

// A 65 × 45 mm label: usable 6300 × 4300.
TEST(CTableWizard, ProposesAnEvenSplitAndRedoesItOnlyWhenACountChanges)
{
    FakeDialogs dialogs;
    // Removing the 200 margin leaves 6300 × 4300. 6300 / 3 columns = 2100, shown as 21.00, and
    // 4300 / 2 rows = 2150, shown as 21.50.
    CTableWizard wizard(6500, 4500, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowsId), "2");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnsId), "3");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "21.00");
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowHeightId), "21.50");
        EXPECT_EQ(Text(&wizard, CTableWizard::kThicknessId), "0.20");

        // Neither a non-number nor 101 changes the proposed width. Only an accepted count redoes
        // the split, and 4 gives 6300 / 4 = 1575.
        Type(&wizard, CTableWizard::kColumnsId, "abc");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "21.00");
        Type(&wizard, CTableWizard::kColumnsId, "");
        Type(&wizard, CTableWizard::kColumnsId, "101");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "21.00");
        Type(&wizard, CTableWizard::kColumnsId, "4");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "15.75");
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowHeightId), "21.50");

        // The hand-typed width survives a change in rows. Only the row height is redone: 4300 / 3
        // = 1433.33, shown as 14.33.
        Type(&wizard, CTableWizard::kColumnWidthId, "12.5");
        Type(&wizard, CTableWizard::kRowsId, "3");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "12.5");
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowHeightId), "14.33");
        // Stepping rows to 4 gives 4300 / 4 = 1075. One width step down takes 12.5 to 12.40.
        Control<Stepper>(&wizard, CTableWizard::kRowsSpinId)->stepBy(1);
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowsId), "4");
        EXPECT_EQ(Text(&wizard, CTableWizard::kRowHeightId), "10.75");
        Control<Stepper>(&wizard, CTableWizard::kColumnWidthSpinId)->stepBy(-1);
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "12.40");
        Type(&wizard, CTableWizard::kRowsId, "x");  // the last count holds
        Click(&wizard, 15010);  // 180°
        EXPECT_TRUE(PressOk(wizard));
    });
    // Values are stored in hundredths of a millimetre, so 12.40 becomes 1240. rows stays 4 because
    // the x typed last is ignored.
    EXPECT_EQ(wizard.rows, 4);
    EXPECT_EQ(wizard.columns, 4);
    EXPECT_EQ(wizard.columnWidth, 1240);
    EXPECT_EQ(wizard.rowHeight, 1075);
    EXPECT_EQ(wizard.angle, 180);
    EXPECT_EQ(wizard.lineWidth, 20);
    EXPECT_EQ(wizard.fillColor, -1);
}

TEST(CTableWizard, LabelsNarrowerThanTheMarginGiveZeroSizes)
{
    FakeDialogs dialogs;
    // 150 is under the 200 margin, so the usable size is below zero and both sizes show 0.00.
    CTableWizard wizard(150, 150, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "0.00");
        // A new column count still gives 0.00, and the count itself is kept.
        Type(&wizard, CTableWizard::kColumnsId, "7");
        EXPECT_EQ(Text(&wizard, CTableWizard::kColumnWidthId), "0.00");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.columnWidth, 0);
    EXPECT_EQ(wizard.rowHeight, 0);
    EXPECT_EQ(wizard.columns, 7);
}

}  // namespace

}  // namespace art_and_table_wizards_test
