// The table, image and symbol editors, driven inside their modal loops.
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/editors/CDataGridWizard.h"
#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CImageEditor.h"
#include "designer/editors/CLabelArtWizard.h"
#include "designer/editors/CPathEditor.h"
#include "designer/editors/CTableEditor.h"
#include "designer/editors/CTableWizard.h"
#include "model/design/DPaper.h"
#include "model/design/DTable.h"
#include "tests/designer/editors/WizardDriver.h"
#include "tests/support/SpinArrows.h"
#include "ui/ColorButton.h"
#include "ui/FeedbackRecorder.h"
#include "ui/HeaderBand.h"
#include "ui/Stepper.h"

namespace object_editors_test {

namespace {

using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;

TEST(ObjectDialogs, CaptionsAndHeaders)
{
    DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    // A one-cell table is enough here; only the table editor's caption and header are looked at.
    const auto table = DTable::CreateAt(paper, {0, 0}, 1, 1, 100, 100, 20, 0, -1, 0);
    CLabelArtWizard art(nullptr);
    CTableWizard tableWizard(6000, 4000, nullptr);
    CDataGridWizard grid(1, nullptr, nullptr);
    CTableEditor tableEditor(*table, nullptr);
    CImageEditor image(nullptr);
    CPathEditor symbol(nullptr);
    struct Row {
        QDialog* dialog;
        const char* id;
        const char* caption;
        const char* title;
        const char* subtitle;
    };
    // Each row pairs a dialog with the objectName, window title, header title and subtitle it must
    // show.
    const Row rows[] = {
        {&art, "id15209", "艺术字向导", "艺术字对象", "定义艺术字对象的内容和样式。"},
        {&tableWizard, "id15017", "表格", "表格对象", "定义表格对象的内容和样式。"},
        {&grid, "id15360", "动态表格", "动态表格对象", "定义动态表格对象的数据源、字体和样式。"},
        {&tableEditor, "id13258", "表格", "表格对象", "定义表格对象的内容和样式。"},
        {&image, "id13261", "图片向导", "图片对象", "定义图片对象数据源。"},
        {&symbol, "id13016", "符号向导", "符号对象", "定义符号对象的内容和样式。"},
    };
    // Each dialog must hold a header band; ASSERT stops the test at the first one without, and the
    // row's id is streamed into every failure to tell the dialogs apart.
    for (const Row& row : rows) {
        const HeaderBand* band = row.dialog->findChild<HeaderBand*>();
        ASSERT_NE(band, nullptr) << row.id;
        EXPECT_EQ(row.dialog->objectName(), row.id);
        EXPECT_EQ(row.dialog->windowTitle(), row.caption) << row.id;
        EXPECT_EQ(band->Title(), row.title) << row.id;
        EXPECT_EQ(band->Subtitle(), row.subtitle) << row.id;
    }
}

// A 60 × 40 mm label holding a table of 2 rows of 8 mm and 3 columns of 15 mm.
struct TableEditorTest : ::testing::Test {
    DPaper paper;
    std::unique_ptr<DTable> table;

    void SetUp() override
    {
        paper.width = 6000;
        paper.height = 4000;
        // Units are hundredths of a millimetre: a 6000 × 4000 paper, the table at (100, 100) with
        // 2 rows and 3 columns of 1500 × 800; 30, 0xFF and 2 are the line width, colour and style
        // the editor is expected to read back.
        table = DTable::CreateAt(paper, {100, 100}, 2, 3, 1500, 800, 30, 0xFF, -1, 2);
        // This angle is checked to come back unchanged after OK.
        table->angle = 90;
    }

    // Runs the editor, works it with act and presses OK.
    void Run(CTableEditor& editor, const std::function<void()>& act)
    {
        // Registered before exec so the handler runs inside the modal loop; it presses the OK
        // button, id 1, once act is done, which ends exec.
        qdktest::OnNextModal<CTableEditor>([&](CTableEditor* shown) {
            act();
            FindControl<QPushButton>(shown, 1)->click();
        });
        editor.exec();
    }
};

TEST_F(TableEditorTest, SplitsThePaperOrTheTableOnlyWithBatch)
{
    CTableEditor editor(*table, nullptr);
    Run(editor, [&] {
        // Until batch is on, both size boxes, the width stepper and both split buttons are
        // disabled, though the boxes already show the paper split.
        for (int id : {CTableEditor::kCellWidthId, CTableEditor::kCellHeightId, CTableEditor::kCellWidthSpinId,
                       CTableEditor::kPaperSplitId, CTableEditor::kTableSplitId})
            EXPECT_FALSE(Enabled(&editor, id)) << id;
        EXPECT_EQ(Text(&editor, CTableEditor::kCellWidthId), "19.33");  // (6000 - 200) / 3
        EXPECT_EQ(Text(&editor, CTableEditor::kCellHeightId), "19.00");  // (4000 - 200) / 2
        Click(&editor, CTableEditor::kBatchId);
        EXPECT_TRUE(Enabled(&editor, CTableEditor::kTableSplitId));
        // The table split shows the table's own cell size, 1500 and 800 hundredths.
        Click(&editor, CTableEditor::kTableSplitId);
        EXPECT_EQ(Text(&editor, CTableEditor::kCellWidthId), "15.00");
        EXPECT_EQ(Text(&editor, CTableEditor::kCellHeightId), "8.00");
        // One click on each stepper's up arrow, found by where it is drawn, raises the width by
        // 0.10 mm, from 15.00 to 15.10.
        for (int spin : {CTableEditor::kCellWidthSpinId, CTableEditor::kCellHeightSpinId}) {
            Stepper* stepper = Control<Stepper>(&editor, spin);
            QTest::mouseClick(stepper, Qt::LeftButton, {}, qdktest::SpinArrowCentre(stepper, QStyle::SC_SpinBoxUp));
        }
        EXPECT_EQ(Text(&editor, CTableEditor::kCellWidthId), "15.10");
        // The paper split replaces the stepped width with 19.33 again; the values last shown, 1933
        // and 1900, are what batch stores, not the table's.
        Click(&editor, CTableEditor::kPaperSplitId);
        EXPECT_EQ(Text(&editor, CTableEditor::kCellWidthId), "19.33");
    });
    EXPECT_TRUE(editor.batch);
    EXPECT_EQ(editor.cellWidth, 1933);
    EXPECT_EQ(editor.cellHeight, 1900);
    // Angle and the three line settings are taken from the table unchanged.
    EXPECT_EQ(editor.angle, 90);
    EXPECT_EQ(editor.lineWidth, 30);
    EXPECT_EQ(editor.lineColor, 0xFF);
    EXPECT_EQ(editor.lineStyle, 2);
}

TEST_F(TableEditorTest, WithoutBatchTheCellSizeStaysAtItsDefault)
{
    CTableEditor editor(*table, nullptr);
    Run(editor, [&] {
        Click(&editor, CTableEditor::kBatchId);
        Click(&editor, CTableEditor::kTableSplitId);
        // The second click turns batch off again; the editor then reports the 1000 × 1000 default
        // instead of the 1500 × 800 split it showed.
        Click(&editor, CTableEditor::kBatchId);
    });
    EXPECT_FALSE(editor.batch);
    EXPECT_EQ(editor.cellWidth, 1000);
    EXPECT_EQ(editor.cellHeight, 1000);
}

// An image editor whose file chooser answers from a list.
struct ScriptedImageEditor : CImageEditor {
    using CImageEditor::CImageEditor;
    QStringList files;
    // Hands out the queued paths in order and an empty path once the list runs out.
    QString ChoosePictureFile() override { return files.isEmpty() ? QString() : files.takeFirst(); }
};

struct ImageEditorTest : ::testing::Test {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FeedbackRecorder feedback;

    QString Picture(const char* name, int width, int height)
    {
        // Writes a solid red image of the given size into the temporary directory; EXPECT is used
        // because gtest's ASSERT cannot sit in a function that returns a value.
        const QString path = dir.filePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(ImageEditorTest, BindingIsClearedWhenUncheckedAndRequiredWhenChecked)
{
    ScriptedImageEditor editor(nullptr);
    editor.dataSource = "图片";
    editor.angle = 270;
    dialogs.field = "照片";
    RunWizard(editor, dialogs, [&] {
        // A non-empty stored field opens with the binding on and the picker enabled.
        EXPECT_TRUE(Checked(&editor, CImageEditor::kDataSourceCheckId));
        EXPECT_TRUE(Enabled(&editor, CImageEditor::kPickerId));
        Click(&editor, CImageEditor::kPickerId);
        // The picker is handed the current field name, and its answer replaces the text in the
        // box.
        EXPECT_EQ(dialogs.fieldIn, "图片");
        EXPECT_EQ(Text(&editor, CImageEditor::kDataSourceId), "照片");
        Type(&editor, CImageEditor::kDataSourceId, "");
        // An empty name with the binding on is refused with a message on the dialog itself
        // (id13261), not with a balloon.
        EXPECT_FALSE(PressOk(editor));
        Type(&editor, CImageEditor::kDataSourceId, "照片");
        // Turning the binding off disables the box; on OK the stored field is then empty even
        // though the box still holds a name.
        Click(&editor, CImageEditor::kDataSourceCheckId);
        EXPECT_FALSE(Enabled(&editor, CImageEditor::kDataSourceId));
        Click(&editor, CImageEditor::kNotPrintedId);
        EXPECT_TRUE(PressOk(editor));
    });
    EXPECT_EQ(feedback.entries, (std::vector<FeedbackRecorder::Entry>{{Kind::Message, "id13261", "数据源名称不能为空！"}}));
    EXPECT_EQ(editor.dataSource, "");
    EXPECT_TRUE(editor.notPrinted);
    EXPECT_EQ(editor.angle, 270);
}

TEST_F(ImageEditorTest, KeepsTheLastLoadedPictureAndRefusesOtherFiles)
{
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();

    ScriptedImageEditor editor(nullptr);
    // Two real pictures, 20 × 10 and 30 × 40, then a text file with a picture suffix; each click
    // of the new-picture button takes the next path.
    editor.files = {Picture("a.png", 20, 10), Picture("b.bmp", 30, 40), text.fileName()};
    QImage drawn;
    RunWizard(editor, dialogs, [&] {
        for (int i = 0; i < 3; ++i) Click(&editor, CImageEditor::kNewPictureId);
        // Rendered while the dialog is still shown, so the preview area can be sampled after the
        // loop ends.
        drawn = QImage(editor.size(), QImage::Format_RGB32);
        editor.render(&drawn, {}, {}, QWidget::DrawWindowBackground);  // the dialog without its controls
    });
    // Only the text file fails, with one message, and the 30 × 40 picture loaded before it is
    // kept.
    EXPECT_EQ(feedback.Texts(), QStringList{"图片加载失败！"});
    ASSERT_TRUE(editor.newPicture);
    EXPECT_EQ(editor.newPicture->size(), QSize(30, 40));
    EXPECT_EQ(drawn.pixelColor(240, 230), QColor(Qt::red));  // within the 150 × 150 area at (165, 155)

    // A cancelled editor still owns its picture and frees it (checked by the sanitizer).
    ScriptedImageEditor cancelled(nullptr);
    // Loads one picture and then leaves the editor without OK.
    cancelled.files = {Picture("c.png", 5, 5)};
    EXPECT_EQ(RunWizard(cancelled, dialogs, [&] { Click(&cancelled, CImageEditor::kNewPictureId); }),
              QDialog::Rejected);
}

TEST(CPathEditor, ColoursAndAngleRoundTripWithNoFill)
{
    FakeDialogs dialogs;
    CPathEditor editor(nullptr);
    editor.angle = -90;
    editor.borderColor = 0x00FF00;
    editor.fillColor = 0x123456;
    RunWizard(editor, dialogs, [&] {
        // 13018 and 13019 are used here as the border and fill colour buttons; the border button
        // starts with the stored colour.
        EXPECT_EQ(Control<ColorButton>(&editor, 13018)->GetColor(), 0x00FF00);
        Control<ColorButton>(&editor, 13019)->AutomaticAction()->trigger();  // "无"
        EXPECT_TRUE(PressOk(editor));
    });
    EXPECT_EQ(editor.angle, -90);
    EXPECT_EQ(editor.borderColor, 0x00FF00);
    // The automatic choice is stored as -1, while the border colour and the angle round-trip
    // unchanged.
    EXPECT_EQ(editor.fillColor, -1);
}

}  // namespace

}  // namespace object_editors_test
