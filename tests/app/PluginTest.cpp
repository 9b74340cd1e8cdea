// The plug-ins loaded from the program's folder: quick entry and the partner RFID library.
#include "ScratchUser.h"
#include "app/shell/CQDKClientApp.h"
#include "platform/NarvoAddinState.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"

#include <gtest/gtest.h>

namespace plugin_test {

using namespace morvak;

namespace {

// The build supplies both folders: the stub plug-in in kStubDir loads with its entry point, while
// the one in kNoEntryDir loads without it, and every test here treats that as a failed load.
const QString kStubDir = QStringLiteral(QDK_PLUGIN_STUB_DIR);
const QString kNoEntryDir = QStringLiteral(QDK_PLUGIN_STUB_NO_ENTRY_DIR);

// The bytes iconv gives for the text in GBK.
std::string Gbk(const QString& text)
{
    // iconv turns the UTF-8 bytes into GBK and exits nonzero if a character has no GBK form, so a
    // bad conversion fails the test and shows iconv's error text.
    const auto result = qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GBK"}, text.toUtf8().toStdString());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

}  // namespace

// A missing folder and a plug-in without its entry point fail in the same way: the load gives one
// message, and each later command call returns 0 and adds a message naming the library file.
TEST(QuickEntryPlugin, MissingPluginOrEntryIsReportedOnceThenOnEachCall)
{
    for (const QString& folder : {QStringLiteral("/nonexistent-folder"), kNoEntryDir}) {
        SCOPED_TRACE(folder.toStdString());
        FeedbackRecorder feedback;
        CQDKClientApp app;
        // The load returns false and adds exactly one message, so the command call below can be
        // seen adding its own.
        EXPECT_FALSE(app.LoadQuickEntryPlugin(folder));
        EXPECT_EQ(feedback.Texts(), QStringList{"快速录入插件加载失败！"});
        EXPECT_EQ(app.CallSetDllFormPRec(1, "a.vrl", "a", "{}"), 0);
        EXPECT_EQ(feedback.Texts(), QStringList({"快速录入插件加载失败！", "QDKDataPrint.so 装载失败！"}));
    }
}

// Setting the folder does not load anything, so nothing is reported yet; the library is loaded by
// the first command call.
TEST(QuickEntryPlugin, LoadedWhenFirstUsed)
{
    FeedbackRecorder feedback;
    CQDKClientApp missing;
    missing.SetQuickEntryFolder(QStringLiteral("/nonexistent-folder"));
    EXPECT_TRUE(feedback.Texts().isEmpty());
    // The command's first call: one message, naming the file looked for.
    EXPECT_EQ(missing.CallSetDllFormPRec(1, "a.vrl", "a", "{}"), 0);
    EXPECT_EQ(feedback.Texts(), QStringList{"QDKDataPrint.so 装载失败！"});

    qdktest::ScratchUser user;
    // The stub writes the arguments it receives to the file named in QDK_STUB_OUT and returns
    // QDK_STUB_RESULT; a stub result of 0 becomes 1 from the call.
    qputenv("QDK_STUB_OUT", user.Path("stub-out").toUtf8());
    qputenv("QDK_STUB_RESULT", "0");
    // The recorder is shared with the missing-plug-in half, so it is emptied so that this half
    // starts from no messages.
    feedback.entries.clear();
    CQDKClientApp present;
    present.SetQuickEntryFolder(kStubDir);
    EXPECT_FALSE(present.QuickEntryLoaded());
    EXPECT_EQ(present.CallSetDllFormPRec(1, "a.vrl", "a", "{}"), 1);
    EXPECT_TRUE(present.QuickEntryLoaded());
    EXPECT_TRUE(feedback.Texts().isEmpty());
    // Exiting unloads the plug-in, and both variables are unset so that later tests do not see the
    // stub's settings.
    present.ExitInstance();
    qunsetenv("QDK_STUB_OUT");
    qunsetenv("QDK_STUB_RESULT");
}

TEST(QuickEntryPlugin, TextsGoOutInTheCodePageAndResultsAreMapped)
{
    qdktest::ScratchUser user;
    const QString out = user.Path("stub-out");
    qputenv("QDK_STUB_OUT", out.toUtf8());
    FeedbackRecorder feedback;
    CQDKClientApp app;
    ASSERT_TRUE(app.LoadQuickEntryPlugin(kStubDir));
    EXPECT_TRUE(feedback.Texts().isEmpty());

    // The texts hold non-ASCII characters, a space and a literal '?', which must reach the plug-in
    // unchanged in GBK.
    const QString path = QStringLiteral("/标签/条码 1.vrl");
    const QString name = QStringLiteral("条码标签");
    const QString fields = QStringLiteral("[{\"名称\":\"值?\"}]");
    qputenv("QDK_STUB_RESULT", "0");
    EXPECT_EQ(app.CallSetDllFormPRec(4711, path, name, fields), 1);
    const std::vector<uint8_t> written = qdktest::ReadFileBytes(out.toStdString());
    // The stub's record is the number in decimal and a newline, then path, name and fields, each
    // as GBK bytes ending in a NUL.
    const std::string expected =
        "4711\n" + Gbk(path) + std::string(1, '\0') + Gbk(name) + std::string(1, '\0') + Gbk(fields) + std::string(1, '\0');
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    EXPECT_TRUE(feedback.Texts().isEmpty());

    // Any nonzero plug-in result makes the call return 0 and report the code, here 7.
    qputenv("QDK_STUB_RESULT", "7");
    EXPECT_EQ(app.CallSetDllFormPRec(1, path, name, fields), 0);
    EXPECT_EQ(feedback.Texts(), QStringList{"SetDllFormPRec failed with code 7."});

    // A character GBK lacks would reach the plug-in as "?", a different path: the call is refused.
    QFile::remove(out);
    // The output file was removed just above, so its absence at the end shows that neither refused
    // call reached the plug-in.
    feedback.entries.clear();
    qputenv("QDK_STUB_RESULT", "0");
    EXPECT_EQ(app.CallSetDllFormPRec(1, QStringLiteral("/标签/😀.vrl"), name, fields), 0);
    EXPECT_EQ(app.CallSetDllFormPRec(1, path, QStringLiteral("a한b"), fields), 0);
    // Each refusal adds one message naming the character that GBK lacks: the emoji in the path,
    // then the Hangul in the name.
    EXPECT_EQ(feedback.Texts(), QStringList({"快速录入插件不支持的字符：😀", "快速录入插件不支持的字符：한"}));
    EXPECT_FALSE(QFileInfo::exists(out));

    app.ExitInstance();
    // After ExitInstance the plug-in is no longer loaded.
    EXPECT_FALSE(app.QuickEntryLoaded());
    qunsetenv("QDK_STUB_OUT");
    qunsetenv("QDK_STUB_RESULT");
}

// The add-in state is a single shared instance, so each case ends with Unload and checks that both
// the flag and the entry are cleared before the next case loads.
TEST(NarvoAddin, LoadedOnlyWithItsEntryPoint)
{
    const struct {
        QString folder;
        int32_t loaded;
    } cases[] = {{kStubDir, 1}, {kNoEntryDir, 0}, {QStringLiteral("/nonexistent-folder"), 0}, {QStringLiteral("relative"), 0}};
    for (const auto& c : cases) {
        NarvoAddinState& state = NarvoAddinState::Instance();
        state.Load(c.folder);
        EXPECT_EQ(state.Loaded(), c.loaded) << c.folder.toStdString();
        // An entry is present exactly when the load succeeded.
        EXPECT_EQ(state.Entry() != nullptr, c.loaded == 1);
        state.Unload();
        EXPECT_EQ(state.Loaded(), 0);
        EXPECT_EQ(state.Entry(), nullptr);
    }
}

}  // namespace plugin_test
