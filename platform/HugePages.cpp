#include "platform/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace morvak {

namespace {

constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kWorthAdvising = 4 * kHugePage;

}  // namespace

void AdviseHugePages(const void* data, size_t bytes)
{
    if (data == nullptr || bytes < kWorthAdvising) return;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace morvak
