// The program's own panes in the main frame: each pane is its own dock, and the panes follow the
// frame's active label.

#include "FrameTestSupport.h"
#include "app/frame/CDataSourceWnd.h"
#include "app/library/CSysImageView.h"
#include "app/library/CSysLabelViewPro.h"
#include "app/library/CUserImageViewPro.h"
#include "app/library/CUserLabelViewPro.h"
#include "app/library/DesignerPanes.h"
#include "app/properties/CPropertiesWnd.h"
#include "app/properties/PropertyGrid.h"
#include "app/shell/CQDKProDoc.h"
#include "ui/UIBaseCanvas.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWindow>
#include <gtest/gtest.h>

namespace designer_panes_test {

using namespace morvak;
using qdktest::FrameFixture;

TEST(DesignerPanes, TheFrameHoldsTheRealPanesAndTheyFollowTheActiveLabel)
{
    FrameFixture f;
    CMainFramePro* frame = f.Make(DesignerPanes());
    ASSERT_NE(frame, nullptr);
    // Each pane is its own dock: six in all, none inside another.
    EXPECT_EQ(frame->findChildren<QDockWidget*>().size(), 6);
    for (int32_t id : {CMainFrame::kUserLabelPane, CMainFrame::kPresetLabelPane, CMainFrame::kUserImagePane,
                       CMainFrame::kPresetImagePane, CMainFrame::kDataSourcePane, CMainFrame::kPropertiesPane})
        EXPECT_EQ(frame->Dock(id), frame->Pane(id)) << id;
    EXPECT_NE(qobject_cast<CUserLabelViewPro*>(frame->Pane(CMainFrame::kUserLabelPane)), nullptr);
    EXPECT_NE(qobject_cast<CSysLabelViewPro*>(frame->Pane(CMainFrame::kPresetLabelPane)), nullptr);
    EXPECT_NE(qobject_cast<CUserImageViewPro*>(frame->Pane(CMainFrame::kUserImagePane)), nullptr);
    EXPECT_NE(qobject_cast<CSysImageView*>(frame->Pane(CMainFrame::kPresetImagePane)), nullptr);
    auto* data = qobject_cast<CDataSourceWnd*>(frame->Pane(CMainFrame::kDataSourcePane));
    auto* properties = qobject_cast<CPropertiesWnd*>(frame->Pane(CMainFrame::kPropertiesPane));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(properties, nullptr);
    // The data pane opens with room for its fields, not folded to one line.
    EXPECT_GT(data->height(), 150);

    std::vector<CQDKProDoc*> docs;
    for (const char* name : {"甲", "乙"}) {
        const QString path = f.Library() + "/类/" + name + ".vrl";
        ASSERT_TRUE(qdktest::WriteLabelFile(path, QString("ID-") + name));
        docs.push_back(frame->OpenDocumentFile(path));
        ASSERT_NE(docs.back(), nullptr);
        f.prompts.dataSetName = QString("数据集") + name;
        docs.back()->ChooseDataSet();
    }
    frame->ActivateDocument(docs[0]);
    QApplication::processEvents();
    EXPECT_EQ(data->NameBox()->text(), "数据集甲");
    frame->ActivateDocument(docs[1]);
    QApplication::processEvents();
    EXPECT_EQ(data->NameBox()->text(), "数据集乙");
    ASSERT_GT(properties->ObjectList()->count(), 0);
    EXPECT_EQ(properties->ObjectList()->itemText(0), "纸张");
}

// Every pane shows its caption with a float and a close button; dragging the caption floats the
// pane, and dropping it over a pane on the other side docks it there.
TEST(DesignerPanes, EachPaneHasItsCaptionAndMovesByItsTitleBar)
{
    FrameFixture f;
    CMainFramePro* frame = f.Make(DesignerPanes());
    ASSERT_NE(frame, nullptr);
    const std::pair<int32_t, const char*> captions[] = {{CMainFrame::kUserImagePane, "我的图标"},
                                                        {CMainFrame::kPresetImagePane, "预置图标"},
                                                        {CMainFrame::kUserLabelPane, "我的标签"},
                                                        {CMainFrame::kPresetLabelPane, "预置标签"},
                                                        {CMainFrame::kDataSourcePane, "数据件"},
                                                        {CMainFrame::kPropertiesPane, "属性"}};
    for (const auto& [id, caption] : captions) {
        SCOPED_TRACE(caption);
        QDockWidget* dock = frame->Dock(id);
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->windowTitle(), caption);
        EXPECT_EQ(dock->titleBarWidget(), nullptr) << "the standard title bar draws the caption";
        EXPECT_TRUE(dock->features().testFlags(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                               QDockWidget::DockWidgetFloatable));
    }

    // The properties pane: a caption strip above its contents with two buttons in it.
    QDockWidget* properties = frame->Dock(CMainFrame::kPropertiesPane);
    const int strip = properties->widget()->geometry().top();
    EXPECT_GE(strip, properties->fontMetrics().height());
    int buttons = 0;
    for (QAbstractButton* button : properties->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible() && button->geometry().bottom() <= strip) ++buttons;
    EXPECT_EQ(buttons, 2) << "float and close";

    // Dragged by its caption it floats; dropped over a pane on the left it docks there.
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint caption = properties->mapTo(frame, QPoint(12, strip / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, caption);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, caption + QPoint(-40 * step, 40 * step));
    EXPECT_TRUE(properties->isFloating());
    // The pointer goes on over the label pane on the left and lets go there.
    const QRect labels = frame->Dock(CMainFrame::kUserLabelPane)->geometry();
    const QPoint leftSide = labels.center();
    for (const QPoint at : {leftSide + QPoint(20, 0), leftSide + QPoint(10, 0), leftSide}) {
        QTest::mouseMove(window, at);
        QTest::qWait(100);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, leftSide);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !properties->isFloating(); }, 3000));
    EXPECT_EQ(frame->dockWidgetArea(properties), Qt::LeftDockWidgetArea);
}

// The symbol pane adds the fonts of SysFonts while the frame is built; the font name box still
// names the face new texts get.
TEST(DesignerPanes, TheFontNameBoxKeepsItsFaceWhenTheSymbolPaneAddsFonts)
{
    FrameFixture f;
    const QString fonts = f.user.Root() + "/Files/SysFonts";
    QDir().mkpath(fonts);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(qdktest::FixturePath("fonts/symbols40.ttf")), fonts + "/symbols40.ttf"));
    CMainFramePro* frame = f.Make(DesignerPanes());
    ASSERT_NE(frame, nullptr);
    auto* symbols = qobject_cast<CSysImageView*>(frame->Pane(CMainFrame::kPresetImagePane));
    ASSERT_NE(symbols, nullptr);
    ASSERT_GT(symbols->FamilyList()->count(), 0) << "the pane has its font";
    EXPECT_EQ(frame->FontNameBox->currentText(), "宋体");

    // Fonts added later leave a face the program showed as it is.
    frame->SelectFontFace("黑体");
    const QString copy = f.user.Path("plain-copy.ttf");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(qdktest::FixturePath("fonts/plain.ttf")), copy));
    ASSERT_GE(QFontDatabase::addApplicationFont(copy), 0);
    QApplication::processEvents();
    EXPECT_EQ(frame->FontNameBox->currentText(), "黑体");
}

// Undo and redo of a paste: the properties pane shows what the surface has selected and lists the
// elements that are there.
TEST(DesignerPanes, ThePropertiesPaneFollowsUndoAndRedo)
{
    FrameFixture f;
    CMainFramePro* frame = f.Make(DesignerPanes());
    ASSERT_NE(frame, nullptr);
    const QString path = f.Library() + "/类/甲.vrl";
    ASSERT_TRUE(qdktest::WriteLabelFile(path, "ID-甲"));
    CQDKProDoc* doc = frame->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    auto* properties = qobject_cast<CPropertiesWnd*>(frame->Pane(CMainFrame::kPropertiesPane));
    ASSERT_NE(properties, nullptr);
    QComboBox* objects = properties->ObjectList();
    UIBaseCanvas& canvas = doc->Canvas();
    const auto selectedId = [&] { return canvas.selection.empty() ? 0 : canvas.selection.rbegin()->second->id; };
    const auto shows = [&](size_t elements) {
        EXPECT_EQ(objects->count(), static_cast<int>(elements) + 1);
        EXPECT_EQ(objects->currentData().toInt(), selectedId());
        QTreeWidgetItem* number = properties->Grid()->FindItem(u"编号");
        if (selectedId() != 0) {
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->text(1), QString::number(selectedId()));
        }
    };

    const auto run = [frame](int32_t command) {
        frame->UpdateCommandUI();
        return frame->Commands().Execute(command);
    };
    doc->SelectElementById(canvas.elements.begin()->first);
    ASSERT_TRUE(run(32816));
    ASSERT_TRUE(run(33847));
    QApplication::processEvents();
    ASSERT_EQ(canvas.elements.size(), 3u);
    const int32_t pasted = selectedId();
    EXPECT_EQ(objects->currentData().toInt(), pasted);

    for (const int32_t command : {32807, 32808, 32807}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(run(command));
        QApplication::processEvents();
        const bool undone = command == 32807;
        ASSERT_EQ(canvas.elements.size(), undone ? 2u : 3u);
        shows(canvas.elements.size());
        EXPECT_EQ(objects->findData(pasted) >= 0, !undone);
    }
}

}  // namespace designer_panes_test
