/*
 * Checks AdviseHugePages and ReserveLarge by reading the kernel's own record of each mapping in
 * /proc/self/smaps. There, an "hg" VmFlag marks memory advised for transparent huge pages. Without
 * a transparent huge page setting in the kernel, the advice test is skipped and the reserve test
 * checks only capacity and contents. FlagsAt scans for the mapping that holds an address and
 * returns its flags, which HasHugePageAdvice searches.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/HugePages.h"

namespace huge_pages_test {

using namespace morvak;

namespace {

// The VmFlags of the mapping of /proc/self/smaps that holds address.
std::string FlagsAt(uintptr_t address)
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly)) return "unreadable";
    bool inside = false;
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        // Header lines read "begin-end perms …" and have a colon only after the first space. Field
        // lines such as "VmFlags:" put the colon before any space, so this tells the two apart.
        if (dash > 0 && space > dash && line.indexOf(':') > space) {
            const uintptr_t begin = line.left(dash).toULongLong(nullptr, 16);
            const uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            // inside stays set until the next header, so the VmFlags line found belongs to the
            // mapping that holds the address.
            inside = begin <= address && address < end;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed().toStdString();
        }
    }
    return "none";
}

bool KernelHasHugePages()
{
    return QFile::exists("/sys/kernel/mm/transparent_hugepage/enabled");
}

bool HasHugePageAdvice(uintptr_t address)
{
    // Padding both ends lets " hg " match the flag as a whole word, even when it is first or last.
    return (" " + FlagsAt(address) + " ").find(" hg ") != std::string::npos;
}

}  // namespace

// The advice covers the whole 2 MB pages of a large buffer at any alignment, and nothing outside it.
TEST(HugePages, LargeBuffersAreAdvisedOnTheirWhole2MbPagesOnly)
{
    if (!KernelHasHugePages()) {
        GTEST_SKIP() << "no transparent huge pages in this kernel";
    }
    constexpr size_t kMb = 1024 * 1024;
    void* map = mmap(nullptr, 64 * kMb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    // Rounding up to a 2 MB boundary stays inside the 64 MB mapping and leaves room for everything
    // used past base.
    const auto base = (reinterpret_cast<uintptr_t>(map) + 2 * kMb - 1) & ~(2 * kMb - 1);  // a 2 MB boundary
    const uintptr_t start = base + 2 * kMb + 16;  // as a heap block starts, just past a boundary
    // The range ends at base + 22 MB + 16, so the whole 2 MB pages inside it run from base + 4 MB
    // up to base + 22 MB.
    AdviseHugePages(reinterpret_cast<void*>(start), 20 * kMb);
    EXPECT_FALSE(HasHugePageAdvice(start)) << "the partial page before the first boundary";
    EXPECT_TRUE(HasHugePageAdvice(base + 4 * kMb));
    EXPECT_TRUE(HasHugePageAdvice(base + 22 * kMb - 1));
    EXPECT_FALSE(HasHugePageAdvice(base + 22 * kMb)) << "the partial page after the last boundary";

    AdviseHugePages(reinterpret_cast<void*>(base + 30 * kMb), 6 * kMb);  // small: not worth it
    EXPECT_FALSE(HasHugePageAdvice(base + 30 * kMb));
    // A null address is passed to check that the call returns without touching the mapping.
    AdviseHugePages(nullptr, 64 * kMb);
    munmap(map, 64 * kMb);
}

TEST(HugePages, ReserveLargeReservesEveryKindOfBuffer)
{
    std::vector<int64_t> numbers(3, 7);
    std::string text = "abc";
    QByteArray bytes = "xyz";
    // Capacity must grow while the contents stay the same, for std::vector, std::string and
    // QByteArray alike.
    ReserveLarge(numbers, 4 * 1024 * 1024);
    ReserveLarge(text, 40 * 1024 * 1024);
    ReserveLarge(bytes, 40 * 1024 * 1024);
    EXPECT_GE(numbers.capacity(), 4u * 1024 * 1024);
    EXPECT_GE(text.capacity(), 40u * 1024 * 1024);
    EXPECT_GE(bytes.capacity(), 40 * 1024 * 1024);
    EXPECT_EQ(numbers, std::vector<int64_t>(3, 7));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(bytes, "xyz");
    if (KernelHasHugePages()) {
        // 20 MB into the 40 MB reservation lies on a whole advised page, whatever the buffer's
        // alignment.
        EXPECT_TRUE(HasHugePageAdvice(reinterpret_cast<uintptr_t>(text.data()) + 20 * 1024 * 1024));
    }
}

}  // namespace huge_pages_test
