// Sections read from ELF files of both classes without loading them; damaged files are refused.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/ElfSection.h"
#include "tests/support/ElfFixture.h"

namespace elf_section_test {

using namespace morvak;

TEST(ElfSection, ReadsNamedSectionsOfBothClasses)
{
    QByteArray comment;
    ASSERT_TRUE(ReadElfSection("/proc/self/exe", ".comment", 1 << 20, comment));
    EXPECT_TRUE(comment.contains("GCC"));
    EXPECT_EQ(ReadElfClass("/proc/self/exe"), ElfClass::Elf64);
    EXPECT_FALSE(ReadElfSection("/proc/self/exe", ".no_such_section", 1 << 20, comment));
    EXPECT_FALSE(ReadElfSection("/proc/self/exe", ".bss", 1 << 30, comment));  // no bytes in the file

    QTemporaryDir dir;
    const QString path = dir.filePath("lib32.so");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qdktest::Elf32WithSection(".qdk_typelib", "{\"x\":1}"));
    file.close();
    QByteArray body;
    ASSERT_TRUE(ReadElfSection(path, ".qdk_typelib", 64, body));
    EXPECT_EQ(body, "{\"x\":1}");
    EXPECT_EQ(ReadElfClass(path), ElfClass::Elf32);
    EXPECT_FALSE(ReadElfSection(path, ".qdk_typelib", 6, body));  // larger than allowed
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(ReadElfSection(path, ".qdk_type", 64, body));   // a name's prefix is no match
    EXPECT_FALSE(ReadElfSection(dir.filePath("missing.so"), ".qdk_typelib", 64, body));
}

TEST(ElfSection, DamagedFilesAreRefused)
{
    const QByteArray good = qdktest::Elf32WithSection(".qdk_typelib", "{\"x\":1}");
    QByteArray out;
    // Every truncation, and every single byte of the headers and the section table set to 0xFF.
    for (int size = 0; size < good.size(); ++size) EXPECT_FALSE(FindElfSection(good.left(size), ".qdk_typelib", 64, out)) << size;
    for (int at = 0; at < good.size(); ++at) {
        QByteArray damaged = good;
        damaged[at] = static_cast<char>(0xFF);
        if (FindElfSection(damaged, ".qdk_typelib", 64, out)) {
            EXPECT_LE(out.size(), 64) << at;
        }
    }
    QByteArray bigEndian = good;
    bigEndian[5] = 2;
    EXPECT_FALSE(FindElfSection(bigEndian, ".qdk_typelib", 64, out));
    EXPECT_FALSE(FindElfSection("not an ELF file at all, but long enough to hold a header of sixty-four", ".qdk_typelib", 64, out));
}

}  // namespace elf_section_test
