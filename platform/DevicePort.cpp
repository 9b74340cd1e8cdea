#include "platform/DevicePort.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvak {

DevicePort::~DevicePort()
{
    Close();
}

bool DevicePort::Open(const QString& path)
{
    Close();
    if (path.isEmpty()) return false;
    // Non-blocking: a serial line without carrier must not hang the open, and writes wait in poll.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return false;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        Close();
        return false;
    }
    return true;
}

bool DevicePort::Close()
{
    // The descriptor is gone whatever close answers.
    const bool closed = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool WaitForFd(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeoutMs);
        if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool DevicePort::WriteAll(const uint8_t* bytes, size_t length, int timeoutMs)
{
    if (fd_ < 0) return false;
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd_, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (!WaitForFd(fd_, POLLOUT, timeoutMs)) return false;
    }
    return true;
}

}  // namespace morvak
