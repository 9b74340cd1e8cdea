// The main frame: toolbars, boxes, status bar and panes as built; looks kept across starts while
// the layout is not; the tab commands; the active tab refreshing the data-source pane; help; the
// commands that open the frame's dialogs.
#include "FrameTestSupport.h"

#include "app/frame/ApplicationLook.h"
#include "app/frame/CMFCToolTipCtrlEx.h"
#include "app/frame/CustomizeToolbarsDlg.h"
#include "app/frame/DesignerStartup.h"
#include "app/frame/FrameColorButton.h"
#include "app/frame/WindowListDlg.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CQDKProApp.h"
#include "designer/editors/CRfidWizard.h"
#include "model/design/DAction.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/ColorButton.h"
#include "ui/UIBaseCanvas.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <set>

namespace main_frame_test {

using namespace morvak;
using qdktest::FrameFixture;

namespace {

// The tab bars of the docks: their texts, the current one marked with "*".
QStringList DockTabs(const CMainFrame& frame)
{
    // The document tab bars inside the MDI area and any empty bars are skipped; sorting makes the
    // result independent of findChildren's order.
    QStringList bars;
    for (QTabBar* bar : frame.findChildren<QTabBar*>()) {
        if (frame.MdiArea()->isAncestorOf(bar) || bar->count() == 0) continue;
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i) tabs << (i == bar->currentIndex() ? "*" : "") + bar->tabText(i);
        bars << tabs.join(',');
    }
    bars.sort();
    return bars;
}

// A pane that records the data sets the documents show it.
class SpyFieldsPane : public QWidget, public DocumentHost {
public:
    using QWidget::QWidget;
    // Only the data set name is recorded; the field maps are ignored.
    void ShowFields(const QString& dataSet, const FieldMapping&, const FieldTypeMap&) override { shown << dataSet; }
    QStringList shown;
};

QString TitleList(const CMainFrame& frame)
{
    QStringList titles;
    // Titles appear in the frame's OpenDocuments order, joined by commas; no documents gives an
    // empty string.
    for (CQDKProDoc* doc : frame.OpenDocuments()) titles << doc->Title();
    return titles.join(',');
}

// Three modified labels 甲 (outside the library), 乙 and 丙, the middle one active.
std::vector<CQDKProDoc*> OpenThree(FrameFixture& f)
{
    // 甲 is written outside the library under the user path, while 乙 and 丙 go in the library's
    // category 类.
    const QString paths[] = {f.user.Path("outside/甲.vrl"), f.Library() + "/类/乙.vrl", f.Library() + "/类/丙.vrl"};
    std::vector<CQDKProDoc*> docs;
    for (const QString& path : paths) {
        // Each label gets the id "ID-" plus its base name, so the three files differ.
        EXPECT_TRUE(qdktest::WriteLabelFile(path, "ID-" + QFileInfo(path).completeBaseName()));
        CQDKProDoc* doc = f.frame->OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr) << path.toStdString();
        // On a failed open the list comes back empty, and callers assert that the size is 3.
        if (!doc) return {};
        // PushUndo marks the document as modified, so closing it brings up the save question.
        doc->Canvas().PushUndo(DAction::kMoved);
        docs.push_back(doc);
    }
    // The last label opened would be active; the middle one is activated so that there are tabs on
    // both sides of it.
    f.frame->ActivateDocument(docs[1]);
    return docs;
}

}  // namespace

TEST(MainFrame, ToolbarsBoxesStatusBarAndPanesAreBuiltInTheirLayout)
{
    FrameFixture f;
    CMainFramePro* frame = f.Make();
    ASSERT_NE(frame, nullptr);

    const std::vector<int32_t> main{32799, 57601, 32800, 32802, 32803, 32817, 0,     32805, 32806,
                                    0,     32815, 32816, 33847, 0,     32807, 32808, 0,     32809,
                                    32810, 32811, 0,     32812, 32813, 32958, 57664};
    const std::vector<int32_t> font{32850, 0,     32851, 0,     32852, 32853, 32854, 32855, 0,     32856, 32857, 0,
                                    32859, 32860, 32861, 32862, 32863, 32864, 0,     32867, 32868, 0,     32869, 32870};
    const std::vector<int32_t> object{32830, 32831, 32832, 32833, 32834, 32844,
                                      32842, 32837, 32841, 32838, 32839, 32840};
    const std::vector<int32_t> align{32820, 32821, 32822, 32823, 32824, 32825, 0,     32880, 32881, 0,
                                     32826, 32827, 32828, 32829, 0,     32891, 32892, 32893, 32894};
    // ToolbarIds gives each toolbar's command ids in order, which must match these lists entry for
    // entry.
    EXPECT_EQ(CMainFrame::ToolbarIds(*frame->MainToolbar()), main);
    EXPECT_EQ(CMainFrame::ToolbarIds(*frame->FontToolbar()), font);
    EXPECT_EQ(CMainFrame::ToolbarIds(*frame->ObjectToolbar()), object);
    EXPECT_EQ(CMainFrame::ToolbarIds(*frame->AlignToolbar()), align);
    EXPECT_EQ(frame->toolBarArea(frame->MainToolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->ObjectToolbar()), Qt::LeftToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->AlignToolbar()), Qt::RightToolBarArea);
    // Command 32802 brings its tooltip, status tip and icon from the command table.
    EXPECT_EQ(frame->Commands().Action(32802)->toolTip(), "打印");
    EXPECT_EQ(frame->Commands().Action(32802)->statusTip(), "打印活动标签");
    EXPECT_FALSE(frame->Commands().Action(32802)->icon().isNull());

    // The two drop-downs of the object toolbar and their menus.
    const struct {
        int32_t id;
        const char* text;
        std::vector<int32_t> items;
    } dropDowns[] = {{32842, "表格对象", {32916, 32917}}, {32837, "文本对象", {32914, 32915}}};
    for (const auto& d : dropDowns) {
        SCOPED_TRACE(d.id);
        QToolButton* button = nullptr;
        for (QAction* action : frame->ObjectToolbar()->actions())
            if (action->data().toInt() == d.id) button = qobject_cast<QToolButton*>(frame->ObjectToolbar()->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction()->text(), d.text);
        ASSERT_NE(button->menu(), nullptr);
        std::vector<int32_t> items;
        for (QAction* item : button->menu()->actions()) items.push_back(item->data().toInt());
        EXPECT_EQ(items, d.items);
    }

    // The boxes behind the eight pointers.
    EXPECT_EQ(frame->FontNameBox->currentText(), "宋体");
    // The font sizes run from "8" at index 0 to "72" at index 15.
    ASSERT_EQ(frame->FontSizeBox->count(), 16);
    EXPECT_EQ(frame->FontSizeBox->currentText(), "8");
    EXPECT_EQ(frame->FontSizeBox->itemText(15), "72");
    EXPECT_EQ(frame->LineWidthBox->itemText(4), "5 pt");
    EXPECT_EQ(frame->LineStyleBox->count(), 5);
    // All four colour buttons are FrameColorButton with 32 swatches. The data of the 18th packs
    // 88, 48 and 224 into bits 0–7, 8–15 and 16–23, which is 14692440.
    for (ColorButton* button : {frame->TextColorButton, frame->BackColorButton, frame->LineColorButton, frame->FillColorButton}) {
        auto* palette = dynamic_cast<FrameColorButton*>(button);
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(palette->PaletteActions().size(), 32);
        EXPECT_EQ(palette->PaletteActions()[17]->data().toInt(), 88 | 48 << 8 | 224 << 16);
        EXPECT_EQ(palette->OtherAction()->text(), "其他...");
    }
    // The text and line colour buttons have no automatic entry.
    EXPECT_FALSE(frame->TextColorButton->HasAutomatic());
    EXPECT_FALSE(frame->LineColorButton->HasAutomatic());
    // The back and fill buttons do have one, and triggering it sets the colour to -1.
    for (ColorButton* none : {frame->BackColorButton, frame->FillColorButton}) {
        ASSERT_TRUE(none->HasAutomatic());
        EXPECT_EQ(none->AutomaticAction()->text(), "无");
        none->AutomaticAction()->trigger();
        EXPECT_EQ(none->GetColor(), -1);
    }
    // The frame's setters reach the matching buttons directly.
    frame->SetLineColor(0x0000FF);
    frame->SetFillColor(0x00FF00);
    EXPECT_EQ(frame->LineColorButton->GetColor(), 0x0000FF);
    EXPECT_EQ(frame->FillColorButton->GetColor(), 0x00FF00);

    // Status bar: four panes, the last 200 px, the three lock indicators empty.
    EXPECT_EQ(frame->StatusPane(3)->width(), 200);
    frame->SetStatusText(3, "坐标：[1.00, 2.00]");
    EXPECT_EQ(frame->StatusPane(3)->text(), "坐标：[1.00, 2.00]");
    EXPECT_EQ(frame->StatusPane(4), nullptr);
    for (const char* indicator : {"CAPS", "NUM", "SCRL"}) {
        // The lock indicators are looked up by object name, and each one must show no text.
        auto* label = frame->statusBar()->findChild<QLabel*>(indicator);
        ASSERT_NE(label, nullptr) << indicator;
        EXPECT_TRUE(label->text().isEmpty());
    }

    // Six docks with their captions; the library panes tabbed on the left.
    const std::pair<int32_t, const char*> docks[] = {{135, "我的图标"}, {136, "预置图标"}, {133, "我的标签"},
                                                     {134, "预置标签"}, {152, "数据件"},   {151, "属性"}};
    // Each dock is reached by its id and must carry both its caption and an icon.
    for (const auto& [id, caption] : docks) {
        ASSERT_NE(frame->Dock(id), nullptr) << id;
        EXPECT_EQ(frame->Dock(id)->windowTitle(), caption);
        EXPECT_FALSE(frame->Dock(id)->windowIcon().isNull()) << id;
    }
    EXPECT_EQ(frame->dockWidgetArea(frame->Dock(133)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->Dock(152)), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->Dock(151)), Qt::RightDockWidgetArea);
    // Two tab groups: the label panes with 我的标签 in front, and the image panes with 预置图标 in front.
    EXPECT_EQ(DockTabs(*frame), QStringList({"*我的标签,预置标签", "我的图标,*预置图标"}));
    // Within each side, the first dock named sits above the second.
    EXPECT_LT(frame->Dock(133)->geometry().top(), frame->Dock(136)->geometry().top());
    EXPECT_LT(frame->Dock(152)->geometry().top(), frame->Dock(151)->geometry().top());
    // Building the frame must not have reported anything.
    EXPECT_TRUE(f.feedback.entries.empty());
}

TEST(MainFrame, AnAbsentLibraryPaneIsLeftOutAndAMissingPaneEndsTheStart)
{
    {
        FrameFixture f;
        FramePanes panes = FramePanes::Placeholders();
        // A factory that returns null leaves that dock out, and the start still succeeds.
        panes.userImages = [](QWidget*) -> QWidget* { return nullptr; };
        CMainFramePro* frame = f.Make(panes);
        ASSERT_NE(frame, nullptr);
        // Five docks remain; with 135 gone, 133 has nothing to be tabbed with, and 136 still docks
        // on the left.
        EXPECT_EQ(frame->findChildren<QDockWidget*>().size(), 5);
        EXPECT_EQ(frame->Dock(135), nullptr);
        EXPECT_TRUE(frame->tabifiedDockWidgets(frame->Dock(133)).isEmpty());
        EXPECT_EQ(frame->dockWidgetArea(frame->Dock(136)), Qt::LeftDockWidgetArea);
    }
    {
        FrameFixture f;
        FramePanes panes = FramePanes::Placeholders();
        // The data-source pane, by contrast, is required: without it Make fails with the dock
        // message.
        panes.dataSource = [](QWidget*) -> QWidget* { return nullptr; };
        EXPECT_EQ(f.Make(panes), nullptr);
        EXPECT_EQ(f.feedback.Texts(), QStringList{"未能创建停靠窗口\n"});

        // Through the program's start: it ends there.
        f.feedback.entries.clear();
        // The application start runs into the same failure: InitInstance returns false with exit
        // code 1, no main window and a single message. The welcome delay is shortened and plugins
        // get a folder of their own.
        CQDKProApp app;
        app.StartSettings().welcomeMs = 10;
        app.StartSettings().pluginFolder = f.user.Path("no-plugins");
        InstallDesignerFrame(app, DesignerSetup{panes, {}});
        EXPECT_FALSE(app.InitInstance({"QDKPro"}));
        EXPECT_EQ(app.ExitCode(), 1);
        EXPECT_EQ(app.MainWindow(), nullptr);
        EXPECT_EQ(f.feedback.Texts(), QStringList{"未能创建停靠窗口\n"});
        // ExitInstance still runs after the failed start.
        app.ExitInstance();
    }
}

TEST(MainFrame, TheLookIsKeptAcrossStartsButTheLayoutIsNot)
{
    FrameFixture f;
    {
        // The scope closes QSettings, so the value is written out before the frame reads the file.
        QSettings settings(WorkspaceSettingsPath(), QSettings::IniFormat);
        settings.setValue("ApplicationLook", 219);
    }
    CMainFramePro* frame = f.Make();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ApplicationLookId(), 219);
    // Look 219 sets the application palette's window colour to 0xF5F6F7.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF5F6F7));
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->Commands().Action(219)->isChecked());

    // Switching to look 216 unchecks 219, changes the palette and writes the settings file again.
    ASSERT_TRUE(frame->Commands().Execute(216));
    EXPECT_TRUE(frame->Commands().Action(216)->isChecked());
    EXPECT_FALSE(frame->Commands().Action(219)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x535353));
    // An outside INI reader checks the file; optionxform = str keeps key case, and the expected
    // output shows that only the look is stored, with no layout entries.
    const qdktest::CommandResult stored = qdktest::RunCommand(
        qdktest::SystemPython(), {"-c",
                                  "import configparser,sys; c = configparser.RawConfigParser(); c.optionxform = str; "
                                  "c.read(sys.argv[1]); print([(s, dict(c[s])) for s in c.sections()])",
                                  WorkspaceSettingsPath()});
    EXPECT_EQ(stored.out, "[('General', {'ApplicationLook': '216'})]\n") << stored.err;

    // Toolbars and panes moved by the user are back in place after a new start.
    frame->addToolBar(Qt::BottomToolBarArea, frame->MainToolbar());
    frame->addToolBar(Qt::TopToolBarArea, frame->ObjectToolbar());
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->Dock(133));
    frame->FontToolbar()->hide();
    f.frame.reset();
    frame = f.Make();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ApplicationLookId(), 216);
    EXPECT_EQ(frame->toolBarArea(frame->MainToolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->ObjectToolbar()), Qt::LeftToolBarArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->Dock(133)), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(frame->FontToolbar()->isVisible());
    EXPECT_EQ(DockTabs(*frame), QStringList({"*我的标签,预置标签", "我的图标,*预置图标"}));
}

TEST(MainFrame, TabCommandsCloseTheirSideOfTheActiveTabThroughTheSavePrompt)
{
    // Each case holds the command, the answers to its save questions, the titles expected to
    // remain and the number of questions asked.
    const struct {
        int32_t command;
        std::deque<bool> answers;  // Yes on 甲 (outside the library) asks for a place, which is cancelled
        const char* left;
        int questions;
    } cases[] = {
        {CMainFrame::kCloseLeft, {false}, "乙,丙", 1},
        {CMainFrame::kCloseRight, {false}, "甲,乙", 1},
        {CMainFrame::kCloseOthers, {true, false}, "甲,乙", 2},
        {CMainFrame::kCloseAll, {false, false, false}, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case uses a fresh fixture and frame, so all cases start from the same three
        // documents.
        FrameFixture f;
        ASSERT_NE(f.Make(), nullptr);
        const std::vector<CQDKProDoc*> docs = OpenThree(f);
        ASSERT_EQ(docs.size(), 3u);
        ASSERT_EQ(f.frame->ActiveDocument(), docs[1]);
        f.frame->UpdateCommandUI();
        for (int32_t id : {CMainFrame::kCloseOthers, CMainFrame::kCloseLeft, CMainFrame::kCloseRight})
            EXPECT_TRUE(f.frame->Commands().Action(id)->isEnabled()) << id;
        f.prompts.answers = c.answers;
        ASSERT_TRUE(f.frame->Commands().Execute(c.command));
        EXPECT_EQ(TitleList(*f.frame), c.left);
        EXPECT_EQ(f.prompts.questions.size(), c.questions);
        // Closed subwindows are deleted later, so deferred deletes are flushed before the
        // subwindows are counted; each case that keeps labels keeps two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.frame->MdiArea()->subWindowList().size(), QString(c.left).isEmpty() ? 0 : 2);
    }

    // One label: nothing to close beside it.
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    ASSERT_TRUE(qdktest::WriteLabelFile(f.Library() + "/类/一.vrl", "ID-1"));
    ASSERT_NE(f.frame->OpenDocumentFile(f.Library() + "/类/一.vrl"), nullptr);
    f.frame->UpdateCommandUI();
    // With a single label, all three commands are disabled and Execute refuses them.
    for (int32_t id : {CMainFrame::kCloseOthers, CMainFrame::kCloseLeft, CMainFrame::kCloseRight}) {
        EXPECT_FALSE(f.frame->Commands().Action(id)->isEnabled()) << id;
        EXPECT_FALSE(f.frame->Commands().Execute(id));
    }
    EXPECT_EQ(TitleList(*f.frame), "一");
    // The same file again only activates its tab.
    EXPECT_EQ(f.frame->OpenDocumentFile(f.Library() + "/类/../类/一.vrl"), f.frame->ActiveDocument());
    EXPECT_EQ(f.frame->OpenDocuments().size(), 1u);
}

TEST(MainFrame, TheActiveTabShowsItsLabelInTheDataSourcePaneAndTheCaption)
{
    FrameFixture f;
    SpyFieldsPane* spy = nullptr;
    FramePanes panes = FramePanes::Placeholders();
    // The factory keeps a pointer to the spy it makes; the frame owns the spy through its parent.
    panes.dataSource = [&spy](QWidget* parent) { return spy = new SpyFieldsPane(parent); };
    ASSERT_NE(f.Make(panes), nullptr);
    std::vector<CQDKProDoc*> docs;
    for (const char* name : {"甲", "乙"}) {
        const QString path = f.Library() + "/类/" + name + ".vrl";
        ASSERT_TRUE(qdktest::WriteLabelFile(path, QString("ID-") + name));
        docs.push_back(f.frame->OpenDocumentFile(path));
        ASSERT_NE(docs.back(), nullptr);
        // The fixture's prompt answers ChooseDataSet with this name.
        f.prompts.dataSetName = QString("数据集") + name;
        docs.back()->ChooseDataSet();
    }
    // The caption follows the active document, here the last one opened.
    EXPECT_EQ(f.frame->windowTitle(), "乙 - QDK专业版");
    spy->shown.clear();
    // Each activation sends the active label's data set to the pane once.
    f.frame->ActivateDocument(docs[0]);
    EXPECT_EQ(spy->shown, QStringList{"数据集甲"});
    EXPECT_EQ(f.frame->windowTitle(), "甲 - QDK专业版");
    f.frame->ActivateDocument(docs[1]);
    EXPECT_EQ(spy->shown, QStringList({"数据集甲", "数据集乙"}));
}

// A modified label says so in its tab and the caption until it is saved; Save As is in the File
// menu and in the tab's menu.
TEST(MainFrame, AModifiedLabelIsMarkedUntilSavedAndSaveAsIsInTheMenus)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    const QString path = f.Library() + "/类/甲.vrl";
    ASSERT_TRUE(qdktest::WriteLabelFile(path, "ID-甲"));
    CQDKProDoc* doc = f.frame->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    QTabBar* tabs = f.frame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // Combines the caption and the current tab's text, so both can be checked in one comparison.
    const auto shown = [&] { return (f.frame->windowTitle() + " | " + tabs->tabText(tabs->currentIndex())).toStdString(); };
    EXPECT_EQ(shown(), "甲 - QDK专业版 | 甲");

    // The frame looks when it is idle.
    doc->Canvas().PushUndo(DAction::kMoved);
    // The marker appears only once the frame updates while idle, so the test waits up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == "甲* - QDK专业版 | 甲*"; }, 2000)) << shown();
    ASSERT_TRUE(f.frame->Commands().Execute(CMainFrame::kSaveLabel));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == "甲 - QDK专业版 | 甲"; }, 2000)) << shown();

    QAction* saveAs = f.frame->Commands().Action(CMainFrame::kSaveAs);
    EXPECT_EQ(saveAs->text(), "另存为(&A)...");
    // Save As is in the first menu of the menu bar and in the tab's context menu.
    EXPECT_TRUE(f.frame->menuBar()->actions().value(0)->menu()->actions().contains(saveAs));
    EXPECT_TRUE(f.frame->TabContextMenu()->actions().contains(saveAs));
    // The prepared path answers the save-as prompt, and the copy there must match the file saved
    // just before.
    f.prompts.saveAsPath = f.user.Path("副本.vrl");
    // UpdateCommandUI runs before the trigger so that the action is enabled.
    f.frame->UpdateCommandUI();
    saveAs->trigger();
    EXPECT_EQ(qdktest::ReadAll(f.prompts.saveAsPath), qdktest::ReadAll(path));
}

TEST(MainFrame, HelpNeedsTheFileAndTheCommandsOpenTheirDialogs)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    const QString help = f.user.Root() + "/QDK_专业版_v3.8.chm";

    // The first call finds no help file; a folder at that path counts as missing too, so there are
    // two messages and no dialog call.
    f.frame->Commands().Execute(CMainFrame::kHelp);
    ASSERT_TRUE(QDir().mkpath(help));
    f.frame->Commands().Execute(CMainFrame::kHelp);
    EXPECT_EQ(f.feedback.Texts(), QStringList({"帮助文档丢失！", "帮助文档丢失！"}));
    EXPECT_TRUE(f.dialogs.calls.empty());
    ASSERT_TRUE(QDir(help).removeRecursively());
    // Once a real file exists, help opens it through a local file URL.
    ASSERT_TRUE(qdktest::WriteAll(help, "chm"));
    f.frame->Commands().Execute(CMainFrame::kHelp);
    f.frame->Commands().Execute(CMainFrame::kVideoCourse);
    // The six commands each open one dialog, recorded in command order after the two URLs.
    for (int32_t id : {32813, 32930, 32931, 32944, 32929, 32959}) EXPECT_TRUE(f.frame->Commands().Execute(id)) << id;
    const std::vector<std::string> expected{"url " + QUrl::fromLocalFile(help).toString().toStdString(),
                                            "url http://www.qdkpro.cn/views/servicecenter/qdk_video.html",
                                            "setup", "sources", "sets", "addins", "log", "cloud"};
    EXPECT_EQ(f.dialogs.calls, expected);
    // Still only the two earlier messages; the later calls added none.
    EXPECT_EQ(f.feedback.Texts().size(), 2);
}

TEST(MainFrame, CustomisingShowsAndHidesBarsAndMakesUserToolbarsWithUserImages)
{
    FrameFixture f;
    // A red strip 48×16 in size is saved before the frame is built and is split into three 16×16
    // images.
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(f.user.Root()));
    ASSERT_TRUE(strip.save(f.user.Root() + "/UserImages.bmp"));
    ASSERT_NE(f.Make(), nullptr);
    ASSERT_EQ(f.frame->UserImages().size(), 3);
    EXPECT_EQ(f.frame->UserImages()[0].size(), QSize(16, 16));

    CustomizeToolbarsDlg dialog(*f.frame);
    QListWidgetItem* main = dialog.Bars()->item(0);
    ASSERT_EQ(main->text(), "主工具栏");
    // Unchecking a bar in the dialog hides the toolbar at once, and checking it shows it again.
    main->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.frame->MainToolbar()->isHidden());
    main->setCheckState(Qt::Checked);
    EXPECT_FALSE(f.frame->MainToolbar()->isHidden());

    QToolBar* mine = dialog.NewToolbar("我的工具");
    ASSERT_NE(mine, nullptr);
    // The first user toolbar is named 59432.
    EXPECT_EQ(mine->objectName(), "59432");
    const QList<QListWidgetItem*> print = dialog.CommandList()->findItems("打印", Qt::MatchExactly);
    ASSERT_EQ(print.size(), 1);
    dialog.CommandList()->setCurrentItem(print[0]);
    // Index 2 takes the third 16-px slice; it is red like the whole strip, so the icon's middle
    // pixel is red.
    dialog.ImageBox()->setCurrentIndex(2);
    ASSERT_TRUE(dialog.AddChosenCommand());
    EXPECT_EQ(CMainFrame::ToolbarIds(*mine), std::vector<int32_t>{CMainFrame::kPrint});
    EXPECT_EQ(mine->actions()[0]->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // Nineteen more make twenty toolbars, the last named 59432 + 19 = 59451, and a twenty-first is
    // refused.
    for (int i = 1; i < 20; ++i) ASSERT_NE(f.frame->CreateUserToolbar(QString::number(i)), nullptr) << i;
    EXPECT_EQ(f.frame->UserToolbars().back()->objectName(), "59451");
    EXPECT_EQ(f.frame->CreateUserToolbar("21"), nullptr);

    // A picture file over 819200 bytes is not read.
    FrameFixture big;
    ASSERT_TRUE(QDir().mkpath(big.user.Root()));
    // Even at 3 bytes a pixel, 1024×300 pixels come to 921600 bytes, above the 819200-byte limit,
    // so the file is skipped and there are no user images.
    ASSERT_TRUE(QImage(1024, 300, QImage::Format_RGB32).save(big.user.Root() + "/UserImages.bmp"));
    ASSERT_GT(QFileInfo(big.user.Root() + "/UserImages.bmp").size(), CMainFrame::kMaxUserImagesBytes);
    ASSERT_NE(big.Make(), nullptr);
    EXPECT_TRUE(big.frame->UserImages().isEmpty());
}

// The RFID wizard has no toolbar button: the paper's context menu offers it, and the customisation
// lists it with the object toolbar's tools, so that it can be put on a toolbar.
TEST(MainFrame, TheRfidWizardIsReachedFromThePapersMenuAndFromAToolbarOfTheUsers)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    CQDKProDoc* doc = f.NewLabel();
    ASSERT_NE(doc, nullptr);
    QWidget* view = doc->Manager().Host();
    UIBaseCanvas& canvas = doc->Canvas();
    const Point origin = canvas.LocalToWindow(0, 0);
    // A point 40 by 30 into the paper, found by adding the work and paper offsets to the canvas
    // origin in window coordinates.
    const QPoint onPaper(origin.x + canvas.workRect.left + canvas.paperRect.left + 40,
                         origin.y + canvas.workRect.top + canvas.paperRect.top + 30);
    QWindow* frameWindow = f.frame->windowHandle();
    ASSERT_NE(frameWindow, nullptr);

    int wizards = 0;
    // Arms a handler that counts the wizard and rejects it, so that each modal run ends.
    const auto expectWizard = [&wizards] {
        qdktest::OnNextModal<CRfidWizard>([&wizards](CRfidWizard* wizard) {
            ++wizards;
            wizard->reject();
        });
    };

    // A right click on the paper, then the menu's entry.
    QTest::mouseClick(frameWindow, Qt::RightButton, {}, view->mapTo(f.frame.get(), onPaper));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* rfid = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "RFID工具(R)") rfid = action;
    ASSERT_NE(rfid, nullptr);
    expectWizard();
    // The entry is clicked at the centre of its geometry inside the menu's own window.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(rfid).center());
    EXPECT_EQ(wizards, 1);

    // 自定义: the object toolbar's category lists it after the tools; it goes onto a new toolbar.
    QToolBar* mine = nullptr;
    // The dialog is caught as a QDialog and cast. If the cast fails, the test fails and the dialog
    // is rejected so the modal loop ends.
    qdktest::OnNextModal<QDialog>([&](QDialog* shown) {
        auto* dialog = dynamic_cast<CustomizeToolbarsDlg*>(shown);
        if (!dialog) {
            ADD_FAILURE() << "no customisation dialog";
            shown->reject();
            return;
        }
        QComboBox* categories = nullptr;
        // The category box is the combo box that lists 对象工具栏.
        for (auto* box : dialog->findChildren<QComboBox*>())
            if (box->findText("对象工具栏") >= 0) categories = box;
        if (categories) categories->setCurrentIndex(categories->findText("对象工具栏"));
        QListWidget* list = dialog->CommandList();
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        // The RFID tool must come directly after 二维码工具 in that category.
        EXPECT_EQ(texts.mid(texts.indexOf("二维码工具"), 2), QStringList({"二维码工具", "RFID工具"}))
            << texts.join(' ').toStdString();
        mine = dialog->NewToolbar("我的工具");
        const QList<QListWidgetItem*> found = list->findItems("RFID工具", Qt::MatchExactly);
        if (mine && found.size() == 1) {
            // The entry is selected by a click, and then the add button puts it on the new
            // toolbar.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "添加到工具栏(&A)") QTest::mouseClick(button, Qt::LeftButton);
        }
        dialog->accept();
    });
    f.frame->Commands().Execute(129);
    ASSERT_NE(mine, nullptr);
    // The new toolbar holds exactly one command, 32843.
    ASSERT_EQ(CMainFrame::ToolbarIds(*mine), std::vector<int32_t>{32843});
    // Run so that the new action is enabled before its button is clicked.
    f.frame->UpdateCommandUI();
    QWidget* button = mine->widgetForAction(mine->actions()[0]);
    ASSERT_NE(button, nullptr);
    expectWizard();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(wizards, 2);
}

// The program's tooltip of the align toolbar, docked at the screen's right edge, stays on the screen.
TEST(MainFrame, TooltipsAtTheScreensEdgeStayOnTheScreen)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    // With the frame covering the whole screen, the align toolbar docked on the right sits at the
    // screen's right edge.
    f.frame->setGeometry(area);
    QApplication::processEvents();
    CMFCToolTipCtrlEx::Install();
    QToolBar* align = f.frame->AlignToolbar();
    QWidget* button = align->widgetForAction(align->actions().value(0));
    ASSERT_NE(button, nullptr);
    // Near the button's right end, a few pixels from the screen's edge.
    const QPoint inButton(button->width() - 3, button->height() - 3);
    ASSERT_GT(button->mapToGlobal(inButton).x(), area.right() - 40);
    QTest::mouseMove(f.frame->windowHandle(), button->mapTo(f.frame.get(), inButton));
    CMFCToolTipCtrlEx* tip = CMFCToolTipCtrlEx::Installed();
    // Waits up to 3 s for the tooltip to show.
    ASSERT_TRUE(QTest::qWaitFor([tip] { return tip->isVisible(); }, 3000));
    EXPECT_EQ(tip->Text(), "顶部对齐");
    // The whole tooltip rectangle has to lie inside the screen.
    EXPECT_TRUE(area.contains(tip->geometry())) << tip->x() << ", " << tip->y();
    // Uninstalled so that later tests get the default tooltips.
    CMFCToolTipCtrlEx::Uninstall();
}

// The colour buttons' drop-down shows the 32 colours as a grid, eight to a row; a click on one
// takes it and closes the drop-down.
TEST(MainFrame, ColourDropDownsAreAGridOfSwatches)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    // An open label gives the colour button something to act on; it is asserted enabled before the
    // click.
    ASSERT_NE(f.NewLabel(), nullptr);
    f.frame->UpdateCommandUI();
    auto* button = dynamic_cast<FrameColorButton*>(f.frame->LineColorButton);
    ASSERT_NE(button, nullptr);
    QMenu* menu = button->menu();
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    std::set<int> rows, columns;
    QToolButton* eighteenth = nullptr;
    // For each swatch, its visible cell is found and its position in the menu recorded; the 32
    // swatches must make up 4 distinct rows and 8 distinct columns.
    for (QAction* swatch : button->PaletteActions()) {
        QToolButton* cell = nullptr;
        for (auto* candidate : menu->findChildren<QToolButton*>())
            if (candidate->defaultAction() == swatch && candidate->isVisible()) cell = candidate;
        ASSERT_NE(cell, nullptr);
        const QPoint at = cell->mapTo(menu, QPoint(0, 0));
        rows.insert(at.y());
        columns.insert(at.x());
        if (swatch == button->PaletteActions()[17]) eighteenth = cell;
    }
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(columns.size(), 8u);
    // The grid keeps the drop-down under 200 px tall.
    EXPECT_LT(menu->height(), 200);
    ASSERT_NE(eighteenth, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // Clicking the 18th cell takes its colour, 14692440, and closes the menu.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, eighteenth->mapTo(menu, eighteenth->rect().center()));
    EXPECT_EQ(button->GetColor(), 88 | 48 << 8 | 224 << 16);
    EXPECT_FALSE(menu->isVisible());
}

TEST(MainFrame, TheLibraryAndTheWindowListReachTheOpenLabelsAndAKeptLabelKeepsTheFrame)
{
    FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    const QString first = f.Library() + "/旧类/甲.vrl";
    const QString second = f.user.Path("outside/乙.vrl");
    ASSERT_TRUE(qdktest::WriteLabelFile(first, "ID-1"));
    ASSERT_TRUE(qdktest::WriteLabelFile(second, "ID-2"));
    CQDKProDoc* a = f.frame->OpenDocumentFile(first);
    CQDKProDoc* b = f.frame->OpenDocumentFile(second);
    ASSERT_TRUE(a && b);

    // The window list activates the chosen label.
    {
        // The dialog lives in its own scope, so it is gone before the later steps.
        WindowListDlg list(*f.frame);
        ASSERT_EQ(list.List()->count(), 2);
        // Row 0 is 甲, the label opened first.
        list.List()->setCurrentRow(0);
        list.ActivateChosen();
        EXPECT_EQ(f.frame->ActiveDocument(), a);
    }

    // A renamed category is followed; a deleted label's document closes without a question.
    ASSERT_TRUE(QDir().rename(f.Library() + "/旧类", f.Library() + "/新类"));
    // NotifyRenamed tells the frame that the folder was renamed, and the open document's path
    // follows.
    NotifyRenamed(*f.frame, f.Library() + "/旧类", f.Library() + "/新类");
    EXPECT_EQ(a->PathText(), f.Library() + "/新类/甲.vrl");
    a->Canvas().PushUndo(DAction::kMoved);
    // The document is modified, yet closing it for a deleted label asks nothing.
    EXPECT_TRUE(CloseLabelDocument(*f.frame, f.Library() + "/新类/甲.vrl"));
    EXPECT_TRUE(f.prompts.questions.isEmpty());
    EXPECT_EQ(TitleList(*f.frame), "乙");

    // Closing the frame closes its labels; one kept open (its place in the library not chosen)
    // keeps the frame.
    b->Canvas().PushUndo(DAction::kMoved);
    // b is outside the library, so "Yes" to saving asks for a place that is not chosen; b stays
    // open, the close is refused and the frame stays visible.
    f.prompts.answers = {true};
    EXPECT_FALSE(f.frame->close());
    EXPECT_TRUE(f.frame->isVisible());
    EXPECT_EQ(TitleList(*f.frame), "乙");
    // "No" discards b's changes, so the frame closes and no labels remain.
    f.prompts.answers = {false};
    EXPECT_TRUE(f.frame->close());
    EXPECT_EQ(TitleList(*f.frame), "");
}

}  // namespace main_frame_test
