// The shared script functions: their files, the library dialog and the function editor, over a
// temporary Scripts folder, with the online replies canned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "data/FuncFile.h"
#include "data/dialogs/CFuncEditDlg.h"
#include "data/dialogs/CFuncListDlg.h"
#include "data/dialogs/CFuncNameEdit.h"
#include "foundation/DataService.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace func_library_test {

namespace {

using morvak::CFuncEditDlg;
using morvak::CFuncListDlg;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::FuncFile;
using morvak::FuncInfo;
using morvak::FuncInfoList;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

// These are the object names the recorder reports for the editor's name and definition edits, so
// expected balloons can name their target control.
const QString kNameEdit = morvak::ControlName(CFuncEditDlg::kNameId);
const QString kDetailEdit = morvak::ControlName(CFuncEditDlg::kDetailId);

// When the open fails, ASSERT_TRUE only returns from this helper. The calling test carries on but
// is marked failed. The file is closed, and its bytes flushed, when the QFile is destroyed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The names are sorted so that comparisons do not depend on the order in which the folder lists
// its files.
QStringList Names(const FuncInfoList& funcs)
{
    QStringList names;
    for (const FuncInfo& func : funcs) names << func.name;
    names.sort();
    return names;
}

TEST(FuncFile, WriterGivesTheStyledLayoutAndReadersSkipInvalidFiles)
{
    // The id is empty because the function has not been stored yet. The definition uses "\r\n"
    // line breaks, which the golden file must keep.
    const FuncInfo trim{"", "trim", "去掉首尾空格", "function trim(s)\r\n  return (s:gsub(\"^%s+\", \"\"))\r\nend"};
    // The written bytes are compared byte for byte with a fixture, so the key order, indentation
    // and line breaks of stored files are all fixed.
    const std::vector<uint8_t> golden = qdktest::ReadFileBytes(qdktest::FixturePath("func-file-trim.json"));
    const QByteArray bytes = FuncFile::Bytes(trim);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), golden);

    QTemporaryDir dir;
    const QString folder = dir.filePath("Scripts");
    FuncInfoList funcs;
    // A folder that does not exist yields an empty list without any error.
    FuncFile::Load(folder, funcs);  // missing folder
    EXPECT_TRUE(funcs.isEmpty());

    ASSERT_TRUE(FuncFile::EnsureFolder(folder));
    ASSERT_TRUE(FuncFile::Write(folder + "/trim.json", trim));
    // The loader's rules, judged by the expected names, are as follows. An extra key such as FID
    // and a compact, reordered layout are both accepted. A non-string desc, a missing detail, a
    // top-level array, truncated JSON, a file not ending in .json and a directory named
    // folder.json are all skipped.
    WriteFile(folder + "/extra.json", R"({"name": "extra", "desc": "", "detail": "x", "FID": 3})");
    WriteFile(folder + "/one-line.json", R"({"detail":"d","name":"compact","desc":"c"})");
    WriteFile(folder + "/number.json", R"({"name": "number", "desc": 5, "detail": "x"})");
    WriteFile(folder + "/missing.json", R"({"name": "missing", "desc": ""})");
    WriteFile(folder + "/array.json", R"([{"name": "array", "desc": "", "detail": ""}])");
    WriteFile(folder + "/broken.json", R"({"name": "broken", )");
    WriteFile(folder + "/text.txt", R"({"name": "text", "desc": "", "detail": ""})");
    ASSERT_TRUE(QDir(folder).mkdir("folder.json"));
    FuncFile::Load(folder, funcs);
    EXPECT_EQ(Names(funcs), QStringList({"compact", "extra", "trim"}));
    for (const FuncInfo& func : funcs) {
        if (func.name == "trim") {
            // A loaded function's id is the full path of its file.
            EXPECT_EQ(func, (FuncInfo{folder + "/trim.json", trim.name, trim.desc, trim.detail}));
        }
    }

    // A file in the folder's place makes way for the folder.
    const QString blocked = dir.filePath("Blocked");
    // A plain file now occupies the folder's path. EnsureFolder replaces it with a directory and
    // still reports success.
    WriteFile(blocked, "x");
    EXPECT_TRUE(FuncFile::EnsureFolder(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

// A Scripts folder of its own under a temporary data root.
class FuncDialogs : public ::testing::Test {
protected:
    // folder_ caches FuncFile::Folder(), so it must be read after QDK_HOME has been pointed at the
    // temporary root.
    void SetUp() override
    {
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", root_.path().toUtf8());
        folder_ = FuncFile::Folder();
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    QStringList FileNames() const { return QDir(folder_).entryList(QDir::Files); }

    // This reads one stored file back through FuncFile::Parse. EXPECT rather than ASSERT is used
    // so that a failure still returns the info. The stored comparisons expect Parse to leave the
    // id empty.
    FuncInfo Stored(const QString& fileName) const
    {
        QFile file(folder_ + "/" + fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        FuncInfo info;
        EXPECT_TRUE(FuncFile::Parse(std::string_view(bytes.constData(), size_t(bytes.size())), info));
        return info;
    }

    QTemporaryDir root_;
    QByteArray savedHome_;
    QString folder_;
};

struct EditorEntries {
    QString name;
    QString desc;
    QString detail;
};

// setText and setPlainText fill the controls directly, so the name edit's key filtering does not
// apply. This is how names such as "1f" reach the save checks.
void Fill(CFuncEditDlg& editor, const EditorEntries& entries)
{
    FindControl<QLineEdit>(&editor, CFuncEditDlg::kNameId)->setText(entries.name);
    FindControl<QPlainTextEdit>(&editor, CFuncEditDlg::kDescId)->setPlainText(entries.desc);
    FindControl<QPlainTextEdit>(&editor, CFuncEditDlg::kDetailId)->setPlainText(entries.detail);
}

TEST_F(FuncDialogs, EditorRefusesBadEntriesAndStoresNewFunctionsUnderAGuid)
{
    const struct {
        EditorEntries entries;
        Entry refusal;
    } refusals[] = {
        {{"", "", "function f() end"}, {Kind::Balloon, kNameEdit, "函数名称不能为空！"}},
        {{"f", "", ""}, {Kind::Balloon, kDetailEdit, "函数定义不能为空！"}},
        {{"1f", "", "function 1f() end"}, {Kind::Balloon, kNameEdit, "函数名称必须以英文字符或“_”开始"}},
        {{"f", "", "function g() end"}, {Kind::Balloon, kDetailEdit, "未找到函数[f]定义！"}},
        {{"f", "", "f = 1"}, {Kind::Balloon, kDetailEdit, "[f]不是函数！"}},
        {{"f", "", "function f("}, {Kind::Balloon, kDetailEdit, "脚本加载出错，请确定是否存在语法错误！"}},
    };
    // Each case breaks one rule and yields exactly one balloon. The rules are: an empty name, an
    // empty definition, a name starting with a digit, a definition lacking function f, f assigned
    // a non-function, and a definition that fails to load. Each refusal keeps the dialog Rejected.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.entries.detail.toStdString());
        FeedbackRecorder recorder;
        CFuncEditDlg editor(1, folder_);
        Fill(editor, c.entries);
        FindControl<QPushButton>(&editor, CFuncEditDlg::kSaveId)->click();
        EXPECT_EQ(recorder.entries, std::vector<Entry>{c.refusal});
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
    // None of the refused saves created the Scripts folder.
    EXPECT_FALSE(QFileInfo::exists(folder_));

    // A file where the folder belongs is replaced by the folder.
    WriteFile(folder_, "not a folder");
    FeedbackRecorder recorder;
    CFuncEditDlg editor(1, folder_);
    // A leading underscore is accepted as the start of a name, and the definition may use "\n"
    // line breaks.
    Fill(editor, {"_f", "说明", "function _f()\n  return 1\nend"});
    FindControl<QPushButton>(&editor, CFuncEditDlg::kSaveId)->click();
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    const QStringList files = FileNames();
    ASSERT_EQ(files.size(), 1);
    // A new function is stored under a file name shaped like a GUID (hex groups of 8, 4, 4, 4 and
    // 12) with a .json extension.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.json$")
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    // Read back, the stored entry keeps the name, description and "\n" definition, and its id is
    // empty.
    EXPECT_EQ(Stored(files[0]), (FuncInfo{"", "_f", "说明", "function _f()\n  return 1\nend"}));

    // Changing it rewrites the same file.
    CFuncEditDlg change(1, folder_);
    // Setting id to an existing file's path makes saving rewrite that file instead of creating a
    // new one.
    change.id = folder_ + "/" + files[0];
    Fill(change, {"g", "", "function g() end"});
    FindControl<QPushButton>(&change, CFuncEditDlg::kSaveId)->click();
    EXPECT_EQ(change.result(), QDialog::Accepted);
    // The folder still holds only the one file, which now carries the new name.
    EXPECT_EQ(FileNames(), files);
    EXPECT_EQ(Stored(files[0]).name, "g");
}

TEST_F(FuncDialogs, NameEditTakesIdentifierCharactersAndTheExampleUsesTheName)
{
    FeedbackRecorder recorder;
    CFuncEditDlg editor(1, folder_);
    auto* name = FindControl<morvak::CFuncNameEdit>(&editor, CFuncEditDlg::kNameId);
    ASSERT_NE(name, nullptr);
    // keyClicks sends one key event per character. Letters, "_" and digits are all accepted.
    QTest::keyClicks(name, "a_Z9");
    // A hyphen, a space and a non-ASCII character are each refused with a balloon. These give
    // three of the four balloons expected below.
    QTest::keyClicks(name, "-");
    QTest::keyClicks(name, " ");
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, "名");
    QApplication::sendEvent(name, &wide);
    EXPECT_EQ(name->text(), "a_Z9");
    // Backspace, select-all and Delete are editing keys. They are not refused, and together they
    // clear the text.
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(name->text(), "");
    // An input-method commit is filtered character by character. "x-y" becomes "xy", and the
    // hyphen raises the fourth balloon.
    QInputMethodEvent composed;
    composed.setCommitString("x-y");
    QApplication::sendEvent(name, &composed);
    EXPECT_EQ(name->text(), "xy");
    EXPECT_EQ(recorder.entries, std::vector<Entry>(4, {Kind::Balloon, kNameEdit, "函数名只能包含英文字符、数字和“_”"}));

    recorder.entries.clear();
    auto* detail = FindControl<QPlainTextEdit>(&editor, CFuncEditDlg::kDetailId);
    detail->setPlainText("old");
    name->setText("");
    // An empty name and a name that starts with a digit each record a message. In both cases the
    // Example button leaves the definition "old" untouched.
    FindControl<QPushButton>(&editor, CFuncEditDlg::kExampleId)->click();
    name->setText("9f");
    FindControl<QPushButton>(&editor, CFuncEditDlg::kExampleId)->click();
    EXPECT_EQ(detail->toPlainText(), "old");
    name->setText("f");
    // With a valid name, Example replaces the definition with a three-line function of that name
    // that returns "Hello".
    FindControl<QPushButton>(&editor, CFuncEditDlg::kExampleId)->click();
    EXPECT_EQ(detail->toPlainText().split(QRegularExpression("\r?\n")),
              QStringList({"function f()", "  return \"Hello\"", "end"}));
    EXPECT_EQ(recorder.Texts(), QStringList({"函数名称不能为空！", "函数名称必须以英文字符或“_”开始"}));
}

// Tells whether a modal widget is a CLoadingDlg. qobject_cast yields null for any other type, and
// for a null widget. The modal drivers are given this predicate.
bool IsBusyDialog(QWidget* modal)
{
    return qobject_cast<morvak::CLoadingDlg*>(modal) != nullptr;
}

// Runs the library's modal loop with act inside it; closes it when act left it open.
int RunLibrary(CFuncListDlg& library, const std::function<void(CFuncListDlg*)>& act)
{
    return qdktest::RunModal<CFuncListDlg>(library, act, IsBusyDialog);
}

morvak::MarkedList* List(QWidget* library)
{
    return FindControl<morvak::MarkedList>(library, CFuncListDlg::kListId);
}

QString ShownText(QWidget* library)
{
    return FindControl<QPlainTextEdit>(library, CFuncListDlg::kTextId)->toPlainText();
}

void Click(QWidget* dialog, int id)
{
    FindControl<QPushButton>(dialog, id)->click();
}

TEST_F(FuncDialogs, LibraryInsertsTheChosenFunctionsTextAndDeletes)
{
    ASSERT_TRUE(FuncFile::EnsureFolder(folder_));
    ASSERT_TRUE(FuncFile::Write(folder_ + "/a.json", {"", "a", "甲", "function a() end"}));
    ASSERT_TRUE(FuncFile::Write(folder_ + "/b.json", {"", "b", "乙", "function b() end"}));
    FeedbackRecorder recorder;
    // Confirmation prompts take these answers in order: the first delete gets No, the second Yes,
    // and the third Yes. That makes five texts in all: two "choose a function" messages and three
    // delete prompts.
    recorder.answers = {false, true, true};

    const struct {
        int button;
        int result;
    } inserts[] = {{CFuncListDlg::kInsertTopId, QDialog::Accepted}, {CFuncListDlg::kAppendBottomId, 6}};
    for (const auto& insert : inserts) {
        CFuncListDlg library(1);
        EXPECT_EQ(RunLibrary(library,
                             [&](CFuncListDlg* shown) {
                                 ASSERT_EQ(List(shown)->RowCount(), 2);
                                 // With nothing marked, the insert is refused with a message and
                                 // the dialog stays open.
                                 Click(shown, insert.button);  // nothing chosen yet
                                 EXPECT_TRUE(shown->isVisible());
                                 // The list order is not fixed, so the row holding "b" is found by
                                 // its text.
                                 const int row = List(shown)->topLevelItem(0)->text(0) == "b" ? 0 : 1;
                                 List(shown)->SetSelectionMark(row);
                                 // Marking a row shows that function's definition in the text
                                 // pane.
                                 EXPECT_EQ(ShownText(shown), "function b() end");
                                 Click(shown, insert.button);
                             }),
                  insert.result);
        // Either insert leaves the marked definition in resultText.
        EXPECT_EQ(library.resultText, "function b() end");
    }

    CFuncListDlg library(1);
    RunLibrary(library, [&](CFuncListDlg* shown) {
        List(shown)->SetSelectionMark(0);
        const QString first = List(shown)->topLevelItem(0)->text(0);
        // The first delete prompt is answered No, so both files remain.
        Click(shown, CFuncListDlg::kDeleteId);  // No
        EXPECT_EQ(FileNames().size(), 2);
        Click(shown, CFuncListDlg::kDeleteId);  // Yes
        // The second prompt is answered Yes. The marked function's file is removed, the list drops
        // to one row, and the text pane is cleared.
        EXPECT_EQ(FileNames(), QStringList({first == "a" ? "b.json" : "a.json"}));
        ASSERT_EQ(List(shown)->RowCount(), 1);
        EXPECT_EQ(ShownText(shown), "");
        // Its file vanished meanwhile: the list is read again, nothing is said.
        List(shown)->SetSelectionMark(0);
        // The remaining file is removed behind the dialog. The third prompt is still answered Yes,
        // and the delete then re-reads the folder and shows zero rows without reporting anything
        // further.
        ASSERT_TRUE(QFile::remove(folder_ + "/" + FileNames()[0]));
        Click(shown, CFuncListDlg::kDeleteId);
        EXPECT_EQ(List(shown)->RowCount(), 0);
    });
    EXPECT_EQ(recorder.Texts().mid(0, 2), QStringList({"请选择一个数据源！", "请选择一个数据源！"}));
    EXPECT_EQ(recorder.Texts().size(), 5);
    EXPECT_TRUE(recorder.Texts()[2].startsWith("您确定删除函数["));
}

TEST_F(FuncDialogs, OnlineRepliesAreReadOneWay)
{
    // Credentials are released first. With the constructor argument 0 the library has no Scripts
    // folder, and its run ends Rejected after the login prompt.
    morvak::DataService::Instance().ReleaseCredentials();
    FeedbackRecorder recorder;
    CFuncListDlg library(0);
    EXPECT_TRUE(library.scriptsFolder.isEmpty());
    EXPECT_EQ(RunLibrary(library, [](CFuncListDlg*) {}), QDialog::Rejected);
    EXPECT_EQ(recorder.Texts(), QStringList({"请先登录！"}));

    // This helper feeds a canned body to OnServiceMessage as if it were a service reply. It clears
    // the recorder first and returns only the texts that this reply caused.
    auto reply = [&](uint32_t message, const QByteArray& body) {
        recorder.entries.clear();
        morvak::HttpPostData data;
        data.bytes.assign(body.begin(), body.end());
        library.OnServiceMessage(message, &data);
        return recorder.Texts();
    };
    // The non-object entry 7 is skipped. The object whose FName is a number is still kept, with
    // the name, note and definition left empty, so two functions result.
    const QByteArray two =
        R"({"ret": 0, "data": [{"FID": "F1", "FName": "f", "FNote": "说明", "FDetail": "function f() end"}, 7,
                               {"FID": "F2", "FName": 5}]})";
    EXPECT_EQ(reply(morvak::WM_FUNC_LIST_REPLY, two), QStringList());
    ASSERT_EQ(library.funcs.size(), 2);
    EXPECT_EQ(library.funcs[0], (FuncInfo{"F1", "f", "说明", "function f() end"}));
    EXPECT_EQ(library.funcs[1], (FuncInfo{"F2", "", "", ""}));

    const struct {
        uint32_t message;
        QByteArray body;
        QStringList shown;
    } kept[] = {
        {morvak::WM_FUNC_LIST_REPLY, "", {"操作响应内容为空！"}},
        {morvak::WM_FUNC_LIST_REPLY, "<html>", {"JSON格式不正确！"}},
        {morvak::WM_FUNC_LIST_REPLY, "[]", {"JSON格式不正确！"}},
        {morvak::WM_FUNC_LIST_REPLY, "null", {"JSON格式不正确！"}},
        {morvak::WM_FUNC_LIST_REPLY, R"({"msg": "x"})", {"JSON格式不正确！"}},
        {morvak::WM_FUNC_LIST_REPLY, R"({"ret": 1, "msg": "无权限", "data": []})", {"无权限"}},
        {morvak::WM_FUNC_LIST_REPLY, R"({"ret": "0", "msg": 3, "data": []})", {"获取函数列表失败！"}},
        {morvak::WM_FUNC_LIST_REPLY, R"({"ret": 0})", {}},
        {morvak::WM_FUNC_DELETE_REPLY, R"({"ret": 2})", {"删除函数失败！"}},
    };
    // Each bad or failed reply shows at most one text and leaves the two rows in place. A nonzero
    // ret shows the service's own msg. A ret that is not a number falls back to a generic failure
    // text. A ret of 0 without data shows nothing. A failed delete has its own text.
    for (const auto& c : kept) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(reply(c.message, c.body), c.shown);
        EXPECT_EQ(List(&library)->RowCount(), 2);
    }
    recorder.entries.clear();
    // A null data pointer is ignored without any feedback.
    library.OnServiceMessage(morvak::WM_FUNC_LIST_REPLY, nullptr);
    EXPECT_TRUE(recorder.entries.empty());
    // A successful delete reply replaces the list with the reply's empty data, which leaves no
    // rows.
    EXPECT_EQ(reply(morvak::WM_FUNC_DELETE_REPLY, R"({"ret": 0, "data": []})"), QStringList());
    EXPECT_EQ(List(&library)->RowCount(), 0);

    // The editor: nothing is stored without credentials; the service's acceptance ends it once.
    CFuncEditDlg editor(0, QString());
    // The handler is registered before exec, so it runs inside the editor's own modal loop.
    qdktest::OnNextModal<CFuncEditDlg>(
        [&](CFuncEditDlg* shown) {
            Fill(*shown, {"f", "", "function f() end"});
            recorder.entries.clear();
            // Saving without credentials shows the login prompt and keeps the editor open.
            Click(shown, CFuncEditDlg::kSaveId);
            EXPECT_EQ(recorder.Texts(), QStringList({"请先登录！"}));
            EXPECT_TRUE(shown->isVisible());
            morvak::HttpPostData refused;
            refused.bytes = {'{', '}'};
            // A body of "{}" has no ret, so it is reported as malformed JSON and the editor stays
            // open.
            shown->OnServiceMessage(morvak::WM_FUNC_UPDATE_REPLY, &refused);
            EXPECT_TRUE(shown->isVisible());
            const QByteArray accepted = R"({"ret": 0, "data": [{"FID": "N"}]})";
            morvak::HttpPostData data;
            data.bytes.assign(accepted.begin(), accepted.end());
            // An add reply with ret 0 accepts the editor and ends exec with Accepted. The whole
            // reply stays in editor.reply for the caller to read.
            shown->OnServiceMessage(morvak::WM_FUNC_ADD_REPLY, &data);
        },
        5000, IsBusyDialog);
    EXPECT_EQ(editor.exec(), QDialog::Accepted);
    EXPECT_EQ(recorder.Texts(), QStringList({"请先登录！", "JSON格式不正确！"}));
    EXPECT_EQ(editor.reply["data"][0]["FID"].asString(), "N");
    // Saving online wrote nothing locally: the Scripts folder was never created.
    EXPECT_FALSE(QFileInfo::exists(folder_));
}

}  // namespace

}  // namespace func_library_test
