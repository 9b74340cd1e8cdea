// The welcome window and the about box.
#include "app/shell/AppVersion.h"
#include "app/shell/CWelcomeDlg.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace welcome_about_test {

using namespace morvak;

namespace {

QString VersionText()
{
    const AppVersion version = ProgramVersion();
    return QStringLiteral("V%1.%2 Build %3").arg(version.major).arg(version.minor).arg(version.build);
}

struct ProbeRun {
    int exitCode = -1;
    QStringList lines;
    std::string err;
};

// The about probe with argument; sandboxSwitch false takes QTWEBENGINE_DISABLE_SANDBOX (which the
// tests get) out of its environment.
ProbeRun RunAboutProbe(const char* argument, bool sandboxSwitch = true)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Chromium inside the web engine frees objects through a base of another size.
    environment.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
    if (!sandboxSwitch) environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QDK_ABOUT_PROBE), {argument});
    ProbeRun run;
    if (!probe.waitForFinished(120000)) return run;
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n');
    run.err = probe.readAllStandardError().toStdString();
    return run;
}

}  // namespace

TEST(Welcome, DrawsTheVersionAndClosesOnTime)
{
    CWelcomeDlg welcome(nullptr, 400);
    ASSERT_FALSE(welcome.Picture().isNull());
    EXPECT_EQ(welcome.size(), welcome.Picture().size());
    ASSERT_EQ(welcome.Lines().size(), 4);
    EXPECT_EQ(welcome.Lines()[0], "QDK专业版  " + VersionText());
    EXPECT_TRUE(welcome.Lines()[2].endsWith(QString::number(QDate::currentDate().year())));
    // The texts are on the picture: dark pixels in the band of the version line.
    const QImage picture = welcome.Picture().toImage();
    int dark = 0;
    for (int y = 373; y < 393; ++y) {
        for (int x = 30; x < 250; ++x) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 50);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(welcome.exec(), QDialog::Accepted);
    EXPECT_GE(clock.elapsed(), 390);
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(CWelcomeDlg::kDefaultDurationMs, 3000);
}

TEST(About, PageShowsTheVersionAndYearAndItsButtonsClose)
{
    for (const char* button : {"btnOK", "btnCancel"}) {
        SCOPED_TRACE(button);
        const ProbeRun run = RunAboutProbe(button);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_GE(run.lines.size(), 5);
        EXPECT_EQ(run.lines[0], "502x350");
        EXPECT_EQ(run.lines[1], "QDK－条码标签打印软件 " + VersionText() + " 专业版");
        EXPECT_TRUE(run.lines[2].endsWith(QString::number(QDate::currentDate().year()))) << run.lines[2].toStdString();
        EXPECT_EQ(run.lines[3], "确定");
        EXPECT_EQ(run.lines[4], std::string(button) == "btnOK" ? "1" : "0");
    }
}

// Root (as in containers) is refused Chromium's sandbox: the program starts the page without it
// although nobody set the switch from outside, and stays alive.
TEST(About, AsRootThePageOpensWithoutASandboxSwitchFromOutside)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root is refused the sandbox";
    const ProbeRun run = RunAboutProbe("btnOK", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.lines.size(), 5);
    EXPECT_EQ(run.lines[1], "QDK－条码标签打印软件 " + VersionText() + " 专业版");
    EXPECT_EQ(run.lines[4], "1");
}

TEST(About, APageThatCannotLoadGivesWayToItsText)
{
    const ProbeRun run = RunAboutProbe("missing");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3);
    EXPECT_EQ(run.lines[0], "QDK－条码标签打印软件 " + VersionText() + " 专业版");
    EXPECT_TRUE(run.lines[1].endsWith(QString::number(QDate::currentDate().year()))) << run.lines[1].toStdString();
    EXPECT_EQ(run.lines[2], "1");
}

}  // namespace welcome_about_test
