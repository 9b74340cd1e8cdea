// The add-in manager: which add-ins beside the program it lists, what its buttons call, and its
// page (in a probe process, whose web engine the sanitizers leave alone).
#include "ScratchUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <unistd.h>

#include "app/frame/CAddinDlg.h"
#include "foundation/TypeLibraryInfo.h"
#include "tests/support/ElfFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"

namespace addin_manager_test {

using namespace morvak;

namespace {

const QByteArray kStubDescription =
    "{\"name\":\"StubLib\",\"types\":[{\"kind\":\"coclass\",\"name\":\"Stub\","
    "\"uuid\":\"{11111111-2222-3333-4444-777777777777}\"}]}";

// Fixture for the add-in tests: each test builds its program folders inside its own scratch user,
// and the tests hand CAddinDlg the program path that Program returns.
class AddinManager : public ::testing::Test {
protected:
    // The program's folder, holding the named files; kinds: a library file, "32" (another
    // processor), "text", "folder", or "link" to the real add-in library.
    QString Program(const QString& folder, const std::vector<std::pair<QString, QString>>& files)
    {
        // The folder is named after the case, so each case gets a separate folder and no files
        // carry over between cases.
        const QString dir = user.Path(folder);
        QDir().mkpath(dir);
        for (const auto& [name, kind] : files) {
            const QString path = dir + "/" + name;
            // Any kind other than the four names is taken as a source path and copied, as the
            // tests do with the stub library paths.
            if (kind == "folder") QDir().mkpath(path);
            else if (kind == "text") Write(path, "not a library");
            else if (kind == "32") Write(path, qdktest::Elf32WithSection(kTypeLibrarySection, kStubDescription + QByteArray(1, '\0')));
            else if (kind == "link") QFile::link(QStringLiteral(QDK_ADDIN_LIBRARY), path);
            else QFile::copy(kind, path);
        }
        // The program file itself is never created; only its folder matters, because the dialog
        // looks at the files beside it.
        return dir + "/QDKPro";
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE in a void helper returns only from Write; the test goes on with a fatal
        // failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString Url(const QString& program, const QString& name)
    {
        return QUrl::fromLocalFile(QFileInfo(program).absolutePath() + "/" + name).toString();
    }

    // Scratch home whose Path holds the program folders and the etc/xdg location that registration
    // writes.
    qdktest::ScratchUser user;
};

}  // namespace

TEST_F(AddinManager, ListsTheAddinsBesideTheProgram)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> files;
        // Substrings the built HTML must contain; the next field lists substrings it must not
        // contain.
        QStringList shown;
        QStringList absent;
    };
    // The stub library is used as a copy source and stands in for QDKProAddin.so.
    const QString stub = QStringLiteral(QDK_ADDIN_STUB);
    // An empty folder and a folder holding only unusable files both give the empty-list text. A
    // lone QDKDataPrint.so gives one disabled row marked installed. With all three files there are
    // three rows, and only install scripts appear because nothing is registered yet.
    const Case cases[] = {
        {"none", {}, {"目前没有可用插件", "qrc:/res/3079"}, {"共", "<button"}},
        {"quick entry only", {{"QDKDataPrint.so", "text"}}, {"快速录入插件", "已安装", "disabled", "共1个插件"}, {"QDKExcel插件", "目前没有"}},
        {"no type library, a folder", {{"QDKProAddin.so", "text"}, {"QDKProCtrl.so", "folder"}}, {"目前没有可用插件"}, {}},
        {"both libraries", {{"QDKProAddin.so", stub}, {"QDKProCtrl.so", "32"}, {"QDKDataPrint.so", "text"}},
         {"QDKExcel插件", "QDKActiveX插件", "qrc:/res/602", "qrc:/res/601", "共3个插件", "window.external.RegistDll("}, {"UnRegistDll"}},
    };
    for (const Case& c : cases) {
        const QString program = Program(c.name, c.files);
        CAddinDlg dialog(nullptr, program);
        // The HTML is checked by substring only, so markup around the texts is free to change.
        const QString html = dialog.BuildAddinList();
        for (const QString& text : c.shown) EXPECT_TRUE(html.contains(text)) << c.name << ": " << text.toStdString();
        for (const QString& text : c.absent) EXPECT_FALSE(html.contains(text)) << c.name << ": " << text.toStdString();
    }
    // The rows' order: the spreadsheet add-in, the control library, the quick-entry plug-in.
    const QString built = CAddinDlg(nullptr, user.Path("both libraries/QDKPro")).BuildAddinList();
    EXPECT_LT(built.indexOf("QDKExcel插件"), built.indexOf("QDKActiveX插件"));
    EXPECT_LT(built.indexOf("QDKActiveX插件"), built.indexOf("快速录入插件"));

    QString classId;
    // The class id comes from the 32-bit file's section, even though that library cannot be loaded
    // for installing.
    EXPECT_TRUE(CAddinDlg::GetCoclassClsid(user.Path("both libraries/QDKProCtrl.so"), classId));
    EXPECT_EQ(classId, "{11111111-2222-3333-4444-777777777777}");
    // A plain text file has no type-library section, so no class id is found.
    EXPECT_FALSE(CAddinDlg::GetCoclassClsid(user.Path("both libraries/QDKDataPrint.so"), classId));
}

TEST_F(AddinManager, ButtonsCallTheRegistrationExports)
{
    // Two folders: "libs" holds the stub and a library built for another processor; "bare" holds a
    // stub without the registration exports.
    const QString program = Program("libs", {{"QDKProAddin.so", QDK_ADDIN_STUB}, {"QDKProCtrl.so", "32"}});
    const QString noExports = Program("bare", {{"QDKProAddin.so", QDK_ADDIN_STUB_NO_EXPORTS}});
    struct Case {
        const char* registerResult;
        const char* unregisterResult;
        QString program;
        QString library;
        bool install;
        const char* message;
    };
    // Exit values 0 and 1 from the register export count as success and 0x80004005 as failure. An
    // unregister value of 1 fails. The "bare" folder reports each missing export. A
    // foreign-processor file, an unlisted and absent QDKDataPrint.so, and a path leaving the
    // folder through "../bare" are all refused with the load message.
    const Case cases[] = {
        {"0", "0", program, "QDKProAddin.so", true, "注册成功!"},
        {"1", "0", program, "QDKProAddin.so", true, "注册成功!"},  // S_FALSE counts as success
        {"0x80004005", "0", program, "QDKProAddin.so", true, "注册失败!"},
        {"0", "0", program, "QDKProAddin.so", false, "卸载成功！"},
        {"0", "1", program, "QDKProAddin.so", false, "调用DllUnRegisterServer失败!!!"},
        {"0", "0", noExports, "QDKProAddin.so", true, "找不到DllRegisterServer函数!!!"},
        {"0", "0", noExports, "QDKProAddin.so", false, "找不到DllUnRegisterServer函数!!!"},
        {"0", "0", program, "QDKProCtrl.so", true, "不能载入OCX文件!"},  // built for another processor
        {"0", "0", program, "QDKDataPrint.so", true, "不能载入OCX文件!"},  // not listed
        {"0", "0", program, "../bare/QDKProAddin.so", true, "不能载入OCX文件!"},
    };
    for (const Case& c : cases) {
        // Set before the dialog is made, and overwritten in every case, so no case inherits
        // another's values.
        qputenv("QDK_STUB_REGISTER", c.registerResult);
        qputenv("QDK_STUB_UNREGISTER", c.unregisterResult);
        // A new recorder for each case, so each case expects exactly its one message.
        FeedbackRecorder messages;
        CAddinDlg dialog(nullptr, c.program);
        const QString url = Url(c.program, c.library);
        if (c.install) dialog.InstallAddin(url);
        else dialog.UninstallAddin(url);
        EXPECT_EQ(messages.Texts(), QStringList({c.message})) << c.library.toStdString() << " " << c.registerResult;
    }
    // A plain path names a library as well as its URL.
    FeedbackRecorder messages;
    // The environment still holds "0" from the last case, so this register call succeeds.
    CAddinDlg(nullptr, program).InstallAddin(user.Path("libs/QDKProAddin.so"));
    EXPECT_EQ(messages.Texts(), QStringList({"注册成功!"}));
}

TEST_F(AddinManager, RealLibraryRegistersThenOffersUninstall)
{
    const QString program = Program("real", {{"QDKProAddin.so", "link"}});
    CAddinDlg dialog(nullptr, program);
    // Before registration the row offers the install script.
    EXPECT_TRUE(dialog.BuildAddinList().contains("RegistDll"));
    EXPECT_FALSE(CAddinDlg::IsClassRegistered("{7FE87EDC-98B9-401B-AAC5-753475CF2CF6}"));

    FeedbackRecorder messages;
    dialog.InstallAddin(Url(program, "QDKProAddin.so"));
    EXPECT_EQ(messages.Texts(), QStringList({"注册成功!"}));
    EXPECT_TRUE(CAddinDlg::IsClassRegistered("{7fe87edc-98b9-401b-aac5-753475cf2cf6}"));
    // Registration writes its class file under the scratch user's etc/xdg, not under the user's
    // own settings.
    EXPECT_TRUE(QFileInfo::exists(user.Path("etc/xdg/QDK/Classes.ini")));  // machine-wide
    // ListHtml is read again after install and already shows the uninstall button.
    EXPECT_TRUE(dialog.ListHtml().contains(">卸载</button>"));
    EXPECT_TRUE(dialog.ListHtml().contains("window.external.UnRegistDll("));

    dialog.UninstallAddin(Url(program, "QDKProAddin.so"));
    EXPECT_EQ(messages.Texts(), QStringList({"注册成功!", "卸载成功！"}));
    EXPECT_TRUE(dialog.ListHtml().contains(">安装</button>"));
    // Uninstalling the only class removes the class file entirely.
    EXPECT_FALSE(QFileInfo::exists(user.Path("etc/xdg/QDK/Classes.ini")));
}

TEST_F(AddinManager, PageButtonWorksForAPathWithAnApostrophe)
{
    // The folder name carries an apostrophe, double quotes, an ampersand and angle brackets, so
    // the page must escape the path in both the HTML and the script.
    const QString program = Program("it's \"here\" & <there>", {{"QDKProAddin.so", QDK_ADDIN_STUB}});
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The probe runs the web page; leak checks and the new/delete mismatch check are turned off
    // for it.
    environment.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
    environment.insert("QDK_STUB_REGISTER", "0");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QDK_ADDIN_MANAGER_PROBE), {program});
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // The probe prints five lines: lines[0] is the page markup, lines[1] is the layout finding,
    // lines[2] is the recorded message, and lines[4] is the dialog's result; lines[3] is not
    // checked.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1].toStdString(), "whole clear inside");  // the description wraps beside its button
    EXPECT_EQ(lines[2], "注册成功!");
    EXPECT_EQ(lines[4], "0");  // btnCancel

    // The markup parses with balanced elements, and the button's script names the library's URL.
    static const char* script =
        "import html.parser, re, sys\n"
        "VOID = {'img', 'br', 'input', 'meta', 'link', 'hr'}\n"
        "class P(html.parser.HTMLParser):\n"
        "    def __init__(self):\n"
        "        super().__init__(); self.stack = []; self.clicks = []\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        if tag not in VOID: self.stack.append(tag)\n"
        "        for k, v in attrs:\n"
        "            if k == 'onclick': self.clicks.append(v)\n"
        "    def handle_endtag(self, tag):\n"
        "        assert self.stack and self.stack.pop() == tag, tag\n"
        "p = P(); p.feed(sys.stdin.read()); p.close()\n"
        "assert not p.stack, p.stack\n"
        "m = re.fullmatch(r\"window\\.external\\.RegistDll\\('((?:[^'\\\\]|\\\\.)*)'\\)\", p.clicks[0])\n"
        "assert m, p.clicks[0]\n"
        "print(m.group(1).encode('latin-1', 'backslashreplace').decode('unicode_escape'))\n";
    // Python reads the markup from stdin, checks that tags balance, takes the first onclick and
    // unescapes the quoted argument of RegistDll.
    const qdktest::CommandResult parsed =
        qdktest::RunCommand(qdktest::SystemPython(), {"-c", script}, lines[0].toStdString());
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const QUrl url(QString::fromStdString(parsed.out).trimmed());
    // The unescaped URL must lead back to the exact folder, special characters included.
    EXPECT_EQ(url.toLocalFile(), user.Path("it's \"here\" & <there>/QDKProAddin.so"));
}

// Root (as in containers) is refused Chromium's sandbox: the program starts the page without it
// although nobody set the switch from outside, and the manager works and closes normally.
TEST_F(AddinManager, AsRootThePageOpensWithoutASandboxSwitchFromOutside)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root is refused the sandbox";
    const QString program = Program("root", {{"QDKProAddin.so", QDK_ADDIN_STUB}});
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
    environment.insert("QDK_STUB_REGISTER", "0");
    // Removed so that the program itself must start the page without the sandbox.
    environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QDK_ADDIN_MANAGER_PROBE), {program});
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A crash of the web engine would show up here as an abnormal exit.
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].contains("RegistDll")) << lines[0].toStdString();
    EXPECT_EQ(lines[2], "注册成功!");
    EXPECT_EQ(lines[4], "0");
}

namespace {

// An X server of the test's own on a free display; Display() is empty when it did not start.
class PrivateXServer {
public:
    PrivateXServer()
    {
        // With -displayfd 1, Xvfb picks a free display and writes its number and a newline to
        // stdout.
        server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(10000)) number += server_.readAllStandardOutput();
        if (number.endsWith('\n')) display_ = ":" + QString::fromLatin1(number.trimmed());
    }
    // Terminates the server and waits up to 10 s so that it does not outlive the test.
    ~PrivateXServer()
    {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    const QString& Display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

}  // namespace

// The manager is modal: while it shows, a click on the frame's menu bar (文件 → 退出) reaches
// nothing and the frame stays. On an X server, where a window's modality goes through the system.
TEST_F(AddinManager, WhileItShowsTheFramesMenuDoesNotRun)
{
    if (!qdktest::HaveTool("Xvfb")) {
        QDK_SKIP_MISSING_TOOL() << "Xvfb";
    }
    const PrivateXServer x;
    // An empty display means Xvfb never reported a number, so the probe cannot run.
    ASSERT_FALSE(x.Display().isEmpty());
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
    // The xcb platform is forced so that modality goes through the X server rather than staying
    // inside Qt.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", x.Display());
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QDK_FRAME_MODAL_PROBE));
    ASSERT_TRUE(probe.waitForFinished(120000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // The exact output and its order show the menu click was blocked before the frame was reported
    // still shown.
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()), "menu blocked\nframe shown\n");
}

}  // namespace addin_manager_test
