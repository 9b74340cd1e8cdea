#pragma once
// Large buffers filled once (a file's bytes, a million records' text) are first touched page by
// page; on Linux each 4 KB page costs a fault. Advised for transparent huge pages before they are
// written, such buffers fault once per 2 MB instead. The advice is only a hint: the kernel may
// ignore it, and nothing changes for small buffers.

#include <cstddef>

namespace morvak {

// Asks for huge pages for the whole 2 MB pages within [data, data + bytes), when bytes is large.
void AdviseHugePages(const void* data, size_t bytes);

// Starts the program again, as it was started, with the C library's heap on huge pages
// (GLIBC_TUNABLES glibc.malloc.hugetlb=1, read only at a program's start), when the kernel gives
// them only where advised and nobody chose that tunable already. The program started again finds
// the environment as it was, so the processes it starts do not inherit the setting. Returns when it
// does not start again (nothing changed) or once started again. Called first in main.
void RestartWithHugePageHeap(char** argv);
// Whether RestartWithHugePageHeap starts a program again here when nobody chose the tunable: the C
// library's allocator serves malloc (not a sanitizer's) and the kernel gives huge pages only where
// advised.
bool StartsAgainForHugePageHeap();

// Reserves room for count elements (std::vector, std::string, QByteArray) and advises huge pages
// for it.
template <class Container>
void ReserveLarge(Container& container, size_t count)
{
    container.reserve(static_cast<decltype(container.capacity())>(count));
    AdviseHugePages(container.data(), static_cast<size_t>(container.capacity()) * sizeof(*container.data()));
}

}  // namespace morvak
