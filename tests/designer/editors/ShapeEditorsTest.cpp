// The five shape editors, driven inside their modal loops.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "designer/editors/CBoxEditor.h"
#include "designer/editors/CDiamondEditor.h"
#include "designer/editors/CEllipseEditor.h"
#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CLineEditor.h"
#include "designer/editors/CPenStyleComboBox.h"
#include "designer/editors/CTriangleEditor.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/SpinArrows.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/HeaderBand.h"
#include "ui/Stepper.h"

namespace shape_editors_test {

namespace {

using namespace morvak;

// Runs the editor; inside its loop act reads and changes the controls, then OK is pressed.
int RunEditor(CShapeEditor& editor, const std::function<void(CShapeEditor*)>& act)
{
    // OnNextModal arms a one-shot hook for the next CShapeEditor that goes modal. The hook runs
    // inside exec(), so act sees the controls already filled from the editor's fields. Clicking
    // the button with id 1 then ends the loop through OK.
    qdktest::OnNextModal<CShapeEditor>([&](CShapeEditor* shown) {
        act(shown);
        FindControl<QPushButton>(shown, 1)->click();
    });
    // exec() returns only after the hook has closed the dialog, so the reference captures in act
    // stay alive for the whole run. The result is QDialog::Accepted when OK closed it.
    return editor.exec();
}

// Edit, Colour, Style and Angle find a control by its id. CaptionsHeadersAndControls compares
// their results with null to tell which editors own which controls.
CFloatEdit* Edit(QWidget* dialog, int id)
{
    return FindControl<CFloatEdit>(dialog, id);
}
ColorButton* Colour(QWidget* dialog, int id)
{
    return FindControl<ColorButton>(dialog, id);
}
CPenStyleComboBox* Style(QWidget* dialog)
{
    return FindControl<CPenStyleComboBox>(dialog, CShapeEditor::kStyleId);
}
QSpinBox* Angle(QWidget* dialog)
{
    return FindControl<QSpinBox>(dialog, 15007);
}

struct Header {
    QString caption, title, subtitle;
};

Header HeaderOf(QWidget& dialog)
{
    // A dialog without a HeaderBand child gives an empty title and subtitle, so the comparison
    // fails on the text rather than on a null pointer.
    const HeaderBand* band = dialog.findChild<HeaderBand*>();
    return {dialog.windowTitle(), band ? band->Title() : QString(), band ? band->Subtitle() : QString()};
}

TEST(ShapeEditors, CaptionsHeadersAndControls)
{
    struct Row {
        std::function<std::unique_ptr<CShapeEditor>()> make;
        int dialogId;
        const char* caption;
        const char* title;
        const char* subtitle;
        // True for the four editors that are expected to carry the fill colour 13019, the angle
        // spin 15007 and the button 15009.
        bool closed;  // fill and rotation
    };
    const Row rows[] = {
        {[] { return std::make_unique<CLineEditor>(); }, 13257, "直线", "直线对象", "定义直线对象的内容和样式。", false},
        {[] { return std::make_unique<CBoxEditor>(); }, 13255, "矩形向导", "矩形对象", "定义矩形对象的内容和样式。", true},
        {[] { return std::make_unique<CEllipseEditor>(); }, 13256, "椭圆", "椭圆对象", "定义椭圆对象的内容和样式。", true},
        {[] { return std::make_unique<CDiamondEditor>(); }, 14040, "菱形", "椭圆对象", "定义椭圆对象的内容和样式。", true},
        {[] { return std::make_unique<CTriangleEditor>(); }, 15390, "三角形", "三角形对象", "定义三角形对象的类型和样式。",
         true},
    };
    // Each row builds a fresh editor and inspects it without calling exec(), so every control must
    // already exist once construction is done.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        std::unique_ptr<CShapeEditor> editor = row.make();
        const Header header = HeaderOf(*editor);
        EXPECT_EQ(header.caption, row.caption);
        EXPECT_EQ(header.title, row.title);
        EXPECT_EQ(header.subtitle, row.subtitle);
        EXPECT_EQ(editor->objectName(), ControlName(row.dialogId));
        EXPECT_NE(Edit(editor.get(), 13213), nullptr);
        EXPECT_NE(FindControl<Stepper>(editor.get(), 13223), nullptr);
        EXPECT_NE(Style(editor.get()), nullptr);
        // This is an ASSERT because the automatic-action check below dereferences the line colour
        // button.
        ASSERT_NE(Colour(editor.get(), 13018), nullptr);
        EXPECT_EQ(Colour(editor.get(), 13019) != nullptr, row.closed);
        EXPECT_EQ(Angle(editor.get()) != nullptr, row.closed);
        EXPECT_EQ(FindControl<QPushButton>(editor.get(), 15009) != nullptr, row.closed);
        // Only the box editor has the 14052 edit, which BoxValuesInAndOut shows is the corner
        // radius. Only the triangle editor has the kind radio 15425.
        EXPECT_EQ(Edit(editor.get(), 14052) != nullptr, row.dialogId == 13255);
        EXPECT_EQ(FindControl<QRadioButton>(editor.get(), 15425) != nullptr, row.dialogId == 15390);
        // Only the line's colour has an automatic entry ("默认", black); fills offer "无" (-1).
        QAction* automatic = Colour(editor.get(), 13018)->AutomaticAction();
        // For the closed shapes the line colour button has no automatic action, and a null action
        // is read as empty text. The line editor's action reads 默认.
        EXPECT_EQ(automatic ? automatic->text() : QString(), row.closed ? "" : "默认");
        if (row.closed) {
            EXPECT_EQ(Colour(editor.get(), 13019)->AutomaticAction()->text(), "无");
        }
    }
}

TEST(ShapeEditors, LineValuesInAndOut)
{
    CLineEditor editor;
    // The width edit shows the stored hundredths with two decimals, so 35 appears as "0.35".
    editor.lineWidth = 35;
    // The colour is printed in base 16, so 0x00123456 reads "123456" with its leading zeros
    // dropped.
    editor.lineColor = 0x00123456;
    editor.lineStyle = 2;
    QStringList shown;
    ASSERT_EQ(RunEditor(editor,
                  [&](CShapeEditor* d) {
                      shown << Edit(d, 13213)->text() << QString::number(Colour(d, 13018)->GetColor(), 16)
                            << QString::number(Style(d)->currentIndex()) << QString::number(Style(d)->count());
                      // "1.255" comes back as 126, not 125, so the text is rounded to the nearest
                      // hundredth rather than cut off.
                      Edit(d, 13213)->setText("1.255");
                      // Triggering 默认 stores 0 (black) as the line colour.
                      Colour(d, 13018)->AutomaticAction()->trigger();  // "默认"
                      Style(d)->setCurrentIndex(4);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(shown, (QStringList{"0.35", "123456", "2", "5"}));
    EXPECT_EQ(editor.lineWidth, 126);
    EXPECT_EQ(editor.lineColor, 0);
    EXPECT_EQ(editor.lineStyle, 4);
}

TEST(ShapeEditors, BoxValuesInAndOutAndItsSpinsStepByATenth)
{
    CBoxEditor editor;
    // The width 20 and the corner radius 95 show as "0.20" in 13213 and "0.95" in 14052.
    editor.lineWidth = 20;
    editor.cornerRadius = 95;
    editor.lineColor = 0x000000FF;
    editor.fillColor = 0x00FF0000;
    editor.lineStyle = 1;
    editor.angle = 45;
    QStringList shown;
    ASSERT_EQ(RunEditor(editor,
                  [&](CShapeEditor* d) {
                      shown << Edit(d, 13213)->text() << Edit(d, 14052)->text()
                            << QString::number(Angle(d)->value());
                      // On both the width stepper 13223 and the corner stepper 14053, two clicks
                      // up and one click down leave one net step up. Going from 0.20 to 0.30 and
                      // from 0.95 to 1.05 shows that one step is 0.10, stored as +10.
                      for (int spin : {13223, 14053}) {
                          Stepper* stepper = FindControl<Stepper>(d, spin);
                          // The clicks land on the arrow centres that the style reports, so they
                          // press the real up and down arrows instead of typing text.
                          const QPoint up = qdktest::SpinArrowCentre(stepper, QStyle::SC_SpinBoxUp);
                          const QPoint down = qdktest::SpinArrowCentre(stepper, QStyle::SC_SpinBoxDown);
                          QTest::mouseClick(stepper, Qt::LeftButton, {}, up);
                          QTest::mouseClick(stepper, Qt::LeftButton, {}, up);
                          QTest::mouseClick(stepper, Qt::LeftButton, {}, down);
                      }
                      shown << Edit(d, 13213)->text() << Edit(d, 14052)->text();
                      Colour(d, 13019)->AutomaticAction()->trigger();  // "无"
                      FindControl<QPushButton>(d, 15010)->click();     // 180°
                  }),
              QDialog::Accepted);
    EXPECT_EQ(shown, (QStringList{"0.20", "0.95", "45", "0.30", "1.05"}));
    EXPECT_EQ(editor.lineWidth, 30);
    EXPECT_EQ(editor.cornerRadius, 105);
    // The line colour and line style were never touched, so OK writes their input values back
    // unchanged.
    EXPECT_EQ(editor.lineColor, 0x000000FF);
    // Picking 无 for the fill stores -1.
    EXPECT_EQ(editor.fillColor, -1);
    EXPECT_EQ(editor.lineStyle, 1);
    EXPECT_EQ(editor.angle, 180);
}

TEST(ShapeEditors, EllipseAndDiamondValuesInAndOut)
{
    CEllipseEditor ellipse;
    CDiamondEditor diamond;
    // Both editors are driven through their CClosedShapeEditor fields, so one loop checks the
    // range handling they share.
    for (CClosedShapeEditor* editor : {static_cast<CClosedShapeEditor*>(&ellipse), static_cast<CClosedShapeEditor*>(&diamond)}) {
        SCOPED_TRACE(editor->windowTitle().toStdString());
        editor->lineWidth = 200000;  // beyond the box's range: shown empty
        editor->fillColor = -1;
        // The angle spin shows -360 as it is, so that value lies inside its range.
        editor->angle = -360;
        editor->lineStyle = 9;       // beyond the last style: the last one
        QStringList shown;
        ASSERT_EQ(RunEditor(*editor,
                      [&](CShapeEditor* d) {
                          shown << Edit(d, 13213)->text() << Colour(d, 13019)->text()
                                << QString::number(Angle(d)->value()) << QString::number(Style(d)->currentIndex());
                          // 2000 × 100 = 200000. That is why lineWidth still reads 200000 after
                          // OK, even though the box first showed it empty.
                          Edit(d, 13213)->setText("2000");  // OK does not check the range
                          Colour(d, 13019)->SetColor(0x00ABCDEF);
                          Angle(d)->setValue(270);
                          Style(d)->setCurrentIndex(3);
                      }),
                  QDialog::Accepted);
        // The fill -1 shows as 无, and style 9 is clamped to the last index, 4.
        EXPECT_EQ(shown, (QStringList{"", "无", "-360", "4"}));
        EXPECT_EQ(editor->lineWidth, 200000);
        EXPECT_EQ(editor->fillColor, 0x00ABCDEF);
        EXPECT_EQ(editor->angle, 270);
        EXPECT_EQ(editor->lineStyle, 3);
    }
}

TEST(ShapeEditors, TriangleKinds)
{
    struct Row {
        int32_t in;
        int checkedId;   // the radio OnInitDialog checks
        int clickId;     // 0: none, -1: uncheck every radio
        int32_t out;
    };
    // Kind 7 falls back to radio 15425 and stores 0. Kind -1 followed by a click on 15428 stores
    // 3. kRight with every radio unchecked stores 0, so OK falls back to the first kind when
    // nothing is checked.
    const Row rows[] = {
        {DTriangle::kEquilateral, 15425, 0, 0}, {DTriangle::kIsosceles, 15426, 0, 1}, {DTriangle::kRight, 15427, 0, 2},
        {DTriangle::kRightIsosceles, 15428, 0, 3}, {7, 15425, 0, 0}, {-1, 15425, 15428, 3},
        {DTriangle::kRight, 15427, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        CTriangleEditor editor;
        editor.triangleKind = row.in;
        // The style -1 is never changed in the loop, yet it comes back as 0. So OK writes the
        // combo's clamped index back into lineStyle.
        editor.lineStyle = -1;  // before the first style: the first one
        int checked = 0;
        // The value -2 can't be a combo index, so it shows up if the hook never ran.
        int style = -2;
        ASSERT_EQ(RunEditor(editor,
                      [&](CShapeEditor* d) {
                          style = Style(d)->currentIndex();
                          for (int id = 15425; id <= 15428; ++id)
                              if (FindControl<QRadioButton>(d, id)->isChecked()) checked = id;
                          if (row.clickId > 0) FindControl<QRadioButton>(d, row.clickId)->click();
                          if (row.clickId < 0) {
                              for (QRadioButton* radio : d->findChildren<QRadioButton*>()) {
                                  // Auto-exclusive radios ignore setChecked(false) on the checked
                                  // button, so exclusivity is turned off first to leave none
                                  // checked.
                                  radio->setAutoExclusive(false);
                                  radio->setChecked(false);
                              }
                          }
                      }),
                  QDialog::Accepted);
        EXPECT_EQ(checked, row.checkedId);
        EXPECT_EQ(editor.triangleKind, row.out);
        EXPECT_EQ(style, 0);
        EXPECT_EQ(editor.lineStyle, 0);
    }
}

TEST(ShapeEditors, CancelLeavesTheValues)
{
    CBoxEditor editor;
    editor.lineWidth = 40;
    editor.cornerRadius = 10;
    editor.fillColor = 0x00FFFFFF;
    editor.angle = 90;
    // The hook changes the width, the corner radius, the fill and the angle, presses 15008, then
    // closes with button id 2.
    qdktest::OnNextModal<CShapeEditor>([](CShapeEditor* d) {
        Edit(d, 13213)->setText("9");
        Edit(d, 14052)->setText("9");
        Colour(d, 13019)->AutomaticAction()->trigger();
        FindControl<QPushButton>(d, 15008)->click();
        FindControl<QPushButton>(d, 2)->click();
    });
    // The result is Rejected and all four fields keep their values, so the editor writes its
    // fields only on OK.
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    EXPECT_EQ(editor.lineWidth, 40);
    EXPECT_EQ(editor.cornerRadius, 10);
    EXPECT_EQ(editor.fillColor, 0x00FFFFFF);
    EXPECT_EQ(editor.angle, 90);
}

}  // namespace

}  // namespace shape_editors_test
