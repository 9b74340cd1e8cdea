#include "platform/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace morvak {

namespace {

constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kWorthAdvising = 4 * kHugePage;

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb=1";
// Set only between the start again and its first call: the tunables before, "-" for none.
constexpr const char* kTunablesBefore = "QDK_TUNABLES_BEFORE_RESTART";

// Sanitizers bring an allocator of their own; the C library's tunables do not reach it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCLibraryHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCLibraryHeap = false;
#else
constexpr bool kCLibraryHeap = true;
#endif
#else
constexpr bool kCLibraryHeap = true;
#endif

// Transparent huge pages are given where advised, and only there.
bool HugePagesOnlyWhereAdvised()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[madvise]") != std::string::npos;
}

void RestoreTunables(const std::string& before)
{
    if (before == "-")
        unsetenv(kTunables);
    else
        setenv(kTunables, before.c_str(), 1);
    unsetenv(kTunablesBefore);
}

}  // namespace

void RestartWithHugePageHeap(char** argv)
{
    if (const char* before = std::getenv(kTunablesBefore)) return RestoreTunables(before);
    const char* tunables = std::getenv(kTunables);
    const std::string current = tunables != nullptr ? tunables : "";
    if (current.find("glibc.malloc.hugetlb") != std::string::npos || !StartsAgainForHugePageHeap()) return;
    const std::string wanted = current.empty() ? kHugeHeap : current + ":" + kHugeHeap;
    if (setenv(kTunablesBefore, tunables != nullptr ? tunables : "-", 1) != 0) return;
    if (setenv(kTunables, wanted.c_str(), 1) == 0) execv("/proc/self/exe", argv);
    RestoreTunables(tunables != nullptr ? tunables : "-");  // not started again: as it was
}

bool StartsAgainForHugePageHeap()
{
    return kCLibraryHeap && HugePagesOnlyWhereAdvised();
}

void AdviseHugePages(const void* data, size_t bytes)
{
    if (data == nullptr || bytes < kWorthAdvising) return;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace morvak
