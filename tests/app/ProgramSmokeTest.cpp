// The built program, started as a user would: offscreen, in a fresh data root.
#include "FrameTestSupport.h"
#include "ScratchUser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// The entries of an environment sorted, one a line.
std::string Lines(QStringList entries)
{
    entries.sort();
    return entries.join('\n').toStdString();
}

// The environment a process started with, as the system keeps it for the running program.
std::string StartEnvironment(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Lines(QString::fromUtf8(file.readAll()).split(QChar(0), Qt::SkipEmptyParts));
}

}  // namespace

// The program runs once: it does not start itself again (which would show in the environment it
// started with).
TEST(Program, StartsOnceOpensASecondStartsLabelInATabAndEndsCleanlyOnSigterm)
{
    qdktest::ScratchUser user;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const QString socket = user.Path("run/qdkpro.socket");

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.start(QStringLiteral(QDK_PRO_EXE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 60000));
    EXPECT_EQ(StartEnvironment(program.processId()), Lines(environment.toStringList()));
    for (const char* folder : {"UserLabels", "SysLabels", "SysFonts"}) {
        EXPECT_TRUE(QFileInfo(user.Root() + "/Files/" + folder).isDir()) << folder;
    }

    const QString label = user.Path("标签/label.vrl");
    ASSERT_TRUE(qdktest::WriteLabelFile(label, "SMOKE-1"));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(user.Path("标签"));
    second.start(QStringLiteral(QDK_PRO_EXE), {"--open", "label.vrl"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The first opens it in a tab and says so.
    QByteArray said;
    const QByteArray opened = "QDKPro: opened " + label.toUtf8() + "\n";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            said += program.readAllStandardError();
            return said.contains(opened);
        },
        60000))
        << said.toStdString();

    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
