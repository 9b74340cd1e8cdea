// The label picker, the search prompt and the about box of the add-in, offscreen.

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "addin/local/CLabelTreeDlg.h"
#include "addin/local/CQDKAbout.h"
#include "addin/local/CQDKSearch.h"
#include "tests/addin/LocalTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/CategoryTree.h"
#include "ui/FeedbackRecorder.h"

namespace {

using morvak::CLabelTreeDlg;
using addintest::Touch;
using morvak::FeedbackRecorder;

// Each item as "<depth> <text> <image> <item data>", depth first.
std::vector<std::string> Items(const QTreeWidget* tree)
{
    std::vector<std::string> rows;
    // The walk is pre-order, so each category row comes right after its parent and before its
    // labels, and the vector order follows the tree's item order.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        rows.push_back(std::to_string(depth) + " " + item->text(0).toStdString() + " " +
                       std::to_string(morvak::ItemImage(item)) + " " + std::to_string(morvak::ItemData(item)));
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    // Top-level items start at depth 0, which puts the root at 0, categories at 1 and labels at 2
    // in every expected list below.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return rows;
}

TEST(LabelPicker, ShowsOneLevelOfCategoriesWithLabelsAndEnterRefreshes)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/UserLabels";
    // Of these four, only 张三 and 王五 hold a label directly; 李四's only label is two levels down and
    // 直接 lies in the library root, so neither shows up until 李四 gains a direct label.
    for (const char* file : {"张三/价签.vrl", "李四/内/深.vrl", "王五/b.vrl", "直接.vrl"})
        Touch(root + "/" + QString::fromUtf8(file));
    FeedbackRecorder feedback;
    CLabelTreeDlg dialog(root);
    dialog.show();
    QTreeWidget* tree = dialog.Tree();
    // Categories carry image 0 and data 0, labels image 2 and data 1, and a label shows its file
    // name without .vrl; 王五 comes before 张三, as wang sorts before zhang in pinyin.
    EXPECT_EQ(Items(tree), (std::vector<std::string>{"0 我的标签 0 0", "1 王五 0 0", "2 b 2 1", "1 张三 0 0",
                                                     "2 价签 2 1"}));
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());
    // The root starts as the current item, so an accept right away is refused, as the later accept
    // shows.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));

    // Enter refreshes instead of confirming.
    Touch(root + "/李四/新.vrl");
    // Return is sent while the tree has focus, the way a user's Enter would arrive.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 together with the dialog still visible shows Enter neither accepted nor closed
    // it; the tree was rebuilt instead, and 李四 now sorts first with its new label.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Items(tree), (std::vector<std::string>{"0 我的标签 0 0", "1 李四 0 0", "2 新 2 1", "1 王五 0 0",
                                                     "2 b 2 1", "1 张三 0 0", "2 价签 2 1"}));

    // A category or the root is refused; a label is taken.
    dialog.accept();
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    dialog.accept();
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    dialog.accept();
    EXPECT_EQ(feedback.Texts(), (QStringList{"请选择叶子节点！", "请选择叶子节点！", "请选择一个标签！"}));
    EXPECT_TRUE(dialog.isVisible());
    // Refused accepts leave no chosen path behind.
    EXPECT_TRUE(dialog.ChosenPath().isEmpty());
    // After the refresh child 2 is 张三 and its first child is the label 价签; accepting it closes the
    // dialog and gives the full file path, extension included.
    tree->setCurrentItem(tree->topLevelItem(0)->child(2)->child(0));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ChosenPath(), root + "/张三/价签.vrl");
}

TEST(LabelPicker, MissingLibraryShowsTheRootAlone)
{
    FeedbackRecorder feedback;
    CLabelTreeDlg dialog(QStringLiteral("/nonexistent/UserLabels"));
    // A library folder that does not exist still gives a tree with the root row alone, and no
    // error on construction.
    EXPECT_EQ(Items(dialog.Tree()), (std::vector<std::string>{"0 我的标签 0 0"}));
    // RunModal shows the dialog modally and runs the lambda on it while it is open.
    qdktest::RunModal<CLabelTreeDlg>(dialog, [](CLabelTreeDlg* shown) {
        QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("id1")), Qt::LeftButton);
    });
    // The click on the child named id1 ends in the same refusal that an accept with the root
    // current gives.
    EXPECT_EQ(feedback.Texts(), QStringList{"请选择叶子节点！"});
}

TEST(SearchPrompt, StaysOpenWhileEmptyAndKeepsTheWord)
{
    FeedbackRecorder feedback;
    morvak::CQDKSearch dialog;
    dialog.show();
    // With the edit empty, Return is refused: exactly one feedback entry, a balloon tied to the
    // widget name id14036, and the dialog stays open.
    QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0],
              (FeedbackRecorder::Entry{FeedbackRecorder::Kind::Balloon, QStringLiteral("id14036"), "请输入搜索词！"}));
    EXPECT_TRUE(dialog.SearchText().isEmpty());

    // Once a word is typed, the same Return accepts and the word is kept for SearchText.
    dialog.Edit()->setText(QStringLiteral("价签"));
    QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SearchText(), "价签");
}

TEST(AboutBox, ShowsTheBuildsVersionAndItsPictureWithoutItsBackground)
{
    morvak::CQDKAbout dialog;
    EXPECT_EQ(dialog.windowTitle(), "关于 QDK");
    // The third version part may be any run of digits; the other parts and the surrounding text
    // are fixed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^QDK设计器 3\\.8\\.\\d+\\.0 版$"))
                    .match(dialog.VersionLabel()->text())
                    .hasMatch())
        << dialog.VersionLabel()->text().toStdString();
    // The notice must end with the current year, so this check follows the clock.
    EXPECT_TRUE(dialog.NoticeLabel()->text().endsWith(QString::number(QDate::currentDate().year())));

    dialog.resize(300, 260);
    const QImage shot = dialog.grab().toImage();
    const int left = 25;  // (300 - 250) / 2
    // The card in the middle of the picture, and a corner left in the dialog's own colour.
    EXPECT_EQ(shot.pixel(left + 125, 35) & 0xFFFFFF, 0xFFFFFFu);
    // A picture corner must not show that fixed grey and must match a dialog point outside the
    // picture, so the picture's own background is not drawn.
    EXPECT_NE(shot.pixel(left, 0) & 0xFFFFFF, qRgb(212, 208, 200) & 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(left, 0), shot.pixel(5, 5));
}

}  // namespace
