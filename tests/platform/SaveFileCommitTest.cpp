// Completing a QSaveFile: a write that cannot reach the disk leaves the target as it was.

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SaveFileCommit.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SaveFileCommit, ReplacesTheTargetOnlyWhenEveryByteWasWritten)
{
    struct Case {
        const char* name;
        bool targetExists;
        qsizetype size;  // bytes written, under a 4000-byte file-size limit
        bool committed;
    };
    const Case cases[] = {
        {"fits, replacing", true, 3000, true},
        {"fits, new", false, 3000, true},
        {"too large, replacing", true, 9000, false},
        {"too large, new", false, 9000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("target.bin");
        const QByteArray old("old contents");
        if (c.targetExists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QByteArray bytes(c.size, 'x');
        bool committed = false;
        {
            const qdktest::FileSizeLimit limit(4000);
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);  // buffered: the failure shows only when the buffer is written out
            committed = CommitSaveFile(file);
        }
        EXPECT_EQ(committed, c.committed);
        QFile result(path);
        if (c.committed || c.targetExists) {
            ASSERT_TRUE(result.open(QIODevice::ReadOnly));
            EXPECT_EQ(result.readAll(), c.committed ? bytes : old);
        } else {
            EXPECT_FALSE(result.exists());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.committed || c.targetExists ? 1 : 0);
    }
}

}  // namespace
