// The data grid wizard and its column editor, driven inside their modal loops.
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "designer/editors/CDataGridWizard.h"
#include "designer/editors/CGridEditorDlg.h"
#include "designer/editors/FontGroup.h"
#include "model/design/DPaper.h"
#include "platform/LogFont.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace grid_wizard_test {

namespace {

using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;
using Grid = CDataGridWizard;
using Column = CGridEditorDlg;

// Looks up the wizard's column list by its control id; every row helper below goes through it
// again, so it always sees the list as it is at that moment.
MarkedList* List(const QWidget* wizard)
{
    return Control<MarkedList>(wizard, Grid::kColumnListId);
}

QStringList RowTexts(const QWidget* wizard, int row)
{
    QStringList texts;
    // Reads the six shown columns of one row in order: name, content, field, alignment text,
    // weight and multi-line text, which is how the expectations below compare them.
    for (int i = 0; i < 6; ++i) texts << List(wizard)->topLevelItem(row)->text(i);
    return texts;
}

// Clicks command on the wizard; the column editor that opens gets act, which must close it.
void WithColumnEditor(Grid& wizard, int command, const std::function<void(Column*)>& act)
{
    // The handler is registered before the click because the click enters the editor's modal loop
    // and returns only once the editor closes; if act leaves it open, reject ends that loop so the
    // test cannot hang.
    qdktest::OnNextModal<Column>([act](Column* editor) {
        act(editor);
        if (editor->isVisible()) editor->reject();
    });
    Click(&wizard, command);
}

struct GridWizardTest : ::testing::Test {
    DPaper paper;
    FakeDialogs dialogs;
    FeedbackRecorder feedback;

    // A stored grid for the edit form: eight rows with rowsFromData 1, which opens with the
    // maximum-rows choice, a row height of 600, and three columns whose last three numbers the
    // later expectations read as alignment (0 left, 1 centre, 2 right), weight and multi-line.
    DGrid Stored()
    {
        DGrid grid(paper);
        grid.dataSource = "明细";
        grid.rowCount = 8;
        grid.rowsFromData = 1;
        grid.rowHeight = 600;
        grid.columns = {{"Name", "", "name", 0, 2, 0}, {"Price", "0", "price", 2, 3, 1}, {"Qty", "", "qty", 1, 1, 0}};
        return grid;
    }
};

TEST_F(GridWizardTest, RefusesAMissingSourceOrColumnsAndStoresTheDefaults)
{
    // The three-argument form opens empty, so the values checked first are the new-grid defaults;
    // "5.00" is stored as a rowHeight of 500, which shows heights are kept in hundredths of a
    // millimetre.
    Grid wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, Grid::kFixedRowsId));
        EXPECT_EQ(Text(&wizard, Grid::kRowCountId), "5");
        EXPECT_EQ(Text(&wizard, Grid::kRowHeightId), "5.00");
        EXPECT_EQ(Text(&wizard, Grid::kFontBoxId), "宋体(9pt)");
        EXPECT_EQ(Control<QComboBox>(&wizard, Grid::kStyleId)->count(), 2);
        // With no field chosen, the first OK is refused with a balloon on the data source box, the
        // first of the three feedback entries expected at the end.
        EXPECT_FALSE(PressOk(wizard));
        dialogs.field = "明细";
        // The fake dialogs answer the field picker with the name just set.
        Click(&wizard, Grid::kPickerId);
        Type(&wizard, Grid::kRowCountId, "");
        EXPECT_FALSE(PressOk(wizard));
        // The third refusal expected below is the column message, not a second row-count balloon,
        // and rowCount ends at 5, so the 5000 does not replace the count.
        Type(&wizard, Grid::kRowCountId, "5000");  // out of range: the last count holds
        EXPECT_FALSE(PressOk(wizard));
        WithColumnEditor(wizard, Grid::kAddId, [](Column* editor) {
            EXPECT_TRUE(Checked(editor, Column::kLeftId));
            EXPECT_EQ(Text(editor, Column::kWeightId), "1");
            Type(editor, Column::kNameId, "品名");
            Type(editor, Column::kDataSourceId, "name");
            // Id 1 is the OK button; the left alignment and weight 1 seen in the new editor come
            // back in the stored column as 0 and 1.
            Click(editor, 1);
        });
        EXPECT_TRUE(PressOk(wizard));
    });
    // Each balloon's objectName is "id" plus the control it points at, while the column refusal is
    // a message on the dialog itself, whose objectName is id15360.
    EXPECT_EQ(feedback.entries, (std::vector<FeedbackRecorder::Entry>{{Kind::Balloon, "id13222", "数据源不能为空"},
                                                                       {Kind::Balloon, "id15376", "行数不能为空"},
                                                                       {Kind::Message, "id15360", "列集合不能为空"}}));
    EXPECT_EQ(wizard.dataSource, "明细");
    EXPECT_EQ(wizard.rowCount, 5);
    EXPECT_EQ(wizard.rowCountType, 0);
    EXPECT_EQ(wizard.rowHeight, 500);
    EXPECT_EQ(wizard.columns, (std::vector<DGridColumn>{{"品名", "", "name", 0, 1, 0}}));
    const LOGFONTW expected = WithLineHeight(FontGroup::NewFont());
    EXPECT_EQ(wizard.font.lfHeight, expected.lfHeight);
    EXPECT_EQ(wizard.font.lfWeight, 400);
    EXPECT_EQ(FaceName(wizard.font), "宋体");
}

// The grid's field name has only its record's 50-byte field: a name of more than 49 bytes of
// UTF-8, typed or picked, is refused.
TEST_F(GridWizardTest, RefusesAFieldNameItsRecordCannotHold)
{
    // Sixteen characters of three UTF-8 bytes each give 48 bytes; adding "a" makes 49 and is
    // accepted, and adding another CJK character makes 51 and is refused.
    const QString sixteen = "商品名称规格型号及产地说明生产日";            // 48 bytes
    const QString tooLong = "商品名称规格型号及产地说明生产日期批次号码";  // 20 characters, 60 bytes
    const struct {
        QString name;
        bool picked;
        bool accepted;
    } cases[] = {
        {sixteen, false, true},         {QString(49, 'a'), false, true}, {sixteen + "a", true, true},
        {sixteen + "期", false, false}, {QString(50, 'a'), true, false}, {tooLong, true, false},
    };
    const DGrid grid = Stored();
    // Each case builds its own wizard from the same stored grid and clears the shared recorder, so
    // one case's refusal never shows in the next; typed and picked names are both tried on each
    // side of 49 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        feedback.entries.clear();
        Grid wizard(1, nullptr, grid, nullptr);
        RunWizard(wizard, dialogs, [&] {
            if (c.picked) {
                dialogs.field = c.name;
                Click(&wizard, Grid::kPickerId);
            } else {
                Type(&wizard, Grid::kDataSourceId, c.name);
            }
            EXPECT_EQ(PressOk(wizard), c.accepted);
        });
        const std::vector<FeedbackRecorder::Entry> refused = {
            {Kind::Balloon, "id13222", "数据源名称过长，最多16个汉字或49个英文字符"}};
        // A refusal gives exactly one balloon on the data source box; an accepted name must come
        // back unchanged in dataSource.
        EXPECT_EQ(feedback.entries, c.accepted ? std::vector<FeedbackRecorder::Entry>{} : refused);
        if (c.accepted) {
            EXPECT_EQ(wizard.dataSource, c.name);
        }
    }
}

TEST_F(GridWizardTest, ColumnCommandsWorkOnTheMarkedRow)
{
    const DGrid grid = Stored();
    Grid wizard(1, nullptr, grid, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, Grid::kMaxRowsId));
        EXPECT_EQ(RowTexts(&wizard, 1), (QStringList{"Price", "0", "price", "右对齐", "3", "是"}));
        // The expected index 2 × 65536 + 3 = 131075 equals the Price row's alignment 2 times 65536
        // plus its weight 3.
        EXPECT_EQ(List(&wizard)->RowIndex(1), 2 * 65536 + 3);
        // With no row marked, each of the four commands only shows the "choose" message; these
        // four clicks account for the four leading texts checked at the end.
        for (int command : {Grid::kEditId, Grid::kDeleteId, Grid::kUpId, Grid::kDownId}) Click(&wizard, command);

        // Up on the first row and Down on the last row change nothing, as the names checked just
        // after show, and they add no feedback.
        List(&wizard)->SetSelectionMark(0);
        Click(&wizard, Grid::kUpId);
        List(&wizard)->SetSelectionMark(2);
        Click(&wizard, Grid::kDownId);
        EXPECT_EQ(RowTexts(&wizard, 0)[0], "Name");
        EXPECT_EQ(RowTexts(&wizard, 2)[0], "Qty");

        List(&wizard)->SetSelectionMark(1);
        // feedback.answers is still empty at this point, so the confirmation is answered No and
        // all three rows stay.
        Click(&wizard, Grid::kDeleteId);  // answered No
        EXPECT_EQ(List(&wizard)->RowCount(), 3);
        // Price moves from row 1 to row 0 while the mark stays at index 1, so the edit that
        // follows works on Name.
        Click(&wizard, Grid::kUpId);
        EXPECT_EQ(RowTexts(&wizard, 0)[0], "Price");
        EXPECT_EQ(List(&wizard)->SelectionMark(), 1);

        WithColumnEditor(wizard, Grid::kEditId, [](Column* editor) {
            EXPECT_EQ(Text(editor, Column::kNameId), "Name");
            EXPECT_EQ(Text(editor, Column::kWeightId), "2");
            // Multi-line is turned on for Name, stored with 0, so the row then shows the "yes"
            // text and the stored column ends with 1 there.
            Click(editor, Column::kCentreId);
            Click(editor, Column::kMultilineId);
            Type(editor, Column::kWeightId, "40");
            Click(editor, 1);
        });
        EXPECT_EQ(RowTexts(&wizard, 1), (QStringList{"Name", "", "name", "居中对齐", "40", "是"}));
        // The single queued Yes confirms the next delete, of Qty at row 2.
        feedback.answers = {true};
        List(&wizard)->SetSelectionMark(2);
        Click(&wizard, Grid::kDeleteId);
        EXPECT_TRUE(PressOk(wizard));
    });
    const QString none = "请选择一个数据源！";
    EXPECT_EQ(feedback.Texts(), (QStringList{none, none, none, none, "您确定删除数据列[Price]？", "您确定删除数据列[Qty]？"}));
    // The columns come back in the list's order after the move, the edit and the delete.
    EXPECT_EQ(wizard.columns,
              (std::vector<DGridColumn>{{"Price", "0", "price", 2, 3, 1}, {"Name", "", "name", 1, 40, 1}}));
    // Row count, the maximum-rows choice, row height and font are untouched and come back as
    // stored.
    EXPECT_EQ(wizard.rowCount, 8);
    EXPECT_EQ(wizard.rowCountType, 1);
    EXPECT_EQ(wizard.rowHeight, 600);
    EXPECT_EQ(wizard.font.lfHeight, grid.font.lfHeight);
}

TEST_F(GridWizardTest, CancelledEditsLeaveTheColumnsAlone)
{
    const DGrid grid = Stored();
    Grid wizard(1, nullptr, grid, nullptr);
    RunWizard(wizard, dialogs, [&] {
        List(&wizard)->SetSelectionMark(0);
        // act never presses OK, so WithColumnEditor rejects the editor and the row keeps its old
        // name.
        WithColumnEditor(wizard, Grid::kEditId, [](Column* editor) { Type(editor, Column::kNameId, "X"); });
        EXPECT_EQ(RowTexts(&wizard, 0)[0], "Name");
        feedback.answers = {true};
        // The list drops to two rows, yet the wizard is never OK'd, and the check after the run
        // finds its columns still equal to the stored three.
        Click(&wizard, Grid::kDeleteId);
        EXPECT_EQ(List(&wizard)->RowCount(), 2);
    });
    EXPECT_EQ(wizard.columns, grid.columns);
}

TEST_F(GridWizardTest, ColumnEditorRefusesEmptyFieldsInOrderButNotAnEmptyContent)
{
    Column editor;
    editor.name = "Price";
    editor.dataSource = "price";
    editor.align = 2;
    editor.weight = 3;
    qdktest::RunModal<Column>(editor, [&](Column* shown) {
        EXPECT_TRUE(Checked(shown, Column::kRightId));
        // All three required boxes are emptied so each OK press in the loop shows which one is
        // checked next.
        for (int id : {Column::kNameId, Column::kDataSourceId, Column::kWeightId}) Type(shown, id, "");
        for (int i = 0; i < 3; ++i) {
            Click(shown, 1);
            // The last balloon's objectName is "id" followed by the control id, so mid(2) recovers
            // the refused box's id, which is then filled: "7" for the weight, "v" for the others.
            const int id = feedback.entries.back().objectName.mid(2).toInt();
            Type(shown, id, id == Column::kWeightId ? "7" : "v");
        }
        // After the third fill every required box has text, so this press closes the editor even
        // though the content box is still empty.
        Click(shown, 1);
        EXPECT_FALSE(shown->isVisible());
    });
    EXPECT_EQ(feedback.entries, (std::vector<FeedbackRecorder::Entry>{{Kind::Balloon, "id13223", "列名不能为空！"},
                                                                       {Kind::Balloon, "id13222", "数据源不能为空！"},
                                                                       {Kind::Balloon, "id15393", "宽度权重不能为空！"}}));
    EXPECT_EQ(editor.value, "");
    EXPECT_EQ(editor.weight, 7);
    // The stored alignment 2 was shown as the right-alignment choice and comes back unchanged.
    EXPECT_EQ(editor.align, 2);
}

}  // namespace

}  // namespace grid_wizard_test
