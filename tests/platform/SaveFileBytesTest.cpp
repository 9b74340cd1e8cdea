// Files written whole or not at all: the earlier file stays when a write is cut short, a link is
// followed, modes are kept or narrowed, and names whose bytes are not UTF-8 are reached.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/NativeFileName.h"
#include "platform/SaveFileBytes.h"
#include "tests/support/FileSizeLimit.h"

namespace save_file_bytes_test {

using morvak::FileAccess;
using morvak::SaveFileBytes;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t Mode(const QByteArray& native)
{
    struct stat info {};
    return ::stat(native.constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(SaveFileBytes, WholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("label.vrl");
    ASSERT_TRUE(SaveFileBytes(path, QByteArray(5000, 'a'), FileAccess::Default));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    QString error;
    {
        const qdktest::FileSizeLimit limit(2000);
        EXPECT_FALSE(SaveFileBytes(path, QByteArray(4000, 'b'), FileAccess::Default, &error));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(Read(path), QByteArray(5000, 'a'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"label.vrl"});

    // A new file keeps the mode of the one it replaces, or is narrowed to its owner.
    ASSERT_TRUE(SaveFileBytes(path, "b", FileAccess::Default));
    EXPECT_EQ(Read(path), "b");
    EXPECT_EQ(Mode(QFile::encodeName(path)), 0640u);
    ASSERT_TRUE(SaveFileBytes(path, "c", FileAccess::OwnerOnly));
    EXPECT_EQ(Mode(QFile::encodeName(path)), 0600u);

    // A link stays a link; the file it names takes the bytes.
    const QString link = dir.filePath("link.vrl");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(SaveFileBytes(link, "d", FileAccess::Default));
    EXPECT_EQ(QFileInfo(link).isSymLink(), true);
    EXPECT_EQ(Read(path), "d");

    // A name that is not UTF-8, and a folder that is not there.
    const QString gbk = morvak::FileNameFromNative(QFile::encodeName(dir.path()) + "/\xB1\xEA\xC7\xA9.vrl");
    ASSERT_TRUE(SaveFileBytes(gbk, "e", FileAccess::Default));
    QFile native;
    ASSERT_TRUE(morvak::OpenFileForReading(native, gbk));
    EXPECT_EQ(native.readAll(), "e");
    EXPECT_FALSE(SaveFileBytes(dir.filePath("missing/x.vrl"), "f", FileAccess::Default, &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace save_file_bytes_test
