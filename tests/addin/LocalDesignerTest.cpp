// The add-in's local designer: its control tree after creation, the command tables, the pop-up
// menus, zoom and arrangement, print, preview, settings and about.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <json/reader.h>
#include <json/value.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/FontAdapter.h"
#include "addin/controls/ListAdapter.h"
#include "addin/controls/UIComboBox.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UIStatusLabel.h"
#include "addin/controls/UITree.h"
#include "addin/local/LocalMenu.h"
#include "addin/local/LocalPropertyRows.h"
#include "addin/local/UILocalDesigner.h"
#include "addin/local/WidgetLocalDesignerPrompts.h"
#include "designer/editors/FontGroup.h"
#include "designer/editors/UICanvas.h"
#include "designer/editors/WizardBase.h"
#include "model/design/DBox.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "tests/addin/AddinTestSupport.h"
#include "tests/addin/FakeLocalDesignerPrompts.h"
#include "tests/designer/editors/WizardDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/UICheckBox.h"
#include "ui/UIManager.h"
#include "ui/UIRadioButton.h"
#include "ui/UIRadioGroup.h"

namespace local_designer_test {

using namespace morvak;
using addintest::FakeLocalDesignerPrompts;

namespace {

// Converts to std::string so text can be compared with the prompt records the fake keeps as
// std::string.
std::string Text(const QString& text)
{
    return text.toStdString();
}

// A designer that records which controls reached its click listener.
class RecordingDesigner : public UILocalDesigner {
public:
    RecordingDesigner() : UILocalDesigner(5) {}
    void OnClick(UIControl* sender) override
    {
        // A null sender is recorded as -1. The call then goes on to the base listener so the
        // designer still handles the click.
        clicked.push_back(sender != nullptr ? sender->id : -1);
        UILocalDesigner::OnClick(sender);
    }
    std::vector<int32_t> clicked;
};

// Each test gets a fresh temporary folder, a 1000 × 700 host and a designer whose prompts are the
// fake, so no real dialog opens.
class LocalDesigner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The layout sizes checked in LaysOutColumnsAroundTheSurface assume this host size, and
        // the host is sized before CreateLocalUI builds the tree.
        host.resize(1000, 700);
        auto fake = std::make_unique<FakeLocalDesignerPrompts>();
        // The raw pointer is taken before the move, because fake is empty afterwards. The designer
        // then owns the fake, and tests read its records through prompts.
        prompts = fake.get();
        designer.SetPrompts(std::move(fake));
        ASSERT_TRUE(designer.CreateLocalUI(&host));
    }

    void Press(Point point)
    {
        intptr_t result = 0;
        // A click is a left button down followed by an up at the same point, both sent through the
        // window procedure. The answer in result is ignored.
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonDown, point), &result);
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonUp, point), &result);
    }
    void Click(const UIControl& control) { Press(CentreOf(control)); }
    // A right press; what the window procedure answered.
    bool RightPress(Point point)
    {
        intptr_t result = 0;
        // The return value tells whether the window procedure claimed the message. Tests expect
        // false even when a menu was shown.
        return designer.WindowProc(LocalEvent::Mouse(LocalMessage::RButtonDown, point), &result);
    }
    // The toolbar or strip button of that command, pressed whether or not it is enabled.
    void Command(int32_t id)
    {
        UIControl button(designer.manager);
        button.id = id;
        designer.OnClick(&button);
    }

    static Point CentreOf(const UIControl& control)
    {
        // Integer midpoint of the window rect. For example {220, 38, 965, 678} gives (592, 358).
        const Rect r = control.WindowRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // A new 50 × 30 mm label through "新建".
    void NewLabel()
    {
        DPaper paper;
        // Paper sizes are in 0.01 mm, so 5000 × 3000 is the 50 × 30 mm label. The fake hands this
        // paper back when the new command asks for one.
        paper.width = 5000;
        paper.height = 3000;
        prompts->paper = paper;
        Command(UILocalDesigner::kNewCommand);
        ASSERT_TRUE(designer.IsLabelOpen());
        // Take empties the fake's record, so each test's later checks see only the prompts that
        // came after the label opened.
        prompts->Take();
    }
    DBox* AddBox(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // The box is made on the canvas's paper. The canvas owns it after AddElement, and the
        // returned pointer stays valid while it remains on the surface.
        auto box = std::make_unique<DBox>(designer.canvas->paper);
        box->x = x;
        box->y = y;
        box->width = width;
        box->height = height;
        return static_cast<DBox*>(designer.canvas->AddElement(std::move(box)));
    }
    UIRadioButton* TextTool() const
    {
        // The cast holds because the tool group's children are radio buttons.
        return static_cast<UIRadioButton*>(designer.toolGroup->Children()[UILocalDesigner::kTextToolIndex]);
    }

    QTemporaryDir folder;
    // Declared before designer, so the host is built first and destroyed last, after the
    // designer's controls.
    QWidget host;
    RecordingDesigner designer;
    FakeLocalDesignerPrompts* prompts = nullptr;
};

TEST_F(LocalDesigner, StartsWithOnlyNewOpenSettingsAndAboutReacting)
{
    struct Item {
        int32_t x;
        int32_t id;  // -1: a separator
    };
    // Buttons are 32 wide with a 6 gap, so x steps by 38. A separator is 9 wide with no gap: the
    // separator at 278 (240 + 38) pushes the next button to 287.
    const std::vector<Item> expected = {{12, 100},  {50, 101},  {88, 102},  {126, 104}, {164, 105}, {202, 106},
                                        {240, 107}, {278, -1},  {287, 108}, {325, 109}, {363, -1},  {372, 110},
                                        {410, 111}, {448, 112}, {486, -1},  {495, 113}, {533, 114}, {571, 115}};
    const std::vector<UIControl*>& items = designer.toolbar->Children();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->x, expected[i].x);
        EXPECT_EQ(items[i]->y, 3);
        if (expected[i].id >= 0) {
            EXPECT_EQ(items[i]->id, expected[i].id);
        }
        EXPECT_EQ(items[i]->width, expected[i].id < 0 ? 9 : 32);
    }

    // Every button of the window pressed once: only four reach the designer, each its dialog
    // (all cancelled here).
    for (UIControl* item : items) Click(*item);
    EXPECT_EQ(designer.clicked, (std::vector<int32_t>{100, 101, 114, 115}));
    // Each cancelled prompt leaves one record. The settings prompt also records the designer's ini
    // path.
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"paper", "open", "setup:" + Text(designer.iniPath), "about"}));
    EXPECT_FALSE(designer.IsLabelOpen());

    EXPECT_TRUE(designer.rulerBox->IsChecked());
    EXPECT_FALSE(designer.rulerBox->enabled);
    EXPECT_FALSE(designer.formatBrushBox->IsChecked());
    // With no label the ruler stays checked but disabled, and the tool group keeps index 0 checked
    // while every tool is disabled.
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), 0);
    for (UIControl* tool : designer.toolGroup->Children()) EXPECT_FALSE(tool->enabled);
    for (UIControl* group : {designer.alignGroup, designer.centreGroup, designer.sizeGroup, designer.rotateGroup})
        for (UIControl* button : group->Children()) EXPECT_FALSE(button->enabled) << button->id;
    EXPECT_EQ(QString::fromUtf16(designer.GetStatusText()), QStringLiteral("已就绪"));
    // Ids 20002 to 20011 are the text-kind and edit-menu commands used below; none is enabled
    // before a label opens.
    for (uint32_t command = 20002; command <= 20011; ++command) EXPECT_FALSE(designer.IsCommandEnabled(command));
}

TEST_F(LocalDesigner, LaysOutColumnsAroundTheSurface)
{
    EXPECT_EQ(designer.leftPanel->width, 220);
    EXPECT_EQ(designer.rightPanel->width, 35);
    EXPECT_FALSE(designer.propertySplit->visible);
    EXPECT_TRUE(designer.rightToggle->IsChecked());
    EXPECT_FALSE(designer.leftToggle->IsChecked());
    // The toolbar spans the full width and is 38 high. The status bar is the bottom 22 pixels (678
    // to 700).
    EXPECT_EQ(designer.toolbar->WindowRect(), (Rect{0, 0, 1000, 38}));
    // From the right edge of the status bar: position, label name, messages.
    EXPECT_EQ(designer.coordLabel->WindowRect(), (Rect{844, 678, 1000, 700}));
    // The label-name field ends where the coordinate field starts, at 844.
    EXPECT_EQ(designer.labelNameLabel->WindowRect().right, 844);
    EXPECT_EQ(designer.statusLabel->WindowRect().right, 628);
    EXPECT_EQ(designer.coordLabel->text, QStringLiteral("坐标：[0, 0]"));
    // The surface's area lies between the columns.
    EXPECT_EQ(designer.canvas->Parent()->WindowRect(), (Rect{220, 38, 965, 678}));
    // The text tool opens its menu rather than checking itself.
    EXPECT_EQ(TextTool()->id, UILocalDesigner::kTextToolId);
    EXPECT_FALSE(TextTool()->autoCheck);
    // Without any ".ttf" the font box and the symbol grid stay empty.
    EXPECT_TRUE(designer.fontCombo->text.isEmpty());
    EXPECT_EQ(designer.fontAdapter->GetCount(), 0);
    EXPECT_TRUE(designer.fontFamilies.empty());
}

TEST_F(LocalDesigner, PreviewNeedsASavedLabelAndShowsTheSurfaceAsItIs)
{
    NewLabel();
    Command(UILocalDesigner::kPreviewCommand);
    // An unsaved label only gets a message, and no preview request is made.
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"message:请先保存标签！"}));
    EXPECT_TRUE(prompts->previews.empty());

    const QString category = folder.filePath(QStringLiteral("类别"));
    ASSERT_TRUE(QDir().mkpath(category));
    const QString path = category + QStringLiteral("/标签.vrl");
    // Saving a label with no file goes through the label editor, whose fake answer supplies this
    // category, name and path.
    prompts->label = LibraryLabelPlace{category, QStringLiteral("标签"), path};
    Command(UILocalDesigner::kSaveCommand);
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"editor:|"}));
    ASSERT_TRUE(QFile::exists(path));
    // Added after saving, so the file on disk and the surface now differ.
    AddBox(500, 400, 1000, 800);  // not saved

    Command(UILocalDesigner::kPreviewCommand);
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"preview:5"}));
    ASSERT_EQ(prompts->previews.size(), 1u);
    const PreviewRequest& request = prompts->previews[0];
    EXPECT_EQ(request.labelPath, path);
    std::vector<uint8_t> shown;
    // The request carries the surface as it is now, serialised the same way as WriteLabelBytes.
    // The differing disk bytes show it was not read from the saved file.
    ASSERT_TRUE(WriteLabelBytes(designer.canvas->paper, designer.canvas->elements, shown));
    EXPECT_EQ(request.labelBytes, shown);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray onDisk = saved.readAll();
    EXPECT_NE(std::vector<uint8_t>(onDisk.begin(), onDisk.end()), request.labelBytes);
    Json::Value data;
    // The print data is a JSON array holding at least one record.
    ASSERT_TRUE(Json::Reader().parse(request.printData, data));
    EXPECT_TRUE(data.isArray());
    EXPECT_GE(data.size(), 1u);
}

TEST_F(LocalDesigner, TextToolMenuChoosesTheKindOfText)
{
    NewLabel();
    TextTool()->SetEnabled(true);
    const Rect button = TextTool()->WindowRect();
    Point corner{button.right, button.top};
    // The menu is expected at the button's top-right corner, converted to screen coordinates.
    designer.manager->ClientToScreen(&corner);

    // Cancelled: nothing checked.
    Click(*TextTool());
    ASSERT_EQ(prompts->menus.size(), 1u);
    const LocalMenu& menu = prompts->menus[0];
    EXPECT_EQ(menu.resourceId, 15204u);
    EXPECT_EQ(menu.title, QStringLiteral("文本类型"));
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].id, 20002u);
    EXPECT_EQ(menu.items[0].text, QStringLiteral("单行文本"));
    EXPECT_EQ(menu.items[1].id, 20003u);
    EXPECT_EQ(menu.items[1].text, QStringLiteral("多行文本"));
    EXPECT_EQ(prompts->menuPoints[0], corner);
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), 0);
    EXPECT_FALSE(TextTool()->IsChecked());
    EXPECT_EQ(designer.canvas->tool, 0);

    prompts->menuChoice = UILocalDesigner::kMultiLineTextCommand;
    Click(*TextTool());
    // Choosing multi-line text sets canvas tool 4, checks the text button by hand because it does
    // not auto-check, and clears the hovered control.
    EXPECT_EQ(designer.canvas->tool, 4);
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), UILocalDesigner::kTextToolIndex);
    EXPECT_TRUE(TextTool()->IsChecked());
    EXPECT_EQ(designer.manager->hoveredControl, nullptr);
    // The single-line command switches the tool to 3 without showing the menu again.
    EXPECT_TRUE(designer.OnCommand(UILocalDesigner::kSingleLineTextCommand, 0, 0));
    EXPECT_EQ(designer.canvas->tool, 3);
}

// A user picks the table tool, then a kind of text from the text tool's menu, each followed by an
// insert on the surface; afterwards only the select tool looks chosen.
TEST_F(LocalDesigner, ToolButtonsLookChosenOnlyWhileTheirToolIs)
{
    NewLabel();
    const auto& tools = designer.toolGroup->Children();
    intptr_t result = 0;
    const auto moveTo = [&](Point point) {
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::MouseMove, point), &result);
    };
    const auto lit = [](const UIControl* tool) {
        // A button looks chosen when its state has either the checked or the hovered bit.
        return (static_cast<const UIRadioButton*>(tool)->state & (UIImage::kChecked | UIImage::kHovered)) != 0;
    };

    prompts->menuChoice = UILocalDesigner::kSingleLineTextCommand;
    for (const int32_t index : {6, UILocalDesigner::kTextToolIndex}) {
        // Moving over the button first makes it hovered, so the later move onto the canvas must
        // also clear that look.
        moveTo(CentreOf(*tools[index]));
        Click(*tools[index]);
        ASSERT_EQ(designer.toolGroup->CheckedIndex(), index);
        moveTo(CentreOf(*designer.canvas));
        designer.canvas->ResetToSelectTool();  // as an insert ends
        for (size_t i = 0; i < tools.size(); ++i)
            EXPECT_EQ(lit(tools[i]), i == 0) << "after tool " << index << ", button " << i;
    }
}

TEST_F(LocalDesigner, EditMenuGreysWhatTheSelectionCannotTake)
{
    NewLabel();
    DBox* first = AddBox(500, 500, 1000, 800);
    DBox* second = AddBox(2500, 1000, 1000, 800);
    // Centre of the paper in window coordinates, shifted by the work area's top-left corner.
    const Rect paper = designer.canvas->LocalRectToWindow(designer.canvas->paperRect);
    const Point onPaper{(paper.left + paper.right) / 2 + designer.canvas->workRect.left,
                        (paper.top + paper.bottom) / 2 + designer.canvas->workRect.top};
    // Whether paste can run depends on clipboard state outside this test, so 20007 is expected
    // grey only when the canvas says it cannot paste.
    const bool canPaste = designer.canvas->CanPaste();

    struct Case {
        const char* name;
        std::vector<DBox*> selected;
        std::set<uint32_t> greyed;
    };
    // With no selection the cut, copy, 20008 and 20009 to 20011 items are grey. Selecting one box
    // enables all of them, and selecting two still greys 20009 to 20011.
    const std::vector<Case> cases = {
        {"none", {}, {20005, 20006, 20008, 20009, 20010, 20011}},
        {"one of two", {second}, {}},
        {"both", {first, second}, {20009, 20010, 20011}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the selection, then toggles each listed box into it.
        designer.canvas->SelectElement(nullptr);
        for (DBox* box : c.selected) designer.canvas->ToggleSelected(box);
        prompts->menus.clear();
        EXPECT_FALSE(RightPress(onPaper));
        ASSERT_EQ(prompts->menus.size(), 1u);
        const LocalMenu& menu = prompts->menus[0];
        EXPECT_EQ(menu.resourceId, 20004u);
        EXPECT_EQ(menu.title, QStringLiteral("编辑"));
        std::set<uint32_t> greyed;
        std::vector<uint32_t> ids;
        for (const LocalMenuItem& item : menu.items) {
            // Items with id 0 are separators; TrackMenu shows them as "-", as the last test
            // checks.
            if (item.id == 0) continue;
            ids.push_back(item.id);
            if (!item.enabled) greyed.insert(item.id);
        }
        EXPECT_EQ(ids, (std::vector<uint32_t>{20005, 20006, 20007, 20008, 20009, 20010, 20011}));
        std::set<uint32_t> expected = c.greyed;
        if (!canPaste) expected.insert(20007);
        EXPECT_EQ(greyed, expected);
    }
    EXPECT_EQ(prompts->menus[0].Find(20009)->text, QStringLiteral("置于底层(B)"));
    EXPECT_EQ(prompts->menus[0].Find(20005)->text, QStringLiteral("剪切(&T)\tCtrl+X"));

    // The chosen item runs: delete the one selected box.
    designer.canvas->SelectElement(second);
    // The fake answers the delete command, which then runs on the one selected box, leaving a
    // single element.
    prompts->menuChoice = UILocalDesigner::kDeleteCommand;
    RightPress(onPaper);
    EXPECT_EQ(designer.canvas->elements.size(), 1u);
    prompts->menuChoice = 0;

    // The grey area around the paper has no menu; the user tree has its own.
    prompts->menus.clear();
    const Rect work = designer.canvas->LocalRectToWindow(designer.canvas->workRect);
    // A point 3 pixels inside the work area's bottom-right corner lies off the paper, and no menu
    // is shown there.
    EXPECT_FALSE(RightPress({work.right - 3, work.bottom - 3}));
    EXPECT_TRUE(prompts->menus.empty());
    EXPECT_FALSE(RightPress(CentreOf(*designer.userTree)));
    ASSERT_EQ(prompts->menus.size(), 1u);
    EXPECT_EQ(prompts->menus[0].resourceId, 20012u);
    EXPECT_EQ(prompts->menus[0].title, QStringLiteral("操作"));
    ASSERT_EQ(prompts->menus[0].items.size(), 2u);
    EXPECT_EQ(prompts->menus[0].items[0].text, QStringLiteral("类别管理"));
    EXPECT_EQ(prompts->menus[0].items[0].id, 20014u);
    EXPECT_EQ(prompts->menus[0].items[1].text, QStringLiteral("刷新"));
    EXPECT_EQ(prompts->menus[0].items[1].id, 20013u);
}

TEST_F(LocalDesigner, MenuCommandsAnswerForTheirIdsAndLeaveAClosedLabelAlone)
{
    // These ids are claimed even with no label open.
    for (uint32_t id : {20002u, 20003u, 20005u, 20006u, 20007u, 20008u, 20009u, 20010u, 20011u, 20013u, 20014u})
        EXPECT_TRUE(designer.OnCommand(id, 0, 0)) << id;
    // Ids outside the command set are not claimed, including the menu resource ids 20004, 20012
    // and 15204.
    for (uint32_t id : {0u, 100u, 20001u, 20004u, 20012u, 20015u, 15204u}) EXPECT_FALSE(designer.OnCommand(id, 0, 0)) << id;

    // Copied from an open label, pasted after it was closed: nothing is added to the hidden surface.
    NewLabel();
    designer.canvas->SelectElement(AddBox(500, 500, 1000, 800));
    ASSERT_TRUE(designer.OnCommand(UILocalDesigner::kCopyCommand, 0, 0));
    ASSERT_TRUE(designer.canvas->CanPaste());
    // One "no" answer for the save question that closing a changed label asks.
    prompts->answers = {false};  // not saved
    Command(UILocalDesigner::kCloseCommand);
    ASSERT_FALSE(designer.IsLabelOpen());
    // The copy stays pasteable after closing, but the paste adds nothing because no label is open.
    designer.OnCommand(UILocalDesigner::kPasteCommand, 0, 0);
    EXPECT_TRUE(designer.canvas->elements.empty());
}

TEST_F(LocalDesigner, ZoomStepsWithinTheSurfaceRange)
{
    Command(UILocalDesigner::kZoomInCommand);  // no label: nothing
    NewLabel();
    UICanvas& canvas = *designer.canvas;
    struct Step {
        int32_t from;
        int32_t command;
        int32_t to;
    };
    // Command 110 steps the index up by one and 111 down by one, while 112 returns it to 10. The
    // index is clamped at 20 and at 0, as the last two steps show.
    const std::vector<Step> steps = {{10, 110, 11}, {10, 111, 9}, {3, 112, 10}, {20, 110, 20}, {0, 111, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        canvas.SetZoomIndex(step.from);
        Command(step.command);
        EXPECT_EQ(canvas.zoomIndex, step.to);
        // The effective zoom is the table entry for the index times the zoom that fits the paper.
        EXPECT_FLOAT_EQ(canvas.zoom, canvas.zoomTable[static_cast<size_t>(step.to)] * canvas.fittedZoom);
    }
}

TEST_F(LocalDesigner, ArrangementButtonsActOnTheSelection)
{
    NewLabel();
    DBox* first = AddBox(500, 500, 1000, 800);
    DBox* second = AddBox(2500, 1000, 600, 400);
    designer.canvas->SelectAll();
    struct Step {
        int32_t command;
        int32_t angle;
    };
    // Each rotation applies to every selected box. From 0, 343 gives 90 and 341 returns to 0; 340
    // gives 359 and 342 returns to 0.
    for (const Step& step : std::vector<Step>{{343, 90}, {341, 0}, {340, 359}, {342, 0}}) {
        Command(step.command);
        EXPECT_EQ(first->angle, step.angle) << step.command;
        EXPECT_EQ(second->angle, step.angle) << step.command;
    }
    // Width, height and left edge are taken from the first box: 1000, 800 and x 500.
    Command(UILocalDesigner::kSameWidthCommand);
    EXPECT_EQ(second->width, 1000);
    Command(UILocalDesigner::kSameHeightCommand);
    EXPECT_EQ(second->height, 800);
    Command(3);  // left edges
    EXPECT_EQ(second->x, 500);
}

TEST_F(LocalDesigner, PrintReportsOnlyAWizardThatEndedWithOk)
{
    // With no label open, printing asks nothing.
    Command(UILocalDesigner::kPrintCommand);
    EXPECT_TRUE(prompts->Take().empty());
    NewLabel();
    Command(UILocalDesigner::kPrintCommand);
    // The print wizard is given the new label's name. The status stays "已就绪" while the fake
    // reports that the wizard did not end with OK.
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"print:新建标签"}));
    EXPECT_EQ(QString::fromUtf16(designer.GetStatusText()), QStringLiteral("已就绪"));
    prompts->printed = true;
    Command(UILocalDesigner::kPrintCommand);
    EXPECT_EQ(QString::fromUtf16(designer.GetStatusText()), QStringLiteral("打印成功！"));
}

TEST_F(LocalDesigner, LibraryCommandsTakeTheSelectedItemOfTheVisiblePage)
{
    const int rootId = designer.userTree->AddItem(0, 0, 0, QStringLiteral("我的标签"), {}, true);
    const int labelId = designer.userTree->AddItem(rootId, 2, 1, QStringLiteral("价签"), folder.filePath("价签.vrl"), false);
    auto ask = [](const char* name) { return std::vector<std::string>{std::string("ask:您确定要删除标签[") + name + "]吗？"}; };
    // Two "no" answers, so neither delete question removes anything.
    prompts->answers = {false, false};

    Command(UILocalDesigner::kDeleteLabelCommand);  // nothing selected
    EXPECT_TRUE(prompts->Take().empty());
    designer.userTree->selectedId = labelId;
    // The question names the selected tree item's title.
    Command(UILocalDesigner::kDeleteLabelCommand);
    EXPECT_EQ(prompts->Take(), ask("价签"));

    // With the search page showing, the command uses the search list's selection and ignores the
    // tree, which still has labelId selected.
    designer.treeHolder->visible = false;
    designer.searchPanel->visible = true;
    auto record = std::make_unique<ListRecord>();
    record->title = QStringLiteral("饼干");
    record->path = folder.filePath("饼干.vrl");
    designer.searchAdapter->items.push_back(std::move(record));
    Command(UILocalDesigner::kDeleteLabelCommand);  // no record selected
    EXPECT_TRUE(prompts->Take().empty());
    designer.searchAdapter->selectedIndex = 0;
    Command(UILocalDesigner::kDeleteLabelCommand);
    EXPECT_EQ(prompts->Take(), ask("饼干"));
}

TEST_F(LocalDesigner, SampleRecordOfTheDataItemsIsJson)
{
    int32_t id = 1;
    for (const char* name : {"FCode", "FName", "FBarcode"}) {
        auto binding = std::make_unique<FieldBinding>();
        // The element ids run 1, 2, 3 in the order the bindings are added, and each field's sample
        // value carries its binding's number.
        binding->elementId = id++;
        binding->fieldName = QString::fromUtf8(name);
        designer.dataAdapter->items.push_back(std::move(binding));
    }
    Command(UILocalDesigner::kSampleRecordCommand);
    const QString file = folder.filePath("sample.json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(prompts->shownText.toUtf8());
    out.close();
    // The shown text is written to a file and parsed by Python's json module, so the check relies
    // on a separate JSON reader.
    const qdktest::CommandResult read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8'));"
               "print(','.join(k+'='+v for k,v in d.items()))",
         file});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // Python keeps the file's key order, so the keys come out alphabetical while each value still
    // carries its binding's number.
    EXPECT_EQ(read.out, "FBarcode=示例数据 3,FCode=示例数据 1,FName=示例数据 2\n");
}

// The real pop-up menu: its texts, greyed items and the id of the item chosen.
// A size chosen through "编辑属性" (the text wizard's font dialog) is stored as the designer program
// stores it (宋体, points × 96 / 72 px, 1078 / 1024 of that a line), and the property list shows it.
TEST_F(LocalDesigner, FontSizesAreStoredAsTheDesignerStoresThemAndShownBack)
{
    NewLabel();
    wizardtest::RealFontDialogs dialogs;
    designer.canvas->SetDialogFactory(&dialogs);
    const struct {
        int points;
        int32_t lineHeight;  // 0.01 mm
    } sizes[] = {{6, 223}, {9, 334}, {12, 446}, {24, 891}, {72, 2674}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.points);
        auto made = std::make_unique<DLabelSingleline>(designer.canvas->paper);
        made->rawContent = "H";
        made->SetText("H");
        auto* text = static_cast<DLabel*>(designer.canvas->AddElement(std::move(made)));
        designer.canvas->SelectElement(text);
        // The factory's modal run for the text wizard arms a handler for the next WizardBase modal
        // before calling exec. That handler answers the font dialog with this size, presses the
        // choose button and then OK.
        dialogs.runModal = [&size](QDialog& dialog) {
            auto& wizard = static_cast<WizardBase&>(dialog);
            qdktest::OnNextModal<WizardBase>([&](WizardBase*) {
                wizardtest::AnswerFontDialog(size.points);
                wizardtest::Click(&wizard, FontGroup::kChooseId);
                EXPECT_TRUE(wizardtest::PressOk(wizard));
            });
            return dialog.exec();
        };
        EXPECT_TRUE(designer.OnCommand(UILocalDesigner::kEditPropertiesCommand, 0, 0));
        EXPECT_EQ(text->font.lfHeight, size.lineHeight);
        // The last property row shows the stored font as 宋体 with its size in points.
        EXPECT_EQ(SurfacePropertyRows(*designer.canvas).back().value, QStringLiteral("宋体(%1 pt)").arg(size.points));
    }
    // Clears the factory so the canvas keeps no pointer to dialogs, which is destroyed when the
    // test ends.
    designer.canvas->SetDialogFactory(nullptr);
}

TEST(LocalDesignerMenu, ShowsItsItemsAndAnswersTheChosenId)
{
    QWidget host;
    WidgetLocalDesignerPrompts prompts(&host);
    const LocalMenu menu{20004,
                         QStringLiteral("编辑"),
                         {{20005, QStringLiteral("剪切(&T)\tCtrl+X"), false},
                          {0, {}, true},
                          {20007, QStringLiteral("粘贴(P)"), true}}};
    std::vector<std::pair<std::string, bool>> shown;
    // A zero-delay timer runs once TrackMenu has entered the popup's event loop, while the popup
    // is the active popup widget.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            shown.emplace_back(action->isSeparator() ? "-" : action->text().toStdString(), action->isEnabled());
        // Selecting the last action and pressing Return picks 粘贴(P), whose id TrackMenu returns.
        popup->setActiveAction(popup->actions().back());
        QTest::keyClick(popup, Qt::Key_Return);
    });
    EXPECT_EQ(prompts.TrackMenu(menu, {10, 10}), 20007u);
    // The disabled cut item is shown grey, and the separator action counts as enabled.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"剪切(&T)\tCtrl+X", false}, {"-", true}, {"粘贴(P)", true}}));

    QTimer::singleShot(0, [] {
        // Closing the popup without choosing anything makes TrackMenu return 0.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    EXPECT_EQ(prompts.TrackMenu(menu, {10, 10}), 0u);
}

}  // namespace

}  // namespace local_designer_test
