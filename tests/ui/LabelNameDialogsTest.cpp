// The copy and save-label dialogs offscreen, and names refused as a whole at OK.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "tests/support/ModalDriver.h"
#include "ui/CClassTreeLocalDlg.h"
#include "ui/CCopyDlg.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CLabelEditorDlg.h"
#include "ui/FeedbackRecorder.h"

namespace label_name_dialogs_test {

namespace {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;

// Each test gets a library root with one category holding an empty file taken.vrl, plus its own
// recorder.
class LabelNameDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/UserLabels";
        QDir().mkpath(root + "/类");
        QFile file(root + "/类/taken.vrl");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString root;
    FeedbackRecorder recorder;
};

// Names refused as a whole rather than per keystroke: parent and current folder names, separators,
// a colon and a tab.
const char* const kBadNames[] = {"../x", "a/b", "..", ".", "a:b", "a\tb"};

TEST_F(LabelNameDialogsTest, PastedNamesThatNoFileMayHaveAreRefused)
{
    // setText skips the typing filter, so each bad name reaches the OK checks as if it were
    // pasted.
    for (const char* bad : kBadNames) {
        SCOPED_TRACE(bad);
        recorder.entries.clear();
        CFileNameDlg prompt;
        CCopyDlg copy(root + "/类", "taken.vrl");
        CLabelEditorDlg save(root, root + "/类/taken.vrl");
        prompt.Edit()->setText(QString::fromUtf8(bad));
        copy.Edit()->setText(QString::fromUtf8(bad));
        save.NameEdit()->setText(QString::fromUtf8(bad));
        // The order prompt, copy, save matches the order of the expected entries; each dialog must
        // stay open after accept.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&prompt, &copy, &save}) {
            dialog->open();
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible());
        }
        // All three dialogs give the same tip, each at its own edit's object name.
        const std::vector<FeedbackRecorder::Entry> expected = {
            {Kind::Balloon, "id15063", CFileNameEdit::RefusedCharacterTip()},
            {Kind::Balloon, "id1005", CFileNameEdit::RefusedCharacterTip()},
            {Kind::Balloon, "id15000", CFileNameEdit::RefusedCharacterTip()},
        };
        EXPECT_EQ(recorder.entries, expected);
    }
    // None of the refused dialogs created anything: the temporary folder still holds only
    // UserLabels.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"UserLabels"});
}

TEST_F(LabelNameDialogsTest, CopyStartsWithTheNameAndRefusesATakenOne)
{
    // Only the last suffix is stripped, so "a.b.vrl" shows as "a.b".
    CCopyDlg copy(root + "/类", "a.b.vrl");
    EXPECT_EQ(copy.windowTitle(), "复制标签");
    EXPECT_EQ(copy.Edit()->text(), "a.b");
    copy.open();
    copy.Edit()->clear();
    copy.OkButton()->click();
    // "taken" matches taken.vrl and is refused; "Taken" is then accepted, so the check tells
    // letter case apart.
    copy.Edit()->setText("taken");
    copy.OkButton()->click();
    EXPECT_EQ(recorder.Texts(), QStringList({"请输入标签名称！", "标签名称重复！"}));
    EXPECT_TRUE(copy.isVisible());
    copy.Edit()->setText("Taken");
    copy.OkButton()->click();
    EXPECT_EQ(copy.result(), QDialog::Accepted);
    EXPECT_EQ(copy.ResultPath(), root + "/类/Taken.vrl");
    EXPECT_EQ(CCopyDlg(root, "noext").Edit()->text(), "noext");
}

TEST_F(LabelNameDialogsTest, SaveLabelWantsAnExistingCategoryAndAFreeName)
{
    CLabelEditorDlg save(root);
    EXPECT_EQ(save.windowTitle(), "保存标签");
    EXPECT_TRUE(save.CategoryEdit()->text().isEmpty());
    save.open();
    save.accept();  // no category

    // The handler is registered before the click because the picker opens modally and would block.
    // It picks the item whose text matches exactly at any depth, then accepts.
    auto choose = [](CLabelEditorDlg& dialog, const QString& text) {
        qdktest::OnNextModal<CClassTreeLocalDlg>([text](CClassTreeLocalDlg* picker) {
            picker->Tree()->setCurrentItem(
                picker->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0));
            picker->accept();
        });
        dialog.ChooseButton()->click();
    };
    choose(save, "我的标签");
    EXPECT_EQ(save.CategoryEdit()->text(), "我的标签");
    // The root counts as a category, so the next complaint is the missing name.
    save.accept();  // the root is a category: the name is missing
    choose(save, "类");
    EXPECT_EQ(save.CategoryEdit()->text(), "类");
    save.accept();  // no name
    save.NameEdit()->setText("taken");
    // A taken name is reported as a message box with no object name, not as a balloon.
    save.accept();
    // Removing the chosen category after it was picked makes the next accept report that the
    // category no longer exists.
    ASSERT_TRUE(QDir(root + "/类").removeRecursively());
    save.accept();
    const std::vector<FeedbackRecorder::Entry> expected = {
        {Kind::Balloon, "id14021", "请选择类别！"}, {Kind::Balloon, "id15000", "请输入名称！"},
        {Kind::Balloon, "id15000", "请输入名称！"}, {Kind::Message, "", "名称重复！"},
        {Kind::Balloon, "id14021", "类别不存在！"},
    };
    EXPECT_EQ(recorder.entries, expected);
    EXPECT_TRUE(save.isVisible());

    // Once the folder exists again, the same category and name are accepted.
    QDir().mkpath(root + "/类");
    save.accept();
    EXPECT_EQ(save.result(), QDialog::Accepted);
    EXPECT_EQ(save.CategoryFolder(), root + "/类");
    EXPECT_EQ(save.Name(), "taken");
    EXPECT_EQ(save.ResultPath(), root + "/类/taken.vrl");
    EXPECT_FALSE(QFileInfo::exists(save.ResultPath()));  // the dialog writes nothing

    // A fresh library has no category yet: the label goes into the root.
    CLabelEditorDlg first(root);
    first.open();
    choose(first, "我的标签");
    first.NameEdit()->setText("新标签");
    first.accept();
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(first.CategoryFolder(), root);
    EXPECT_EQ(first.ResultPath(), root + "/新标签.vrl");

    // Built from an existing label path, the dialog fills both fields, and ResultPath already
    // gives that path before it is opened.
    CLabelEditorDlg change(root, root + "/类/a.b.vrl");
    EXPECT_EQ(change.CategoryEdit()->text(), "类");
    EXPECT_EQ(change.NameEdit()->text(), "a.b");
    EXPECT_EQ(change.ResultPath(), root + "/类/a.b.vrl");
    // A path outside the root sets no category, so accept asks for one even though the folder
    // exists.
    CLabelEditorDlg outside(root, dir.path() + "/elsewhere/x.vrl");
    QDir().mkpath(dir.path() + "/elsewhere");
    outside.open();
    outside.accept();
    EXPECT_EQ(recorder.Texts().last(), "请选择类别！");
}

}  // namespace

}  // namespace label_name_dialogs_test
