#pragma once
// Large buffers filled once (a file's bytes, a million records' text) are first touched page by
// page; on Linux each 4 KB page costs a fault. Advised for transparent huge pages before they are
// written, such buffers fault once per 2 MB instead. The advice is only a hint: the kernel may
// ignore it, and nothing changes for small buffers.

#include <cstddef>

namespace morvak {

// Asks for huge pages for the whole 2 MB pages within [data, data + bytes), when bytes is large.
void AdviseHugePages(const void* data, size_t bytes);

// Reserves room for count elements (std::vector, std::string, QByteArray) and advises huge pages
// for it.
template <class Container>
void ReserveLarge(Container& container, size_t count)
{
    container.reserve(static_cast<decltype(container.capacity())>(count));
    AdviseHugePages(container.data(), static_cast<size_t>(container.capacity()) * sizeof(*container.data()));
}

}  // namespace morvak
