// The category chooser, picker, editor and manager offscreen, on a small library in a temporary
// folder; messages and balloon tips read from a FeedbackRecorder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "tests/support/ModalDriver.h"
#include "ui/CClassEditorLocalDlg.h"
#include "ui/CClassListLocalDlg.h"
#include "ui/CClassTreeLocalDlg.h"
#include "ui/CClassTreePro.h"
#include "ui/CFileNameEdit.h"
#include "ui/CategoryTree.h"
#include "ui/FeedbackRecorder.h"

namespace category_dialogs_test {

namespace {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;

// Item texts below item, depth first, indented by depth.
QStringList Texts(QTreeWidgetItem* item, int depth = 0)
{
    // One leading space per depth level, so expected lists read " abc" for a child and "  inner"
    // for a grandchild.
    QStringList out{QString(depth, QLatin1Char(' ')) + item->text(0)};
    // Depth first: each child's whole subtree follows it before the next sibling.
    for (int i = 0; i < item->childCount(); ++i) out << Texts(item->child(i), depth + 1);
    return out;
}

QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    // MatchRecursive searches every level; the first exact match wins, and nullptr means that no
    // item has the text.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void Select(QTreeWidget* tree, const QString& text)
{
    QTreeWidgetItem* item = FindItem(tree, text);
    // A fatal assertion here returns only from Select, and the calling test goes on with nothing
    // newly selected.
    ASSERT_TRUE(item) << text.toStdString();
    tree->setCurrentItem(item);
}

class CategoryDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/UserLabels";
        // mkpath also makes the missing parents; the .dot folder never shows in any tree below, so
        // dot-named folders are left out of the listings.
        for (const char* folder : {"/abc/inner", "/abc/.dot", "/def", "/ghi"}) QDir().mkpath(root + folder);
    }

    // A fresh temporary folder for each test, removed with the fixture, so one test never sees
    // another's renames or deletions.
    QTemporaryDir dir;
    QString root;
    // Recorded entries start empty in each test; queued answers feed confirmation questions in
    // order.
    FeedbackRecorder recorder;
};

TEST_F(CategoryDialogsTest, ChooserWantsASelectionAndNeverOffersTheMovedCategory)
{
    // With true the category abc is being moved, so abc and its subtree are left out of the
    // choices.
    CClassTreePro chooser(root + "/abc", true, root);
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), "请选择所属类别");
    QTreeWidget* tree = chooser.Tree();
    EXPECT_EQ(tree->objectName(), "id1000");
    EXPECT_EQ(Texts(tree->topLevelItem(0)), QStringList({"我的标签", " def", " ghi"}));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(ItemImage(tree->topLevelItem(0)), 0);

    // Accepting at this point shows the message and keeps the dialog open.
    chooser.accept();
    EXPECT_EQ(recorder.Texts(), QStringList{"请选择所属分类！"});
    EXPECT_TRUE(chooser.isVisible());

    Select(tree, "ghi");
    // A double click on an item accepts without the OK button.
    emit tree->itemDoubleClicked(tree->currentItem(), 0);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.Path(), root + "/ghi");

    // With false the first argument is a label file to copy, so every category, abc and inner
    // included, is offered.
    CClassTreePro copyTarget(root + "/abc/l.vrl", false, root);
    copyTarget.show();
    EXPECT_EQ(Texts(copyTarget.Tree()->topLevelItem(0)), QStringList({"我的标签", " abc", "  inner", " def", " ghi"}));
    // The root itself is a valid target and answers with the root folder.
    Select(copyTarget.Tree(), "我的标签");
    copyTarget.accept();
    EXPECT_EQ(copyTarget.Path(), root);
}

TEST_F(CategoryDialogsTest, PickerOverAMissingRootCannotAnswer)
{
    // The root folder does not exist, yet the root item is still shown and current.
    CClassTreeLocalDlg missing(root + "/missing", QString());
    missing.show();
    EXPECT_EQ(missing.Tree()->currentItem()->text(0), "我的标签");
    missing.accept();
    EXPECT_EQ(recorder.Texts(), QStringList{"获取类别信息出错！"});
    EXPECT_TRUE(missing.isVisible());

    // The second argument leaves abc and its subtree out of the picker.
    CClassTreeLocalDlg picker(root, root + "/abc");
    picker.show();
    QTreeWidgetItem* top = picker.Tree()->topLevelItem(0);
    EXPECT_EQ(Texts(top), QStringList({"我的标签", " def", " ghi"}));
    EXPECT_EQ(ItemImage(top), 1);
    EXPECT_EQ(ItemData(top->child(0)), 1);
    picker.accept();  // the root is a choice
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.ChosenFolder(), root);
    EXPECT_EQ(picker.ChosenText(), "我的标签");
}

TEST_F(CategoryDialogsTest, EditorWantsAParentAndAFileName)
{
    CClassEditorLocalDlg editor(root);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "新建类别");
    // The name edit refuses a typed ".", so the name stays empty; the tip is the first recorded
    // entry.
    QTest::keyClicks(editor.NameEdit(), ".");
    // With no parent chosen, the balloon points at the parent field, id14021.
    editor.accept();
    // Registered before the click because the picker runs modally inside it.
    qdktest::OnNextModal<CClassTreeLocalDlg>([](CClassTreeLocalDlg* picker) {
        Select(picker->Tree(), "def");
        picker->accept();
    });
    editor.ChooseButton()->click();
    EXPECT_EQ(editor.ParentEdit()->text(), "def");
    // A parent is now set, so the empty name is what gets refused.
    editor.accept();
    for (const char* bad : {"../x", "a/b", "..", "."}) {
        // setText skips keystroke filtering, so each bad name is refused on accept instead, each
        // with the same tip.
        editor.NameEdit()->setText(QString::fromUtf8(bad));  // as if pasted
        editor.accept();
    }
    const std::vector<FeedbackRecorder::Entry> expected = {
        {Kind::Balloon, "id13227", CFileNameEdit::RefusedCharacterTip()},
        {Kind::Balloon, "id14021", "请选择上级！"},
        {Kind::Balloon, "id13227", "名称不能为空！"},
        {Kind::Balloon, "id13227", CFileNameEdit::RefusedCharacterTip()},
        {Kind::Balloon, "id13227", CFileNameEdit::RefusedCharacterTip()},
        {Kind::Balloon, "id13227", CFileNameEdit::RefusedCharacterTip()},
        {Kind::Balloon, "id13227", CFileNameEdit::RefusedCharacterTip()},
    };
    EXPECT_EQ(recorder.entries, expected);
    // Every refusal keeps the editor open.
    EXPECT_TRUE(editor.isVisible());
    editor.NameEdit()->setText("新");
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Path(), root + "/def/新");
    EXPECT_FALSE(QFileInfo::exists(root + "/def/新"));  // the editor writes nothing

    // Editing inner: the fields start from its parent and its own name.
    CClassEditorLocalDlg change(root, root + "/abc/inner");
    EXPECT_EQ(change.windowTitle(), "编辑类别");
    EXPECT_EQ(change.ParentEdit()->text(), "abc");
    EXPECT_EQ(change.NameEdit()->text(), "inner");
    qdktest::OnNextModal<CClassTreeLocalDlg>([](CClassTreeLocalDlg* picker) {
        // inner, the category being edited, is missing from its own parent picker.
        EXPECT_EQ(Texts(picker->Tree()->topLevelItem(0)), QStringList({"我的标签", " abc", " def", " ghi"}));
        // Rejecting the picker leaves the parent field as it was.
        picker->reject();
    });
    change.ChooseButton()->click();
    CClassEditorLocalDlg atRoot(root, root + "/abc");
    // A category directly under the root shows the root's text as its parent.
    EXPECT_EQ(atRoot.ParentEdit()->text(), "我的标签");
}

// The manager's command run with the editor answered by edit (which must close it).
void RunWithEditor(CClassListLocalDlg& manager, void (CClassListLocalDlg::*command)(),
                   std::function<void(CClassEditorLocalDlg*)> edit)
{
    // Registered before the command because the command runs the editor modally; an edit that left
    // it open would block the test.
    qdktest::OnNextModal<CClassEditorLocalDlg>(std::move(edit));
    (manager.*command)();
}

TEST_F(CategoryDialogsTest, ManagerCountsRealChangesOnly)
{
    CClassListLocalDlg manager(root);
    manager.show();
    QTreeWidget* tree = manager.Tree();
    EXPECT_EQ(Texts(tree->topLevelItem(0)), QStringList({"我的标签", " abc", "  inner", " def", " ghi"}));
    // The root item has no entry in the item map.
    EXPECT_FALSE(manager.ItemMap().contains(tree->topLevelItem(0)));

    manager.ChangeCategory();  // the root is selected
    EXPECT_EQ(recorder.Texts(), QStringList{"请选中一个类别！"});
    recorder.entries.clear();

    auto rename = [](const QString& name) {
        return [name](CClassEditorLocalDlg* editor) {
            editor->NameEdit()->setText(name);
            editor->accept();
            // A refused accept leaves the editor open, so it is rejected to let the modal call
            // return.
            if (editor->isVisible()) editor->reject();
        };
    };
    Select(tree, "abc");
    // Keeping the same name is no change.
    RunWithEditor(manager, &CClassListLocalDlg::ChangeCategory, rename("abc"));
    EXPECT_EQ(manager.ChangeCount(), 0);
    Select(tree, "abc");
    // A name held by a sibling is refused with a message and changes nothing.
    RunWithEditor(manager, &CClassListLocalDlg::ChangeCategory, rename("def"));
    EXPECT_EQ(recorder.Texts(), QStringList{"类别名称重复"});
    EXPECT_EQ(manager.ChangeCount(), 0);
    Select(tree, "abc");
    // A name differing only in case counts as a change, and the folder moves with its contents.
    RunWithEditor(manager, &CClassListLocalDlg::ChangeCategory, rename("ABC"));
    EXPECT_EQ(manager.ChangeCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(root + "/ABC/inner"));
    EXPECT_FALSE(QFileInfo::exists(root + "/abc"));

    recorder.entries.clear();
    // The editor handler answers the nested picker in turn, choosing ghi as the parent.
    RunWithEditor(manager, &CClassListLocalDlg::AddCategory, [](CClassEditorLocalDlg* editor) {
        qdktest::OnNextModal<CClassTreeLocalDlg>([](CClassTreeLocalDlg* picker) {
            Select(picker->Tree(), "ghi");
            picker->accept();
        });
        editor->ChooseButton()->click();
        editor->NameEdit()->setText("新类别");
        editor->accept();
    });
    EXPECT_EQ(manager.ChangeCount(), 2);
    // Unlike the editor alone, the manager creates the folder on disk and adds its item to the
    // tree.
    EXPECT_TRUE(QFileInfo(root + "/ghi/新类别").isDir());
    EXPECT_TRUE(FindItem(tree, "新类别"));

    Select(tree, "def");
    // Answers are used in order: the first question is declined, the second confirmed.
    recorder.answers = {false, true};
    manager.DeleteCategory();
    EXPECT_TRUE(QFileInfo::exists(root + "/def"));
    manager.DeleteCategory();
    EXPECT_FALSE(QFileInfo::exists(root + "/def"));
    // Only the confirmed deletion counts.
    EXPECT_EQ(manager.ChangeCount(), 3);
    EXPECT_EQ(recorder.Texts(),
              QStringList({"您确定要删除类别“def”及其所属标签吗？", "您确定要删除类别“def”及其所属标签吗？"}));
}

}  // namespace

}  // namespace category_dialogs_test
