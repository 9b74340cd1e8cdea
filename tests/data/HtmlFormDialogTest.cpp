// The print-data form and table dialogs hosted in a web view (offscreen): values typed in the page
// read back on OK, Enter, the calendar button through window.external, and Cancel.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "data/FormInputHtml.h"
#include "data/dialogs/CDataFormDlg.h"
#include "data/dialogs/CDataListDlg.h"

namespace html_form_dialog_test {

using namespace morvak;

namespace {

// Polls done every 10 ms; QTest::qWait keeps the event loop running between checks, so page loads
// and script callbacks can arrive. It returns true as soon as done holds, even on the first check,
// and false once more than timeoutMs (30 s by default) has passed.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

// The result of a script run in the dialog's page.
QVariant Script(CHtmlDialog& dialog, const QString& script)
{
    // The callback captures a shared pair, so a result that arrives after a timeout still has
    // somewhere to go. The bool marks that an answer came, because a null QVariant can be a real
    // script result.
    auto answer = std::make_shared<std::pair<bool, QVariant>>();
    dialog.View()->page()->runJavaScript(script, [answer](const QVariant& result) { *answer = {true, result}; });
    // EXPECT rather than ASSERT, because the helper must return a value. On a timeout it returns
    // an empty QVariant, and the failure message names the script.
    EXPECT_TRUE(WaitUntil([&] { return answer->first; })) << script.toStdString();
    return answer->second;
}

QString Quoted(const QString& text)
{
    // Encodes the text as a one-element JSON array and strips the brackets. What is left is a
    // quoted, escaped string literal that JavaScript reads back as the same text: for example, a"b
    // becomes ["a\"b"], then "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The element with this id or name, as a script expression.
QString Element(const QString& name)
{
    // %1 appears twice and arg fills both. The id is tried first, then the first element carrying
    // that name.
    return QString("(document.getElementById(%1) || document.getElementsByName(%1)[0])").arg(Quoted(name));
}

// Shows the dialog and waits until its form is in the page and window.external answers.
void ShowForm(CHtmlDialog& dialog)
{
    dialog.show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsFormShown(); })) << "the form never loaded";
    // Each poll runs a script and waits for its answer. The check only passes once the dialog's
    // object answers to window.external.
    ASSERT_TRUE(WaitUntil([&] {
        return Script(dialog, "typeof window.external.DatePicker === 'function'").toBool();
    })) << "window.external never became the dialog's object";
}

void ClickInPage(CHtmlDialog& dialog, const QString& element)
{
    // The trailing true gives the script a definite result, so Script's wait ends whatever click
    // returns.
    Script(dialog, element + ".click(); true");
}

FormInputEntry Entry(int kind, const QString& value, const QString& definition = {})
{
    return FormInputEntry{kind, value, definition, {}};
}

FormInputMap SampleForm()
{
    FormInputMap form;
    form.itemIndex = 0;
    // 名称 holds a '<' and 备注 holds an '&', to show that the page neither escapes nor alters stored
    // text. The tests below expect 名称 as an INPUT and 备注 as a TEXTAREA.
    form.entries["名称"] = Entry(0, "a<b");
    form.entries["备注"] = Entry(-1, "x&y");
    // A drop-down whose stored value A&B matches the second item. Its first item, 红, has the value
    // b.
    form.entries["颜色"] = Entry(1, "A&B", R"({"items":[{"text":"红","value":"b"},{"text":"和","value":"A&B"}]})");
    return form;
}

}  // namespace

TEST(HtmlFormDialog, ValuesTypedInThePageReadBackUnescapedOnOk)
{
    CDataFormDlg dialog;
    dialog.form = SampleForm();
    ShowForm(dialog);
    const QString name = Element(FormInputName("名称"));
    // The page shows the stored text literally: "a<b", not an escaped form.
    EXPECT_EQ(Script(dialog, name + ".value").toString(), "a<b");
    EXPECT_EQ(Script(dialog, Element(FormInputName("颜色")) + ".value").toString(), "A&B");

    // Mixes markup, both kinds of quote, an ampersand and a trailing newline. The single-line
    // field is given the trimmed text, the text area the whole of it.
    const QString typed = "<i>\"q\" & 'r'\n";
    Script(dialog, name + ".value = " + Quoted(typed.trimmed()) + "; " + Element(FormInputName("备注")) +
                    ".value = " + Quoted(typed) + "; " + Element(FormInputName("颜色")) + ".value = 'b'; true");
    ClickInPage(dialog, "document.getElementById('ButtonOK')");
    // OK is handled inside the page and the dialog closes asynchronously, so the test waits for it
    // to hide before reading results.
    ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.form.entries["名称"].value, typed.trimmed());
    EXPECT_EQ(dialog.form.entries["备注"].value, typed);
    // Choosing the first drop-down item stores its value, b, not its text 红.
    EXPECT_EQ(dialog.form.entries["颜色"].value, "b");
}

TEST(HtmlFormDialog, EnterBreaksTheLineOnlyInATextAreaAndCancelKeepsTheEntries)
{
    CDataFormDlg dialog;
    dialog.form = SampleForm();
    ShowForm(dialog);
    // Seen first, on the window; whether the page's own handler cancelled it is read afterwards.
    Script(dialog, "window.enterSeen = []; window.addEventListener('keydown', function (event) {"
                   "  if (event.key === 'Enter') window.enterSeen.push(event);"
                   "}, true); true");
    // Keys are sent to the view's focus proxy, the widget that feeds input to the page.
    QWidget* keys = dialog.View()->focusProxy();
    ASSERT_NE(keys, nullptr);
    dialog.activateWindow();
    int sent = 0;
    for (const QString& field : {QString("名称"), QString("备注")}) {
        const QString element = Element(FormInputName(field));
        // The caret goes after the first character, so Enter in the text area turns "x&y" into
        // "x\n&y".
        Script(dialog, element + ".focus(); " + element + ".setSelectionRange(1, 1); true");
        QTest::keyClick(keys, Qt::Key_Return);
        ++sent;  // keys and scripts reach the page on separate ways: wait before moving the focus
        ASSERT_TRUE(WaitUntil([&] { return Script(dialog, "window.enterSeen.length").toInt() == sent; }));
    }
    // Enter in the INPUT had its default cancelled (no line, no close); in the TEXTAREA it was
    // left alone.
    EXPECT_EQ(Script(dialog, "window.enterSeen.map(function (e) { return e.target.tagName + ':' + e.defaultPrevented; }).join(',')").toString(), "INPUT:true,TEXTAREA:false");
    EXPECT_EQ(Script(dialog, Element(FormInputName("名称")) + ".value").toString(), "a<b");
    EXPECT_EQ(Script(dialog, Element(FormInputName("备注")) + ".value").toString(), "x\n&y");
    // Enter in the single-line field did not submit the form.
    EXPECT_TRUE(dialog.isVisible());

    ClickInPage(dialog, "document.getElementById('ButtonCancel')");
    ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel discards the new line typed in the page; the stored entries stay as they were.
    EXPECT_EQ(dialog.form.entries["备注"].value, "x&y");
    EXPECT_EQ(dialog.form.entries["名称"].value, "a<b");
}

// Escape pressed in the page, after typing, ends either dialog with Cancel and keeps the entries.
TEST(HtmlFormDialog, EscapeInThePageCancels)
{
    CDataFormDlg form;
    form.form = SampleForm();
    CDataListDlg list;
    list.rows.maps.push_back(std::make_unique<FormInputMap>(SampleForm()));
    // Each case gives a dialog, the input's name, and a getter for the stored value that should
    // survive. The list case uses SampleForm's row, whose itemIndex is 0.
    const struct {
        CHtmlDialog* dialog;
        QString input;
        std::function<QString()> kept;
    } cases[] = {
        {&form, FormInputName("名称"), [&] { return form.form.entries["名称"].value; }},
        {&list, ListInputName("名称", 0, 0), [&] { return list.rows.maps[0]->entries["名称"].value; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        ShowForm(*c.dialog);
        QWidget* keys = c.dialog->View()->focusProxy();
        ASSERT_NE(keys, nullptr);
        c.dialog->activateWindow();
        const QString element = Element(c.input);
        // The caret goes after "a<b", so typing z gives "a<bz".
        Script(*c.dialog, element + ".focus(); " + element + ".setSelectionRange(3, 3); true");
        QTest::keyClick(keys, Qt::Key_Z);
        // Escape is sent only after the typed z shows in the page, so the cancel follows a real
        // edit.
        ASSERT_TRUE(WaitUntil([&] { return Script(*c.dialog, element + ".value").toString() == "a<bz"; }));
        QTest::keyClick(keys, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !c.dialog->isVisible(); }, 5000));
        EXPECT_EQ(c.dialog->result(), QDialog::Rejected);
        // Cancel dropped the z from the stored value.
        EXPECT_EQ(c.kept(), "a<b");
    }
}

TEST(HtmlFormDialog, CalendarButtonWritesThePickedDateAndAHostileFormatStaysInert)
{
    CDataListDlg dialog;
    // Builds a row with the given itemIndex and one 日期 entry holding the old value 旧 and the given
    // definition.
    auto row = [](int32_t item, const QString& definition) {
        auto map = std::make_unique<FormInputMap>();
        map->itemIndex = item;
        map->entries["日期"] = Entry(2, "旧", definition);
        return map;
    };
    dialog.rows.maps.push_back(row(3, {}));
    // A date format containing a quote and script text. The test later checks that clicking this
    // row's calendar does not run it: window.injected stays undefined.
    dialog.rows.maps.push_back(row(4, R"({"format":"');window.injected=1;//"})"));
    dialog.rows.maps.push_back(row(5, {}));
    int picks = 0;
    bool confirm = true;
    // Stands in for the date picker. It counts calls, always picks 2024-03-05, and returns
    // confirm; false acts as the user cancelling.
    dialog.datePicker = [&](QWidget*, QDate& date) {
        ++picks;
        date = QDate(2024, 3, 5);
        return confirm;
    };
    ShowForm(dialog);
    const QString first = Element(ListInputName("日期", 3, 0));
    const auto clickCalendar = [&](int32_t item) {
        // The calendar button is the element right after the date input.
        ClickInPage(dialog, Element(ListInputName("日期", item, 0)) + ".nextElementSibling");
    };

    const QString picture = Element(ListInputName("日期", 3, 0)) + ".nextElementSibling";
    // The button image must finish loading before its natural size can be read; 16x22 is expected.
    ASSERT_TRUE(WaitUntil([&] { return Script(dialog, picture + ".complete").toBool(); }));
    EXPECT_EQ(Script(dialog, picture + ".naturalWidth + 'x' + " + picture + ".naturalHeight").toString(), "16x22");

    clickCalendar(3);
    // A confirmed pick is written into the input as 2024-03-05.
    ASSERT_TRUE(WaitUntil([&] { return Script(dialog, first + ".value").toString() == "2024-03-05"; }));
    clickCalendar(4);
    // For the hostile-format row only the picker call is awaited; its written value is not
    // checked.
    ASSERT_TRUE(WaitUntil([&] { return picks == 2; }));
    confirm = false;
    // With confirm false, the picker runs but row 5 keeps 旧.
    clickCalendar(5);
    ASSERT_TRUE(WaitUntil([&] { return picks == 3; }));
    EXPECT_EQ(Script(dialog, "typeof window.injected").toString(), "undefined");
    EXPECT_EQ(Script(dialog, Element(ListInputName("日期", 5, 0)) + ".value").toString(), "旧");

    ClickInPage(dialog, "document.getElementById('ButtonOK')");
    ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // maps[0] is item 3, now holding the picked date. maps[2] is item 5, whose pick was cancelled.
    EXPECT_EQ(dialog.rows.maps[0]->entries["日期"].value, "2024-03-05");
    EXPECT_EQ(dialog.rows.maps[2]->entries["日期"].value, "旧");
}

}  // namespace html_form_dialog_test
