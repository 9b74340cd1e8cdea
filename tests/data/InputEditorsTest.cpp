// The drop-down and date editors, driven inside their modal loops; what they tell the user is
// read from a feedback recorder.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>
#include <functional>
#include <vector>

#include "data/ComboInputDefinition.h"
#include "data/dialogs/CEditComboDlg.h"
#include "data/dialogs/CEditDateDlg.h"
#include "foundation/DateFormat.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace input_editors_test {

namespace {

using morvak::CEditComboDlg;
using morvak::CEditDateDlg;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::MarkedList;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

// What the definition writer makes of one entry 红 with an empty value.
QString RedOnly()
{
    return morvak::ComboInputDefinition{{{"红", ""}}}.Write();
}

// Registers a callback for the next modal of this type, then runs exec. act therefore runs inside
// the modal loop. If the dialog is still shown afterwards, button 2 is pressed so exec returns;
// the tests expect that to give Rejected.
template <class Dialog>
int RunDialog(Dialog& dialog, const std::function<void(Dialog*)>& act)
{
    qdktest::OnNextModal<Dialog>([&](Dialog* shown) {
        act(shown);
        if (shown->isVisible()) FindControl<QPushButton>(shown, 2)->click();
    });
    return dialog.exec();
}

void Click(QWidget* dialog, int id)
{
    QPushButton* button = FindControl<QPushButton>(dialog, id);
    // A fatal failure here ends only this helper, with the missing id in the message.
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

QLineEdit* Edit(QWidget* dialog, int id)
{
    return FindControl<QLineEdit>(dialog, id);
}

// The list's rows as "text|value".
std::vector<QString> Rows(QWidget* dialog)
{
    // Each row joins the list's first two columns.
    const MarkedList* list = FindControl<MarkedList>(dialog, CEditComboDlg::kListId);
    std::vector<QString> rows;
    for (int row = 0; row < list->RowCount(); ++row)
        rows.push_back(list->topLevelItem(row)->text(0) + "|" + list->topLevelItem(row)->text(1));
    return rows;
}

MarkedList* List(QWidget* dialog)
{
    return FindControl<MarkedList>(dialog, CEditComboDlg::kListId);
}

void Add(QWidget* dialog, const QString& text, const QString& value)
{
    Edit(dialog, CEditComboDlg::kTextEditId)->setText(text);
    Edit(dialog, CEditComboDlg::kValueEditId)->setText(value);
    // Fills both edits, then presses Add, as a user would.
    Click(dialog, CEditComboDlg::kAddId);
}

TEST(EditComboDlg, AddsEntriesAndWritesTheDefinitionOnOk)
{
    // The recorder collects, in order, what the dialog tells or asks the user.
    FeedbackRecorder recorder;
    CEditComboDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "编辑下拉列表项");
    const int result = RunDialog<CEditComboDlg>(dialog, [](CEditComboDlg* shown) {
        EXPECT_EQ(List(shown)->headerItem()->text(0), "文本");
        EXPECT_EQ(List(shown)->headerItem()->text(1), "值");
        EXPECT_EQ(List(shown)->columnWidth(0), 120);
        // Empty text is refused with a balloon at the text edit, and the value typed stays in its
        // edit.
        Add(shown, "", "v");
        EXPECT_TRUE(Rows(shown).empty());
        EXPECT_EQ(Edit(shown, CEditComboDlg::kValueEditId)->text(), "v") << "a refused entry keeps its input";
        // An empty value is accepted. After the add, the text edit is cleared.
        Add(shown, "红", "");
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"红|"}));
        EXPECT_TRUE(Edit(shown, CEditComboDlg::kTextEditId)->text().isEmpty());
        // Button 1 is OK; it writes the rows into definition.
        Click(shown, 1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.definition, RedOnly());
    // Only the refused add produced feedback.
    EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Balloon, "id1000", "文本不能为空"}}));
}

TEST(EditComboDlg, RefusesAnEmptyListAndCancelKeepsTheDefinition)
{
    FeedbackRecorder recorder;
    CEditComboDlg dialog;
    // An unreadable definition opens as an empty list.
    dialog.definition = "not json";
    const int result = RunDialog<CEditComboDlg>(dialog, [](CEditComboDlg* shown) {
        EXPECT_TRUE(Rows(shown).empty()) << "a broken definition opens empty";
        // OK with no rows is refused by a message, and the dialog stays open.
        Click(shown, 1);
        EXPECT_TRUE(shown->isVisible());
    });
    // The fallback button closed it with Rejected, leaving the definition text as it was.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.definition, "not json");
    EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Message, "id15237", "列表不能空！"}}));
}

TEST(EditComboDlg, OpensWithTheEntriesOfTwoStringsAndDropsOtherKeys)
{
    FeedbackRecorder recorder;
    CEditComboDlg dialog;
    // The item with a numeric value is skipped. The extra keys "k" and "x" vanish once OK writes
    // the definition back.
    dialog.definition = R"({"items":[{"text":"一","value":1},{"text":"红","value":"","k":1}],"x":2})";
    RunDialog<CEditComboDlg>(dialog, [](CEditComboDlg* shown) {
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"红|"}));
        Click(shown, 1);
    });
    EXPECT_EQ(dialog.definition, RedOnly());
}

TEST(EditComboDlg, ClearAndDeleteAskFirst)
{
    FeedbackRecorder recorder;
    CEditComboDlg dialog;
    RunDialog<CEditComboDlg>(dialog, [&recorder](CEditComboDlg* shown) {
        // Each question takes the next answer from the queue. The first Clear consumes true even
        // with no rows; a Delete with no mark only shows a message.
        recorder.answers = {true};
        Click(shown, CEditComboDlg::kClearId);  // asks even with no rows
        Click(shown, CEditComboDlg::kDeleteId);  // nothing marked
        Add(shown, "红", "");
        Add(shown, "蓝", "B");
        List(shown)->SetSelectionMark(-1);
        Click(shown, CEditComboDlg::kDeleteId);
        List(shown)->SetSelectionMark(0);
        // The first delete question is answered no, so both rows remain. The second is answered
        // yes and removes the marked row, 红.
        recorder.answers = {false, true};
        Click(shown, CEditComboDlg::kDeleteId);
        EXPECT_EQ(Rows(shown).size(), 2u);
        Click(shown, CEditComboDlg::kDeleteId);
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"蓝|B"}));
        recorder.answers = {false, true};
        Click(shown, CEditComboDlg::kClearId);
        EXPECT_EQ(Rows(shown).size(), 1u);
        Click(shown, CEditComboDlg::kClearId);
        EXPECT_TRUE(Rows(shown).empty());
    });
    // The texts in order: Clear's question, two "choose a record" messages (no mark, then mark
    // -1), the delete question twice, and the clear question twice.
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定要清空列表吗？", "请选择一条记录", "请选择一条记录",
                                             "您确定要删除[红()]吗？", "您确定要删除[红()]吗？",
                                             "您确定要清空列表吗？", "您确定要清空列表吗？"}));
    EXPECT_EQ(recorder.entries[0].kind, Kind::Ask);
    EXPECT_EQ(recorder.entries[1].kind, Kind::Message);
}

TEST(EditComboDlg, MovesTheMarkedRowWithItsHighlight)
{
    FeedbackRecorder recorder;
    CEditComboDlg dialog;
    dialog.definition = R"({"items":[{"text":"A","value":"1"},{"text":"B","value":"2"},{"text":"C","value":"3"}]})";
    RunDialog<CEditComboDlg>(dialog, [](CEditComboDlg* shown) {
        MarkedList* list = List(shown);
        // With no mark, Up shows the only message this test expects.
        Click(shown, CEditComboDlg::kUpId);  // nothing marked
        list->SetSelectionMark(2);
        // Marked row 2 (C) moves up to 1. The mark and the single highlighted row follow it.
        Click(shown, CEditComboDlg::kUpId);
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"A|1", "C|3", "B|2"}));
        EXPECT_EQ(list->SelectionMark(), 1);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems()[0]->text(0), "C");
        Click(shown, CEditComboDlg::kUpId);
        // At row 0, Up does nothing and says nothing.
        Click(shown, CEditComboDlg::kUpId);  // first row: nothing
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"C|3", "A|1", "B|2"}));
        EXPECT_EQ(list->SelectionMark(), 0);
        list->SetSelectionMark(1);
        // In C, A, B, the marked A at row 1 moves down to the end. A second Down, from the last
        // row, does nothing.
        Click(shown, CEditComboDlg::kDownId);
        Click(shown, CEditComboDlg::kDownId);  // last row: nothing
        EXPECT_EQ(Rows(shown), (std::vector<QString>{"C|3", "B|2", "A|1"}));
        EXPECT_EQ(list->selectedItems()[0]->text(0), "A");
        Click(shown, 1);
    });
    EXPECT_EQ(recorder.Texts(), QStringList({"请选择一条记录"}));
    std::vector<QString> written;
    // OK wrote the rows in their moved order.
    for (const auto& item : morvak::ComboInputDefinition::Read(dialog.definition).items)
        written.push_back(item.text + "|" + item.value);
    EXPECT_EQ(written, (std::vector<QString>{"C|3", "B|2", "A|1"}));
}

QString Today(const char* pattern)
{
    QString text;
    // Formats the current date with the project's pattern and expects the formatting to succeed.
    EXPECT_TRUE(morvak::FormatNow(QString::fromUtf8(pattern), text));
    return text;
}

QLabel* Preview(QWidget* dialog)
{
    return FindControl<QLabel>(dialog, CEditDateDlg::kResultId);
}

TEST(EditDateDlg, DefaultThenOkStoresTheDefaultPattern)
{
    FeedbackRecorder recorder;
    CEditDateDlg dialog("");
    EXPECT_EQ(dialog.windowTitle(), "编辑日期格式");
    const int result = RunDialog<CEditDateDlg>(dialog, [](CEditDateDlg* shown) {
        EXPECT_TRUE(Edit(shown, CEditDateDlg::kPatternEditId)->text().isEmpty());
        // Default fills YYYY-MM-DD, and the preview shows today in that pattern.
        Click(shown, CEditDateDlg::kDefaultId);
        EXPECT_EQ(Edit(shown, CEditDateDlg::kPatternEditId)->text(), "YYYY-MM-DD");
        EXPECT_EQ(Preview(shown)->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        Click(shown, 1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The pattern is stored in Write's indented layout.
    EXPECT_EQ(dialog.definition, "{\n   \"format\" : \"YYYY-MM-DD\"\n}\n");
    EXPECT_TRUE(recorder.entries.empty());
}

TEST(EditDateDlg, AnEmptyPatternIsRefusedAtTheEdit)
{
    FeedbackRecorder recorder;
    CEditDateDlg dialog(R"({"format":"YYYY"})");
    const int result = RunDialog<CEditDateDlg>(dialog, [](CEditDateDlg* shown) {
        // Both Preview and OK on an empty pattern give the same balloon, hence two equal entries.
        Edit(shown, CEditDateDlg::kPatternEditId)->clear();
        Click(shown, CEditDateDlg::kPreviewId);
        Click(shown, 1);
        EXPECT_TRUE(shown->isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Cancel keeps the compact original definition; it is not rewritten.
    EXPECT_EQ(dialog.definition, R"({"format":"YYYY"})");
    EXPECT_EQ(recorder.entries, (std::vector<Entry>(2, Entry{Kind::Balloon, "id1000", "请输入格式串！"})));
}

TEST(EditDateDlg, OpensWithThePatternOfTheDefinitionAndItsPreview)
{
    FeedbackRecorder recorder;
    const struct {
        const char* definition;
        const char* pattern;
    } rows[] = {
        {R"({"format":"YYYY年MM月 dddd"})", "YYYY年MM月 dddd"},
        {R"({"items":[{"text":"红","value":""}]})", ""},
        {R"({"format":7})", ""},
        {"broken", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.definition);
        CEditDateDlg dialog(row.definition);
        EXPECT_EQ(dialog.pattern, QString::fromUtf8(row.pattern));
        RunDialog<CEditDateDlg>(dialog, [&row](CEditDateDlg* shown) {
            EXPECT_EQ(Edit(shown, CEditDateDlg::kPatternEditId)->text(), QString::fromUtf8(row.pattern));
            // The preview is empty for an empty pattern, otherwise today's date in that pattern.
            EXPECT_EQ(Preview(shown)->text(), *row.pattern ? Today(row.pattern) : QString());
            const QString help = FindControl<QLabel>(shown, CEditDateDlg::kHelpId)->text();
            // The help text has twelve newline-ended lines, from M to YYYY.
            EXPECT_EQ(help.count('\n'), 12);
            EXPECT_TRUE(help.startsWith("M —— 月份（1 2 ... 11 12）\n"));
            EXPECT_TRUE(help.endsWith("YYYY —— 年份（1970 1971 ... 2029 2030）\n"));
        });
        // Closing through the fallback button leaves even a broken definition untouched.
        EXPECT_EQ(dialog.definition, QString::fromUtf8(row.definition)) << "cancel keeps it";
    }
    EXPECT_TRUE(recorder.entries.empty());
}

TEST(EditDateDlg, EnterInThePatternPreviewsInsteadOfClosing)
{
    FeedbackRecorder recorder;
    CEditDateDlg dialog("");
    RunDialog<CEditDateDlg>(dialog, [](CEditDateDlg* shown) {
        QLineEdit* edit = Edit(shown, CEditDateDlg::kPatternEditId);
        edit->setText("YYYY");
        edit->setFocus();
        // Enter in the pattern edit runs the preview instead of triggering the default button:
        // YYYY shows the current year.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(Preview(shown)->text(), QString::number(QDate::currentDate().year()));
    });
    // No OK was pressed, so nothing was written.
    EXPECT_TRUE(dialog.definition.isEmpty());
}

}  // namespace

}  // namespace input_editors_test
