// The format editor with its template and script pages, offscreen with feedback recorded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <json/reader.h>

#include "data/FuncFile.h"
#include "data/dialogs/CFormatDlg.h"
#include "data/dialogs/CFormatGsPage.h"
#include "data/dialogs/CFormatLuaPage.h"
#include "data/dialogs/CFormatTextPage.h"
#include "data/dialogs/CFuncListDlg.h"
#include "data/dialogs/CLuaDebugDlg.h"
#include "data/dialogs/CLuaDocDlg.h"
#include "data/dialogs/CVarEditDlg.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace format_editor_test {

namespace {

using morvak::CFormatDlg;
using morvak::CFormatGsPage;
using morvak::CFormatLuaPage;
using morvak::CFormatTextPage;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::FormatType;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

const QString kTemplateEdit = morvak::ControlName(CFormatTextPage::kTemplateId);
const QString kScriptEdit = morvak::ControlName(CFormatLuaPage::kScriptId);

// Lines of an edit's text, whichever line break it keeps.
QStringList Lines(const QString& text)
{
    // Splitting on a newline with an optional carriage return before it lets one expectation match
    // the text whichever line break the editor keeps. For example, "a\r\nb" and "a\nb" both give
    // {"a", "b"}.
    return text.split(QRegularExpression("\r?\n"));
}

// Records what one run of the format editor left behind. It holds the dialog result, whether the
// OK click left the dialog visible (which means OK was refused), the recorded feedback, and the
// kind and text the editor holds after it has closed.
struct EditorRun {
    int result = 0;
    bool openAfterOk = false;
    std::vector<Entry> feedback;
    FormatType kind = FormatType::Template;
    QString text;
};

// Opens the editor with kind and text, lets act work it, presses OK and then closes it if OK
// left it open.
EditorRun RunEditor(FormatType kind, const QString& text, const std::function<void(CFormatDlg*)>& act)
{
    // The recorder is created before the dialog so that it captures every balloon and message
    // raised during the run. It is read only after RunModal returns.
    FeedbackRecorder recorder;
    CFormatDlg editor(1, kind, text);
    EditorRun run;
    // Visibility is sampled right after the click on control id 1 (OK). If the dialog is still
    // visible, the checks refused the text; RunModal then closes the dialog, and the tests expect
    // that run to come back Rejected.
    run.result = qdktest::RunModal<CFormatDlg>(editor, [&](CFormatDlg* shown) {
        act(shown);
        FindControl<QPushButton>(shown, 1)->click();
        run.openAfterOk = shown->isVisible();
    });
    // These are copied after the modal loop ends. By then the editor has either stored the kind
    // and text that OK accepted or kept the ones it was built with.
    run.feedback = recorder.entries;
    run.kind = editor.formatKind;
    run.text = editor.formatText;
    return run;
}

// Returns an action that switches to the given tab and replaces the text of that tab's page. Tab 1
// writes to the script page; any other tab writes to the template edit.
std::function<void(CFormatDlg*)> Type(int tab, const QString& text)
{
    return [tab, text](CFormatDlg* d) {
        // The tab is switched before the text is set because OK checks the page of the active tab,
        // as the cases show. Typing into a hidden page would not change which text OK judges.
        d->Tabs()->setCurrentIndex(tab);
        QPlainTextEdit* edit = tab == 1 ? d->LuaPage()->Edit() : d->TextPage()->Edit();
        edit->setPlainText(text);
    };
}

TEST(FormatDlg, OkTakesTheActiveTabsTextWhenItChecks)
{
    // This is a one-element GS1 list in compact form. The accepted case expects it back
    // re-serialized in the styled layout, with three-space indents, " : " separators and a
    // trailing newline.
    const QString gs1List = R"([{"code": "01", "type": 0, "value": "12345678901231"}])";
    const auto nothing = [](CFormatDlg*) {};
    const struct {
        const char* name;
        FormatType kind;
        QString text;
        std::function<void(CFormatDlg*)> act;
        // An empty feedback list marks a case as accepted, and only then are outKind and outText
        // compared. Any feedback means the dialog must stay open after OK and end Rejected.
        std::vector<Entry> feedback;  // empty: accepted
        FormatType outKind = FormatType::Template;
        QString outText = {};
    } cases[] = {
        {"empty template", FormatType::Template, "", nothing, {{Kind::Balloon, kTemplateEdit, "格式串不能为空！"}}},
        {"no placeholder", FormatType::Template, "abc", nothing, {{Kind::Balloon, kTemplateEdit, "格式串格式不正确！"}}},
        {"{ 0 }", FormatType::Template, "条码：{ 0 }", nothing, {}, FormatType::Template, "条码：{ 0 }"},
        {"named", FormatType::Template, "", Type(0, R"({  "品名" })"), {}, FormatType::Template, R"({  "品名" })"},
        {"kind 5 is a template", FormatType(5), "{0}-x", nothing, {}, FormatType::Template, "{0}-x"},
        {"script at the top level", FormatType::LuaScript,
         "local len = string.len\nfunction format(d) return len(d.a) end", nothing,
         {{Kind::Balloon, kScriptEdit, "格式串格式不正确！"}}},
        {"script inside format", FormatType::LuaScript, "function format(d) return string.len(d.a) end", nothing, {},
         FormatType::LuaScript, "function format(d) return string.len(d.a) end"},
        {"no function format", FormatType::Template, "{0}", Type(1, "function other(d) return 1 end"),
         {{Kind::Balloon, kScriptEdit, "格式串格式不正确！"}}},
        {"empty script", FormatType::Template, "{0}", Type(1, ""), {{Kind::Balloon, kScriptEdit, "格式串不能为空！"}}},
        {"script discarded on 普通", FormatType::Template, "{0}",
         [](CFormatDlg* d) {
             // This types a valid script on the script tab and then returns to tab 0. OK then
             // judges only the untouched template "{0}", so the run ends as a Template and the
             // script text is discarded.
             Type(1, "function format(d) return 'x' end")(d);
             d->Tabs()->setCurrentIndex(0);
         },
         {}, FormatType::Template, "{0}"},
        {"script opened, template accepted", FormatType::LuaScript, "function format(d) return '' end",
         Type(0, "{0}"), {}, FormatType::Template, "{0}"},
        {"GS1 list", FormatType::Gs1List, gs1List, nothing, {}, FormatType::Gs1List,
         "[\n   {\n      \"code\" : \"01\",\n      \"type\" : 0,\n      \"value\" : \"12345678901231\"\n   }\n]\n"},
        {"empty GS1 list", FormatType::Gs1List, "not a list", nothing,
         {{Kind::Message, "id15220", "识别码列表不能为空！"}}},
        {"template kept from GS1 tab", FormatType::Template, "{0}",
         [](CFormatDlg* d) { d->Tabs()->setCurrentIndex(2); },
         {{Kind::Message, "id15220", "识别码列表不能为空！"}}},
    };
    // The cases show several rules. An out-of-range kind such as FormatType(5) loads and saves as
    // a template. A script that calls a library function at its top level is refused, while the
    // same call inside format passes. The GS1 tab with text that is not a list reports a message
    // box on id15220 rather than a balloon, even when the run started as a template.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorRun run = RunEditor(c.kind, c.text, c.act);
        EXPECT_EQ(run.feedback, c.feedback);
        if (c.feedback.empty()) {
            EXPECT_EQ(run.result, QDialog::Accepted);
            EXPECT_EQ(run.kind, c.outKind);
            EXPECT_EQ(run.text, c.outText);
        } else {
            EXPECT_TRUE(run.openAfterOk);
            EXPECT_EQ(run.result, QDialog::Rejected);
        }
    }
}

// A script whose top level never ends must be refused within three seconds, so the check that OK
// runs cannot execute the chunk without a bound. The clock spans the whole modal run, including
// building and showing the dialog.
TEST(FormatDlg, ScriptLoopingAtTopLevelIsRefusedPromptly)
{
    QElapsedTimer clock;
    clock.start();
    const EditorRun run = RunEditor(FormatType::LuaScript, "while true do end\nfunction format(d) return '' end",
                                    [](CFormatDlg*) {});
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(run.openAfterOk);
    EXPECT_EQ(run.feedback, std::vector<Entry>({{Kind::Balloon, kScriptEdit, "格式串格式不正确！"}}));
}

TEST(FormatDlg, OpensTheTextsPageOnItsTabAndOffersVariablesToEveryPage)
{
    const struct {
        FormatType kind;
        QString text;
        int tab;
    } cases[] = {
        {FormatType::Template, "{0}", 0},
        {FormatType::LuaScript, "function format(d) return '' end", 1},
        {FormatType::Gs1List, R"([{"code": "10", "type": 1, "value": "批号"}])", 2},
        {FormatType(9), "{0}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // The variables are added before the dialog is shown. "批号" is added twice: the later value
        // A1 wins while the entry keeps its first position, as the expected order {批号, 品名} shows.
        CFormatDlg editor(1, c.kind, c.text);
        editor.AddVariable("批号", "A0");
        editor.AddVariable("品名", "苹果");
        editor.AddVariable("批号", "A1");
        qdktest::RunModal<CFormatDlg>(editor, [&](CFormatDlg* d) {
            // The starting tab follows the kind: a template opens tab 0, a script tab 1, and a GS1
            // list tab 2. An unknown kind such as 9 falls back to tab 0.
            EXPECT_EQ(d->Tabs()->currentIndex(), c.tab);
            // All three pages share the tab bar's parent and sit at the same position, with only
            // the current tab's page visible. The pages are therefore stacked beside the tab bar
            // rather than owned by it.
            const QWidget* pages[] = {d->TextPage(), d->LuaPage(), d->GsPage()};
            for (int tab = 0; tab < 3; ++tab) {
                EXPECT_EQ(pages[tab]->isVisible(), tab == c.tab);
                EXPECT_EQ(pages[tab]->pos(), QPoint(CFormatDlg::kPageLeft, CFormatDlg::kPageTop));
                EXPECT_EQ(pages[tab]->parentWidget(), d->Tabs()->parentWidget());
            }
            // Only the page matching the starting kind receives the text. The other pages start
            // empty, and the GS1 list starts with no rows.
            EXPECT_EQ(d->TextPage()->Edit()->toPlainText(), c.tab == 0 ? c.text : "");
            EXPECT_EQ(d->LuaPage()->Edit()->toPlainText(), c.tab == 1 ? c.text : "");
            EXPECT_EQ(d->GsPage()->List()->RowCount(), c.tab == 2 ? 1 : 0);
            if (c.tab == 2) {
                // The preview substitutes the variable's value. Element 10, bound to the field 批号,
                // shows as "(10)A1", which uses the later of the two values added.
                EXPECT_EQ(FindControl<QLineEdit>(d->GsPage(), CFormatGsPage::kPreviewId)->text(), "(10)A1");
            }
            // Moving to the next tab modulo 3 checks that switching hides the old page and shows
            // the new one. From the GS1 tab it wraps back to tab 0.
            d->Tabs()->setCurrentIndex((c.tab + 1) % 3);
            for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(pages[tab]->isVisible(), tab == (c.tab + 1) % 3);
        });
        // Every page receives the same deduplicated list of variables, whichever tab was opened.
        const QList<QPair<QString, QString>> offered = {{"批号", "A1"}, {"品名", "苹果"}};
        EXPECT_EQ(editor.TextPage()->variables.Entries(), offered);
        EXPECT_EQ(editor.LuaPage()->variables.Entries(), offered);
        EXPECT_EQ(editor.GsPage()->variables.Entries(), offered);
        // Cancel hands back what the editor was given.
        EXPECT_EQ(editor.formatKind, c.kind);
        EXPECT_EQ(editor.formatText, c.text);
    }
}

// The list button reports the placeholders found in one message box on id15227, or a message
// saying there are none.
TEST(FormatTextPage, VariableListShowsPlaceholdersAsWritten)
{
    const struct {
        QString text;
        std::vector<Entry> feedback;
    } cases[] = {
        {"", {{Kind::Balloon, kTemplateEdit, "格式串不能为空！"}}},
        {"abc {1} {\"\"}", {{Kind::Message, "id15227", "没有包含变量！"}}},
        {R"({"b"}x{ 0 }y{  "品名"}{0})", {{Kind::Message, "id15227", "{ 0 }\r\n{0}\r\n{\"b\"}\r\n{  \"品名\"}"}}},
    };
    // The cases show the rules. An empty edit is refused with a balloon. "{1}" and an empty name
    // {""} count as no variable. Otherwise, index placeholders are listed before named ones, each
    // exactly as written with its inner spaces, one per line, joined by "\r\n". Listing never
    // changes the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FeedbackRecorder recorder;
        CFormatTextPage page;
        page.Edit()->setPlainText(c.text);
        FindControl<QPushButton>(&page, CFormatTextPage::kListId)->click();
        EXPECT_EQ(recorder.entries, c.feedback);
        EXPECT_EQ(page.Edit()->toPlainText(), c.text);
    }
}

TEST(FormatTextPage, InsertVariablePutsThePickedNameAtTheCaret)
{
    FeedbackRecorder recorder;
    CFormatTextPage page;
    page.Edit()->setPlainText("条码：{0} 品名：XX");
    QTextCursor cursor = page.Edit()->textCursor();
    // Positions 10 to 12 cover "XX". The text before it, "条码：" (3 characters), "{0}" (3), a space
    // (1) and "品名：" (3), adds up to 10. The inserted name replaces this selection.
    cursor.setPosition(10);
    cursor.setPosition(12, QTextCursor::KeepAnchor);  // "XX"
    page.Edit()->setTextCursor(cursor);

    // An empty store still opens the picker; an empty name is refused and the picker stays open.
    QStringList offered{"none"};
    // OnNextModal registers a handler for the next CVarEditDlg that opens, so it must be set
    // before the click that opens the picker.
    qdktest::OnNextModal<morvak::CVarEditDlg>([&](morvak::CVarEditDlg* d) {
        auto* names = FindControl<QComboBox>(d, morvak::CVarEditDlg::kNameId);
        offered.clear();
        for (int i = 0; i < names->count(); ++i) offered.append(names->itemText(i));
        // The first OK, with an empty name, is refused: the dialog stays visible and records the
        // prompt checked below. The second OK, after a name is typed, is accepted.
        FindControl<QPushButton>(d, 1)->click();
        EXPECT_TRUE(d->isVisible());
        names->setEditText("品名");
        FindControl<QPushButton>(d, 1)->click();
    });
    FindControl<QPushButton>(&page, CFormatTextPage::kInsertId)->click();
    // offered was preset to {"none"}. An empty result therefore proves that the handler ran and
    // that an empty store fills the combo with no names.
    EXPECT_EQ(offered, QStringList());
    // The picked name is inserted as a quoted placeholder, {"品名"}, which replaces the selected
    // "XX".
    EXPECT_EQ(page.Edit()->toPlainText(), "条码：{0} 品名：{\"品名\"}");
    EXPECT_EQ(recorder.Texts(), QStringList({"请输入或选择数据源！"}));

    // The offered names are listed; cancelling inserts nothing.
    page.variables.Set("规格", "1kg");
    page.variables.Set("批号", "A1");
    qdktest::OnNextModal<morvak::CVarEditDlg>([&](morvak::CVarEditDlg* d) {
        auto* names = FindControl<QComboBox>(d, morvak::CVarEditDlg::kNameId);
        offered.clear();
        for (int i = 0; i < names->count(); ++i) offered.append(names->itemText(i));
        d->reject();
    });
    FindControl<QPushButton>(&page, CFormatTextPage::kInsertId)->click();
    EXPECT_EQ(offered, QStringList({"规格", "批号"}));
    EXPECT_EQ(page.Edit()->toPlainText(), "条码：{0} 品名：{\"品名\"}");
}

// A Scripts folder of its own under a temporary data root.
class FormatLuaPageTest : public ::testing::Test {
protected:
    // QDK_HOME is pointed at a fresh temporary directory, so the Scripts folder used by the page
    // and by FuncFile::Folder lies beneath it. The previous value is saved so that TearDown can
    // put it back.
    void SetUp() override
    {
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", root_.path().toUtf8());
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    // QTemporaryDir deletes its directory and contents when the fixture is destroyed, after
    // TearDown has restored QDK_HOME.
    QTemporaryDir root_;
    QByteArray savedHome_;
};

TEST_F(FormatLuaPageTest, SampleDebugAndLibraryCommands)
{
    FeedbackRecorder recorder;
    CFormatLuaPage page(1);
    const auto click = [&page](int id) { FindControl<QPushButton>(&page, id)->click(); };

    page.Edit()->setPlainText("old");
    // Sample replaces whatever the edit holds, here "old", with a three-line format function that
    // returns data["Name"].
    click(CFormatLuaPage::kSampleId);
    EXPECT_EQ(Lines(page.Edit()->toPlainText()), QStringList({"function format(data)", "    return data[\"Name\"]", "end"}));

    // The debugger gets the script and a record of the variables: empty without any.
    const auto debugRecord = [&] {
        Json::Value record;
        QString script;
        qdktest::OnNextModal<morvak::CLuaDebugDlg>([&](morvak::CLuaDebugDlg* d) {
            script = d->script;
            // The third argument of parse turns off comment collection. If recordJson does not
            // parse, this expectation fails and the record stays null.
            EXPECT_TRUE(Json::Reader().parse(d->recordJson.toStdString(), record, false));
            d->reject();
        });
        click(CFormatLuaPage::kDebugId);
        EXPECT_EQ(script, page.Edit()->toPlainText());
        return record;
    };
    // With no variables the record is an empty JSON object rather than null or absent.
    const Json::Value empty = debugRecord();
    EXPECT_TRUE(empty.isObject());
    EXPECT_EQ(empty.size(), 0u);
    page.variables.Set("品名", "苹果");
    // A variable with an empty value is still sent, as an empty string, so the record holds two
    // members.
    page.variables.Set("n", "");
    const Json::Value filled = debugRecord();
    EXPECT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled["品名"].asString(), "苹果");
    EXPECT_TRUE(filled["n"].isString());

    // The library's insert commands put the function before or after the script, a blank line between.
    const QString definition = "function twice(s)\r\n  return s .. s\r\nend";
    ASSERT_TRUE(morvak::FuncFile::EnsureFolder(morvak::FuncFile::Folder()));
    // The FuncInfo fields are id, name, description and definition. The file a.json is the only
    // one in the folder, so it becomes row 0 of the library list.
    ASSERT_TRUE(morvak::FuncFile::Write(morvak::FuncFile::Folder() + "/a.json", {"", "twice", "", definition}));
    // A button of 0 means the handler rejects the library dialog. Any other button marks row 0 and
    // clicks that button.
    const auto library = [&](int button) {
        qdktest::OnNextModal<morvak::CFuncListDlg>([button](morvak::CFuncListDlg* d) {
            auto* list = FindControl<morvak::MarkedList>(d, morvak::CFuncListDlg::kListId);
            list->SetSelectionMark(0);
            if (button != 0)
                FindControl<QPushButton>(d, button)->click();
            else
                d->reject();
        });
        click(CFormatLuaPage::kLibraryId);
    };
    const QStringList function = Lines(definition);
    page.Edit()->setPlainText("body");
    library(morvak::CFuncListDlg::kInsertTopId);
    // Insert-top places the function first, then a blank line, then the existing body.
    EXPECT_EQ(Lines(page.Edit()->toPlainText()), function + QStringList({"", "body"}));
    page.Edit()->setPlainText("body");
    library(morvak::CFuncListDlg::kAppendBottomId);
    // Append-bottom places the body first, then a blank line, then the function.
    EXPECT_EQ(Lines(page.Edit()->toPlainText()), QStringList({"body", ""}) + function);
    // Cancelling the library leaves the text from the previous append unchanged.
    library(0);
    EXPECT_EQ(Lines(page.Edit()->toPlainText()), QStringList({"body", ""}) + function);
    EXPECT_TRUE(recorder.entries.empty());

    // The manual window is created once and kept by the page.
    click(CFormatLuaPage::kManualId);
    morvak::CLuaDocDlg* manual = page.Manual();
    ASSERT_NE(manual, nullptr);
    manual->hide();
    click(CFormatLuaPage::kManualId);
    EXPECT_EQ(page.Manual(), manual);
    EXPECT_TRUE(manual->isVisible());
}

}  // namespace

}  // namespace format_editor_test
