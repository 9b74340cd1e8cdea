// Start-up: what each command line does, the designer's start, the print-only preview.
#include "ScratchUser.h"
#include "app/shell/CQDKCommandLineInfo.h"
#include "app/shell/CQDKProApp.h"
#include "foundation/CIniFile.h"
#include "model/file/PictureBudget.h"
#include "ui/FeedbackRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>

namespace startup_test {

using namespace morvak;
using qdktest::ScratchUser;
using namespace std::literals;

namespace {

// Puts a program name in front of the parameters, so the parsers see the real parameters from the
// second entry on.
QStringList Args(const QStringList& params)
{
    return QStringList{QStringLiteral("QDKPro")} + params;
}

// What one start left behind: whether InitInstance chose the designer, the exit code, the feedback
// texts, and the files queued for opening.
struct AppRun {
    bool designer = false;
    int exitCode = -1;
    QStringList texts;
    QStringList filesToOpen;
};

// The FeedbackRecorder is built before the app and read only after ExitInstance, so texts raised
// while shutting down are counted too. The short welcome time and the empty plug-in folder keep
// each start quick and free of plug-ins.
AppRun RunApp(const ScratchUser& user, const QStringList& params,
              const CQDKProApp::PreviewRunner& preview = nullptr)
{
    FeedbackRecorder feedback;
    CQDKProApp app;
    app.StartSettings().welcomeMs = 10;
    app.StartSettings().pluginFolder = user.Path("no-plugins");
    app.SetPreviewRunner(preview);
    AppRun run;
    run.designer = app.InitInstance(Args(params));
    // Only a designer start has a main window to check; every other form must return false from
    // InitInstance.
    if (run.designer) {
        EXPECT_TRUE(app.MainWindow() != nullptr && app.MainWindow()->isVisible());
    }
    run.exitCode = app.ExitCode();
    run.filesToOpen = app.FilesToOpen();
    app.ExitInstance();
    run.texts = feedback.Texts();
    return run;
}

}  // namespace

TEST(CommandLine, KindOfEachForm)
{
    using Command = CQDKCommandLineInfo::Command;
    // Matching ignores case and a leading "/" or "-". An install word counts only as the first
    // parameter. Preview with one file and --open with no file fall back to the designer, as does
    // anything unrecognised.
    const struct {
        QStringList params;
        Command kind;
    } cases[] = {
        {{"INSTALL"}, Command::Install},
        {{"/install"}, Command::Install},
        {{"-Uninstall"}, Command::Uninstall},
        {{"x", "install"}, Command::Designer},
        {{"a.vrl"}, Command::Designer},
        {{"preview", "a"}, Command::Designer},
        {{"Preview", "/tmp/a.vrl", "/tmp/b.json"}, Command::Preview},
        {{"--open", "/tmp/a.vrl"}, Command::Open},
        {{"--open"}, Command::Designer},
        {{}, Command::Designer},
    };
    for (const auto& c : cases) {
        CQDKCommandLineInfo info;
        info.ParseCommandLine(Args(c.params));
        EXPECT_EQ(info.Kind(), c.kind) << c.params.join(' ').toStdString();
    }
    CQDKCommandLineInfo preview;
    preview.ParseCommandLine(Args({"/preview", "/tmp/a.vrl", "-b.json"}));
    // Params strips one leading "/" or "-" from every parameter, files included, so "/tmp/a.vrl"
    // becomes "tmp/a.vrl".
    EXPECT_EQ(preview.Params(), QStringList({"preview", "tmp/a.vrl", "b.json"}));
    // The files keep their leading "/" and "-".
    EXPECT_EQ(preview.RawParams(), QStringList({"/preview", "/tmp/a.vrl", "-b.json"}));
}

TEST(CommandLine, DocumentTemplateStrings)
{
    // GetDocString gives an empty string both for windowTitle and for an index past the known
    // ones, 7 here.
    const CMultiDocTemplateSuffix docTemplate;
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::fileNewName), "QDK文件(*.vrl)");
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::filterName), "QDK文件(*.vrl)");
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::filterExt), ".vrl");
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::docName), "QDKClient");
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::regFileTypeId), "QDKClient.Document");
    EXPECT_EQ(docTemplate.GetDocString(CMultiDocTemplateSuffix::windowTitle), "");
    EXPECT_EQ(docTemplate.GetDocString(7), "");
}

// Install and uninstall must post no message, exit with 0, and not even create the data root.
TEST(Startup, InstallFormsEndWithoutTouchingTheDataRoot)
{
    for (const QString& form : {QStringLiteral("INSTALL"), QStringLiteral("/install"), QStringLiteral("-Uninstall")}) {
        ScratchUser user;
        const AppRun run = RunApp(user, {form});
        EXPECT_FALSE(run.designer) << form.toStdString();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.texts.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(user.Root() + "/QDKPro.ini"));
        EXPECT_FALSE(QFileInfo::exists(user.Root()));
    }
}

TEST(Startup, OtherFormsStartTheDesignerWithNoDocument)
{
    // These only look like commands: the install word is not first, a file is given without
    // --open, and preview has one file. Each therefore opens the designer with nothing queued.
    for (const QStringList& params : {QStringList{"x", "install"}, QStringList{"a.vrl"}, QStringList{"preview", "a"}}) {
        ScratchUser user;
        const AppRun run = RunApp(user, params);
        EXPECT_TRUE(run.designer) << params.join(' ').toStdString();
        EXPECT_TRUE(run.filesToOpen.isEmpty());
        // The quick-entry plug-in is looked for only when quick entry is used: no message at start.
        EXPECT_TRUE(run.texts.isEmpty()) << run.texts.join(' ').toStdString();
        // A new data root gets its library folders; reading the options writes no ini.
        for (const char* folder : {"UserLabels", "SysLabels", "SysFonts", "UserImages", "Logs"}) {
            EXPECT_TRUE(QFileInfo(user.Root() + "/Files/" + folder).isDir()) << folder;
        }
        EXPECT_FALSE(QFileInfo::exists(user.Root() + "/QDKPro.ini"));
    }
}

TEST(Startup, DesignerTakesFilesFromOpenAndFromDrops)
{
    ScratchUser user;
    FeedbackRecorder feedback;
    CQDKProApp app;
    app.StartSettings().welcomeMs = 10;
    app.StartSettings().pluginFolder = user.Path("no-plugins");
    // No designer runs yet: this start becomes the designer and opens the file itself.
    ASSERT_TRUE(app.InitInstance(Args({"--open", user.Path("a.vrl")})));
    EXPECT_EQ(app.FilesToOpen(), QStringList{user.Path("a.vrl")});

    QMimeData data;
    // One local file and one web URL. Only the local file is queued, after the one given by
    // --open.
    data.setUrls({QUrl::fromLocalFile(user.Path("b.vrl")), QUrl("https://example.invalid/c.vrl")});
    const QPoint centre = app.MainWindow()->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.MainWindow(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.MainWindow(), &drop);
    EXPECT_EQ(app.FilesToOpen(), QStringList({user.Path("a.vrl"), user.Path("b.vrl")}));
    app.ExitInstance();
}

TEST(Startup, PreviewChecksBothFilesAndHandsThemOver)
{
    using Content = std::optional<std::string_view>;  // none: missing; "/": a folder; "|": a FIFO
    // message null means the preview must run; dataKept says whether the print-data file must
    // still exist afterwards.
    struct Case {
        const char* name;
        Content label;
        Content data;
        const char* message;  // null: the preview runs
        bool dataKept;
    };
    // The table shows the order of checks. While the label fails, the data file is kept. Once the
    // label passes, a data file that is a plain file or a FIFO is deleted even when it then fails
    // as empty or unreadable.
    const Case cases[] = {
        {"label missing", {}, "[{}]"sv, "标签文件不存在", true},
        {"label is a folder", "/"sv, "[{}]"sv, "标签文件不存在", true},
        {"data missing", "LBL"sv, {}, "打印数据不存在", false},
        {"data is a folder", "LBL"sv, "/"sv, "打印数据不存在", true},
        {"label is a FIFO", "|"sv, "[{}]"sv, "“a b.vrl”不是普通文件，无法读取。", true},
        {"data is a FIFO", "LBL"sv, "|"sv, "“data.json”不是普通文件，无法读取。", false},
        {"empty label", ""sv, "[{}]"sv, "标签文件已损坏！", true},
        {"empty data", "LBL"sv, ""sv, "打印数据文件已损坏！", false},
        {"valid pair", "LBL\x01\x00\xff"sv, "[{\"名称\":\"值\"}]"sv, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchUser user;
        QDir().mkpath(user.Path("in"));
        const QString label = user.Path("in/a b.vrl");
        const QString data = user.Path("in/data.json");
        // Builds one input from its Content: nothing for none, a folder for "/", a FIFO with mode
        // 0600 for "|", and otherwise a file with exactly those bytes, NUL and 0xff included.
        const auto make = [](const QString& path, const Content& content) {
            if (!content) return;
            if (*content == "/") {
                QDir().mkpath(path);
                return;
            }
            if (*content == "|") {
                ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                return;
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content->data(), qsizetype(content->size()));
        };
        make(label, c.label);
        make(data, c.data);

        int calls = 0;
        PrintRequest seen;
        int32_t seenMode = -1;
        // The runner only counts its calls and keeps the mode and request, so each case can check
        // what a preview would have been given.
        const AppRun run = RunApp(user, {"preview", label, data}, [&](int32_t mode, const PrintRequest& request) {
            ++calls;
            seenMode = mode;
            seen = request;
        });
        EXPECT_FALSE(run.designer);
        if (c.message != nullptr) {
            EXPECT_EQ(run.texts, QStringList{c.message});
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(run.exitCode, 1);
        } else {
            EXPECT_TRUE(run.texts.isEmpty());
            ASSERT_EQ(calls, 1);
            EXPECT_EQ(run.exitCode, 0);
            // The label bytes are compared through a sized string_view, so the embedded NUL and
            // 0xff must come through unchanged.
            EXPECT_EQ(seenMode, 0);
            EXPECT_EQ(seen.source, 0);
            EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(seen.labelBytes.data()), seen.labelBytes.size()),
                      *c.label);
            EXPECT_EQ(seen.printData, *c.data);
        }
        // Folders are skipped here; missing data and the FIFO cases are still checked.
        if (c.data && *c.data != "/") {
            EXPECT_EQ(QFileInfo::exists(data), c.dataKept);
        }
        // A preview, run or refused, never creates the data root.
        EXPECT_FALSE(QFileInfo::exists(user.Root()));
    }
}

// The print-data file is deleted after reading; named as the label file itself (by its own path,
// another spelling, or a link) it is neither deleted nor shown.
TEST(Startup, PreviewNeverDeletesTheLabelFileNamedAsItsPrintData)
{
    // make, when set, creates dataPath as a link to the label. When null, dataPath names the label
    // file directly.
    struct Case {
        const char* name;
        const char* dataPath;  // relative to the scratch user's folder
        bool (*make)(const QString& label, const QString& data);
    };
    const Case cases[] = {
        {"same path", "in/a.vrl", nullptr},
        {"another spelling", "in/../in/./a.vrl", nullptr},
        {"symbolic link", "in/link.json", [](const QString& label, const QString& data) { return QFile::link(label, data); }},
        {"hard link", "in/hard.json",
         [](const QString& label, const QString& data) {
             return ::link(QFile::encodeName(label).constData(), QFile::encodeName(data).constData()) == 0;
         }},
    };
    // Every spelling, including a hard link with its own name, must be refused with the same
    // message. No preview call may happen, the exit must be 1, and both names must still exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchUser user;
        QDir().mkpath(user.Path("in"));
        const QString label = user.Path("in/a.vrl");
        const QString data = user.Path(c.dataPath);
        {
            QFile file(label);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("LBL");
        }
        if (c.make) {
            ASSERT_TRUE(c.make(label, data));
        }
        int calls = 0;
        const AppRun run = RunApp(user, {"preview", label, data}, [&](int32_t, const PrintRequest&) { ++calls; });
        EXPECT_EQ(run.texts, QStringList{"打印数据文件不能是标签文件！"});
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(QFileInfo::exists(label));
        EXPECT_TRUE(QFileInfo::exists(data));
    }
}

// The ini holds 3 before the start. Although both files are missing and the preview is refused,
// PictureBudget then reads 3'000'000, so the setting is applied even on a failed preview.
TEST(Startup, ThePictureBudgetIsReadFromTheProgramsIniForThePreviewToo)
{
    ScratchUser user;
    QDir().mkpath(user.Root());
    ASSERT_TRUE(CIniFile(user.Root() + "/QDKPro.ini").WriteInt("DEFAULT", "PictureBudget", 3));
    RunApp(user, {"preview", user.Path("none.vrl"), user.Path("none.json")});
    EXPECT_EQ(PictureBudget(), 3'000'000);
    // The budget is process-wide, so it is reset to keep later tests from inheriting it.
    SetPictureBudget(0);
}

}  // namespace startup_test
