// Files that get their name only when complete: nothing shows in the folder before, a taken name
// (a dangling link too) is never replaced, and a process killed while writing leaves nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/PendingFile.h"

using morvak::PendingFile;

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

TEST(PendingFile, NothingShowsUntilPublishedAndNothingIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Write(dir.filePath("taken"), "earlier"));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));

    PendingFile file;
    ASSERT_TRUE(file.Create(dir.path()));
    ASSERT_TRUE(Write(file.WritePath(), "complete"));
    EXPECT_EQ(Entries(dir.path()), QStringList({"dangling", "taken"}));

    EXPECT_EQ(file.PublishAs(dir.filePath("taken")), PendingFile::Publish::Taken);
    EXPECT_EQ(file.PublishAs(dir.filePath("dangling")), PendingFile::Publish::Taken);
    EXPECT_EQ(file.PublishAs(dir.filePath("missing/x")), PendingFile::Publish::Failed);
    EXPECT_EQ(file.PublishAs(dir.filePath("new")), PendingFile::Publish::Done);
    EXPECT_EQ(Entries(dir.path()), QStringList({"dangling", "new", "taken"}));
    QFile published(dir.filePath("new"));
    ASSERT_TRUE(published.open(QIODevice::ReadOnly));
    EXPECT_EQ(published.readAll(), "complete");
    QFile earlier(dir.filePath("taken"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");

    // Discarded, or never published: gone without a trace.
    PendingFile dropped;
    ASSERT_TRUE(dropped.Create(dir.path()));
    ASSERT_TRUE(Write(dropped.WritePath(), "x"));
    dropped.Discard();
    {
        PendingFile forgotten;
        ASSERT_TRUE(forgotten.Create(dir.path()));
    }
    EXPECT_EQ(Entries(dir.path()), QStringList({"dangling", "new", "taken"}));

    PendingFile nowhere;
    EXPECT_FALSE(nowhere.Create(dir.filePath("missing")));
    EXPECT_EQ(nowhere.PublishAs(dir.filePath("other")), PendingFile::Publish::Failed);
}

// The child of the test below: writes a pending file until it is killed.
TEST(PendingFileChild, WritesUntilKilled)
{
    const QString folder = qEnvironmentVariable("QDK_PENDING_FILE_CHILD");
    if (folder.isEmpty()) GTEST_SKIP() << "run by PendingFile.AProcessKilledWhileWritingLeavesNothing";
    PendingFile file;
    ASSERT_TRUE(file.Create(folder));
    QFile out(file.WritePath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'p');
    std::printf("WRITING\n");
    std::fflush(stdout);
    for (;;) {
        out.write(block);
        out.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(PendingFile, AProcessKilledWhileWritingLeavesNothing)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QDK_PENDING_FILE_CHILD", dir.path());
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PendingFileChild.WritesUntilKilled"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("WRITING") && child.waitForReadyRead(10000)) output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("WRITING")) << output.toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    EXPECT_EQ(Entries(dir.path()), QStringList());
}
