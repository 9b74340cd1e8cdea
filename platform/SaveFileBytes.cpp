#include "platform/SaveFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/NativeFileName.h"
#include "platform/WriteFully.h"

namespace morvak {

namespace {

// The file a link at target names (the link itself is kept), else target.
QByteArray FollowLinks(const QByteArray& target)
{
    struct stat info {};
    if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved) != nullptr) return QByteArray(resolved);
    // A link to a file not made yet: its target, beside the link when relative.
    const ssize_t length = ::readlink(target.constData(), resolved, sizeof resolved - 1);
    if (length <= 0) return target;
    const QByteArray linked(resolved, length);
    const qsizetype slash = target.lastIndexOf('/');
    return linked.startsWith('/') || slash < 0 ? linked : target.left(slash + 1) + linked;
}

// A temporary name in the folder of target that no other write of this process uses.
QByteArray TemporaryBeside(const QByteArray& target)
{
    static std::atomic<unsigned> serial{0};
    const qsizetype slash = target.lastIndexOf('/');
    return (slash < 0 ? QByteArray(".") : target.left(slash)) +
           QStringLiteral("/.qdk-%1-%2.part").arg(::getpid()).arg(serial++).toUtf8();
}

}  // namespace

bool SaveFileBytes(const QString& path, const QByteArray& bytes, FileAccess access, QString* error)
{
    const QByteArray target = FollowLinks(NativeFileName(path));
    // A file the user may not write is not replaced either.
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0) {
        if (error != nullptr) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray temporary = TemporaryBeside(target);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    int reason = ok ? 0 : errno;
    struct stat old {};
    if (ok && access == FileAccess::OwnerOnly)
        ok = ::fchmod(fd, 0600) == 0;
    else if (ok && ::stat(target.constData(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteFully(fd, bytes.constData(), static_cast<size_t>(bytes.size())) && ::fsync(fd) == 0;
    if (!ok && reason == 0) reason = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        reason = errno;
    }
    if (ok) return true;
    if (fd >= 0) ::unlink(temporary.constData());
    if (error != nullptr) *error = QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

}  // namespace morvak
