// The built program, started as a user would: offscreen, in a fresh data root.
#include "ScratchUser.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

TEST(Program, StartsTakesASecondStartsFileAndEndsCleanlyOnSigterm)
{
    qdktest::ScratchUser user;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const QString socket = user.Path("run/qdkpro.socket");

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QDK_PRO_EXE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 60000));
    for (const char* folder : {"UserLabels", "SysLabels", "SysFonts"}) {
        EXPECT_TRUE(QFileInfo(user.Root() + "/Files/" + folder).isDir()) << folder;
    }

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QDK_PRO_EXE), {"--open", user.Path("a.vrl")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
