/*
 * Calls write repeatedly, moving the cursor past each partial write, until the buffer is spent or
 * a call fails.
 */
#include "platform/WriteFully.h"

#include <unistd.h>

#include <cerrno>

namespace morvak {

bool WriteFully(int fd, const void* bytes, size_t size)
{
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write returning 0 need not set errno, so one is supplied.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace morvak
