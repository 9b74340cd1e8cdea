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
#include "app/shell/CQDKProDoc.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <gtest/gtest.h>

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
