// The name edit and the name prompt under QTest: refused characters, empty and taken names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/FeedbackRecorder.h"

namespace file_name_dlg_test {

namespace {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;

// The tip expected once for each refused keystroke or commit.
const QString kTip = QStringLiteral("文件名不能包含任何下列字符:\n\\ / : * ? \" < > |");

TEST(FileNameEdit, RefusesTheTenCharactersWithATipWhileTyping)
{
    FeedbackRecorder recorder;
    CFileNameDlg dialog;
    dialog.show();
    CFileNameEdit* edit = dialog.Edit();
    EXPECT_EQ(edit->objectName(), "id15063");

    // The slash is dropped and one balloon appears, tied to the edit's object name.
    QTest::keyClicks(edit, "a/b");
    EXPECT_EQ(edit->text(), "ab");
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id15063", kTip}));

    // The recorder is cleared for each character, so every refused keystroke must produce exactly
    // one tip.
    for (const QChar refused : QStringLiteral("\\/:*?\"<>|.")) {  // the full stop too, though the tip omits it
        SCOPED_TRACE(QString(refused).toStdString());
        recorder.entries.clear();
        QTest::keyClicks(edit, QString(refused));
        EXPECT_EQ(edit->text(), "ab");
        EXPECT_EQ(recorder.Texts(), QStringList{kTip});
    }
    recorder.entries.clear();
    // Other punctuation and the space pass through without any feedback.
    QTest::keyClicks(edit, "-_ ,;");
    EXPECT_EQ(edit->text(), "ab-_ ,;");
    EXPECT_TRUE(recorder.entries.empty());

    // An input-method commit is filtered too: the colon in "c:d" is dropped and one tip covers the
    // whole commit.
    QInputMethodEvent composed;
    composed.setCommitString("c:d");
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(edit->text(), "ab-_ ,;cd");
    EXPECT_EQ(recorder.Texts(), QStringList{kTip});

    recorder.entries.clear();
    // Clearing first makes the pasted text the whole content, so the check sees exactly what paste
    // inserted.
    edit->clear();
    QApplication::clipboard()->setText("x/y.z");
    edit->paste();  // pasted text is not filtered
    EXPECT_EQ(edit->text(), "x/y.z");
    EXPECT_TRUE(recorder.entries.empty());
}

// An empty name and a taken name are each refused at OK with their own balloon, and the dialog
// stays visible.
TEST(FileNameDlg, EmptyAndTakenNamesKeepItOpen)
{
    FeedbackRecorder recorder;
    CFileNameDlg dialog("旧名");
    EXPECT_EQ(dialog.windowTitle(), "请输入名称");
    EXPECT_EQ(dialog.OkButton()->text(), "确定");
    EXPECT_EQ(dialog.Edit()->text(), "旧名");
    // No sensitivity is passed here, so the default is the one being checked.
    dialog.SetTakenNames({"默认方案", "Plan"});
    dialog.open();

    dialog.Edit()->clear();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    dialog.Edit()->setText("默认方案");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    const std::vector<FeedbackRecorder::Entry> expected = {{Kind::Balloon, "id15063", "名称不能为空！"},
                                                           {Kind::Balloon, "id15063", "名称已存在！"}};
    EXPECT_EQ(recorder.entries, expected);
    EXPECT_TRUE(dialog.isVisible());

    dialog.Edit()->setText("plan");  // letter case tells names apart by default
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "plan");
}

TEST(FileNameDlg, TakenNamesMayIgnoreCaseAndAnEmptyListTakesAnything)
{
    const struct {
        QStringList taken;
        Qt::CaseSensitivity sensitivity;
        QString typed;
        bool accepted;
    } cases[] = {
        {{"Plan"}, Qt::CaseInsensitive, "PLAN", false},
        {{"Plan"}, Qt::CaseInsensitive, "Plan2", true},
        {{"Plan"}, Qt::CaseSensitive, "Plan", false},
        {{}, Qt::CaseSensitive, "旧名", true},  // also the name it was opened with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FeedbackRecorder recorder;
        CFileNameDlg dialog("旧名");
        dialog.SetTakenNames(c.taken, c.sensitivity);
        dialog.open();
        dialog.Edit()->setText(c.typed);
        // A fresh recorder and dialog for each case keep feedback from one case out of the next.
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        // An accepted name gives no feedback; a refused one gives exactly the taken-name message.
        EXPECT_EQ(recorder.Texts(), c.accepted ? QStringList() : QStringList{"名称已存在！"});
    }
}

}  // namespace

}  // namespace file_name_dlg_test
