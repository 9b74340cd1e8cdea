#pragma once
// Writing every byte to a file descriptor: a write cut short by a signal goes on, one the file
// takes nothing of (a full disk, a file-size limit, a closed reader) ends it.

#include <cstddef>

namespace morvak {

// Writes size bytes to fd; false with errno saying why (ENOSPC when a write took nothing).
bool WriteFully(int fd, const void* bytes, size_t size);

}  // namespace morvak
