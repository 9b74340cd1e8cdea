// The format-script debugger and the Lua manual window, offscreen, with feedback recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include "data/dialogs/CFuncEditDlg.h"
#include "data/dialogs/CLuaDebugDlg.h"
#include "data/dialogs/CLuaDocDlg.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace lua_tools_test {

namespace {

using morvak::CLuaDebugDlg;
using morvak::CLuaDocDlg;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

// Object names of the script and record edits. Balloon entries name the edit they point at, so the
// expected feedback below compares against these.
const QString kScriptEdit = morvak::ControlName(CLuaDebugDlg::kScriptId);
const QString kJsonEdit = morvak::ControlName(CLuaDebugDlg::kJsonId);

// Runs the script against the record in a fresh debugger; the result edit's text afterwards.
QString RunScript(CLuaDebugDlg& dialog, const QString& script, const QString& json)
{
    // RunScript reads the result edit right after click() returns, so a run has finished within
    // the click. A refused run leaves that edit as it was: empty in a fresh dialog, or the
    // previous result in a used one.
    FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kScriptId)->setPlainText(script);
    FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kJsonId)->setPlainText(json);
    FindControl<QPushButton>(&dialog, CLuaDebugDlg::kRunId)->click();
    return FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kResultId)->toPlainText();
}

// Each case asks for one balloon or none. A script returning nil or a table gives an empty result
// and no feedback. A record of null passes as an empty object, so next(r) is nil and the result is
// "empty", while an array, string, number or boolean is refused.
TEST(LuaDebugDlg, RunChecksScriptAndRecordThenShowsWhatFormatReturns)
{
    // All JSON-refusal cases share this valid script, so the balloon can only come from the
    // record.
    const QString returnsOne = "function format(r) return 1 end";
    const struct {
        QString script;
        QString json;
        QString result;
        std::vector<Entry> feedback;
    } cases[] = {
        {"", "{}", "", {{Kind::Balloon, kScriptEdit, "LUA不能为空！"}}},
        // No library at the check's top level, all of them inside format.
        {"local n = string.len('ab')\nfunction format(r) return n end", "{}", "", {{Kind::Balloon, kScriptEdit, "LUA语法错误！"}}},
        {"function format(r) return string.len(r.a) end", R"({"a": "abc"})", "3", {}},
        {"function format(r) return", "{}", "", {{Kind::Balloon, kScriptEdit, "LUA语法错误！"}}},
        {"function other(r) return 1 end", "{}", "", {{Kind::Balloon, kScriptEdit, "LUA语法错误！"}}},
        {returnsOne, "", "", {{Kind::Balloon, kJsonEdit, "JSON不能为空！"}}},
        {returnsOne, "{\"a\": ", "", {{Kind::Balloon, kJsonEdit, "JSON格式不正确！"}}},
        {returnsOne, "[1]", "", {{Kind::Balloon, kJsonEdit, "JSON必须为一个对象！"}}},
        {returnsOne, "\"text\"", "", {{Kind::Balloon, kJsonEdit, "JSON必须为一个对象！"}}},
        {returnsOne, "5", "", {{Kind::Balloon, kJsonEdit, "JSON必须为一个对象！"}}},
        {returnsOne, "true", "", {{Kind::Balloon, kJsonEdit, "JSON必须为一个对象！"}}},
        {"function format(r) return next(r) == nil and 'empty' or 'full' end", "null", "empty", {}},
        {"function format(r) return 42 end", "{}", "42", {}},
        {"function format(r) return 2.5 end", "{}", "2.5", {}},
        {"function format(r) return r['品名'] .. '!' end", R"({"品名": "苹果"})", "苹果!", {}},
        {"function format(r) return nil end", "{}", "", {}},
        {"function format(r) return {1} end", "{}", "", {}},
    };
    // Each case gets its own recorder and its own dialog, so no entry or earlier result carries
    // over into the next comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString() + " / " + c.json.toStdString());
        FeedbackRecorder recorder;
        // The dialog starts with an empty script and record, so the text in both edits comes only
        // from RunScript.
        CLuaDebugDlg dialog("", "");
        EXPECT_EQ(RunScript(dialog, c.script, c.json), c.result);
        // Whole-vector equality, so a successful run must record nothing at all, and a refused one
        // exactly the single expected balloon.
        EXPECT_EQ(recorder.entries, c.feedback);
        // A refusal changes no edit.
        EXPECT_EQ(FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kScriptId)->toPlainText(), c.script);
        EXPECT_EQ(FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kJsonId)->toPlainText(), c.json);
    }
}

// The dialog is built with a script and record that run, so "7" is on screen before the failing
// runs start.
TEST(LuaDebugDlg, FailingRunsKeepTheLastResultAndARunawayScriptStopsWithinASecond)
{
    FeedbackRecorder recorder;
    // The constructor's two arguments fill the script and record edits, as the next check shows.
    CLuaDebugDlg dialog("function format(r) return r.n end", R"({"n": 7})");
    EXPECT_EQ(FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kScriptId)->toPlainText(),
              "function format(r) return r.n end");
    // This first run uses the constructor's texts as they stand: r.n of {"n": 7} gives "7".
    FindControl<QPushButton>(&dialog, CLuaDebugDlg::kRunId)->click();
    EXPECT_EQ(FindControl<QPlainTextEdit>(&dialog, CLuaDebugDlg::kResultId)->toPlainText(), "7");

    // A script that raises an error shows nothing new; the result edit still holds "7".
    EXPECT_EQ(RunScript(dialog, "function format(r) error('x') end", "{}"), "7");
    // The timer measures only the endless loop, which has to be cut off and reported within 1000
    // ms for the check below to pass.
    QElapsedTimer clock;
    clock.start();
    // A loop with no exit must still end the run, and must leave the earlier result.
    EXPECT_EQ(RunScript(dialog, "function format(r) while true do end end", "{}"), "7");
    EXPECT_LT(clock.elapsed(), 1000);
    // The sandbox leaves no way out to the system.
    EXPECT_EQ(RunScript(dialog, "function format(r) return os.execute('true') end", "{}"), "7");
    // Three failing runs (error, endless loop, the os call) and three identical Message entries:
    // each failure is reported once, with the same text and the same control name.
    EXPECT_EQ(recorder.entries, (std::vector<Entry>(3, {Kind::Message, "id15386", "调试出错！"})));
    // After four runs with other scripts typed into the edit, the dialog's script member still
    // holds the constructor's text.
    EXPECT_EQ(dialog.script, "function format(r) return r.n end");  // edits are not handed back
}

// The manual opens on its contents page, and a Python checker confirms that no link among the
// built-in pages points nowhere.
TEST(LuaDocDlg, PagesLoadFromResourcesAndEveryLinkResolves)
{
    CLuaDocDlg manual;
    EXPECT_EQ(manual.windowTitle(), "Lua 5.3 参考手册");
    EXPECT_EQ(manual.documentTitle(), "Lua 5.3 参考手册 - 目录");
    EXPECT_TRUE(manual.toPlainText().contains("Lua 5.3 Reference Manual"));
    EXPECT_TRUE(manual.toPlainText().contains("Copyright"));

    // The start page's links now lead straight to the built-in resources.
    const QString start = manual.loadResource(QTextDocument::HtmlResource, QUrl("res:/15125")).toString();
    EXPECT_FALSE(start.contains("res:/"));
    EXPECT_TRUE(start.contains("\"qrc:/luadoc/15126#2.1\""));
    // The image resource has to decode with QImage, so its bytes form a real image, not just some
    // data.
    EXPECT_FALSE(QImage::fromData(manual.loadResource(QTextDocument::ImageResource, QUrl("res:/#15124")).toByteArray()).isNull());
    EXPECT_FALSE(manual.loadResource(QTextDocument::StyleSheetResource, QUrl("res:/#15122")).toByteArray().isEmpty());

    // Both the qrc: form and the res: form of a page address can be navigated to, and each sets
    // the page's title.
    manual.setSource(QUrl("qrc:/luadoc/15126#2.1"));
    EXPECT_EQ(manual.documentTitle(), "Lua 5.3 参考手册");
    manual.setSource(QUrl("res:/15127"));
    EXPECT_EQ(manual.documentTitle(), "Lua 5.3 术语中英对照表");

    // The pages as the program holds them, checked by Python's HTML parser.
    QTemporaryDir pages;
    // The resource folder holds exactly these six files, in this order.
    const QStringList names = QDir(":/luadoc").entryList(QDir::Files);
    EXPECT_EQ(names, QStringList({"15122", "15123", "15124", "15125", "15126", "15127"}));
    // The pages are copied to real files because the Python checker cannot read Qt's ":/"
    // resources.
    for (const QString& name : names) {
        QFile in(":/luadoc/" + name);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(pages.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.readAll());
    }
    // The checker's path comes from ToolPath; it gets the folder of copied pages as its one
    // argument.
    const qdktest::CommandResult check = qdktest::RunCommand(
        "python3", {QString::fromStdString(qdktest::ToolPath("check-manual-links.py")), pages.path()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // Its output has to report zero unresolved links and list page 15127 under the glossary title.
    EXPECT_NE(check.out.find("unresolved 0"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("page 15127: Lua 5.3 术语中英对照表"), std::string::npos) << check.out;
}

// Pressing the manual button twice in one function editor brings back the same window, still on
// the page it was left at.
TEST(LuaDocDlg, EachOpenerKeepsOneWindowAndShowsItAgain)
{
    // Counts the top-level widgets that are CLuaDocDlg windows. The count taken before the editor
    // exists lets the test allow for windows left by other tests.
    auto windows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<CLuaDocDlg*>(widget) != nullptr;
        return count;
    };
    const int before = windows();
    {
        // The editor lives only inside these braces, so its destruction can be seen by the final
        // count.
        morvak::CFuncEditDlg editor(1, QString());
        FindControl<QPushButton>(&editor, morvak::CFuncEditDlg::kManualId)->click();
        CLuaDocDlg* first = editor.Manual();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        // Navigating to the glossary and then hiding the window gives the second click something
        // to prove: it must show this same window again, not build a new one on the start page.
        first->setSource(QUrl("res:/15127"));
        first->hide();
        FindControl<QPushButton>(&editor, morvak::CFuncEditDlg::kManualId)->click();
        EXPECT_EQ(editor.Manual(), first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->documentTitle(), "Lua 5.3 术语中英对照表");  // its own navigation stays
        // Two clicks, yet only one manual window was added.
        EXPECT_EQ(windows(), before + 1);
    }
    // The editor was destroyed at the closing brace, and its manual window went with it.
    EXPECT_EQ(windows(), before);  // gone with its opener
}

}  // namespace

}  // namespace lua_tools_test
