#include "platform/PendingFile.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/WriteFully.h"

namespace morvak {

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString FdPath(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

// The name survives a power loss once its folder is flushed; best effort.
void SyncFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool NoHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

}  // namespace

PendingFile::~PendingFile()
{
    Discard();
}

bool PendingFile::Create(const QString& folder)
{
    Discard();
    fd_ = ::open(Native(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        writePath_ = FdPath(fd_);
        if (::access(Native(writePath_).constData(), W_OK) == 0) return true;  // /proc is there
        Discard();
        return CreateNamed(folder);
    }
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return CreateNamed(folder);
    return false;
}

bool PendingFile::CreateNamed(const QString& folder)
{
    QByteArray name = Native(folder) + "/.qdk-XXXXXX.part";
    fd_ = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd_ < 0) return false;
    ::fchmod(fd_, 0644);
    tempPath_ = QFile::decodeName(name);
    writePath_ = tempPath_;
    return true;
}

PendingFile::Publish PendingFile::PublishAs(const QString& path)
{
    if (fd_ < 0 || ::fsync(fd_) != 0) return Publish::Failed;
    const QByteArray target = Native(path);
    Publish result = Publish::Done;
    if (tempPath_.isEmpty()) {
        if (::linkat(AT_FDCWD, Native(writePath_).constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) != 0)
            result = errno == EEXIST ? Publish::Taken : Publish::Failed;
    } else {
        result = LinkNamed(path);
    }
    if (result != Publish::Done) return result;
    SyncFolderOf(target);
    ::close(fd_);
    fd_ = -1;
    tempPath_.clear();
    writePath_.clear();
    return Publish::Done;
}

// The fallback's name: a hard link where the file system has them, else an exclusive empty
// file that the temporary one is renamed over.
PendingFile::Publish PendingFile::LinkNamed(const QString& path)
{
    const QByteArray temp = Native(tempPath_);
    const QByteArray target = Native(path);
    if (::link(temp.constData(), target.constData()) == 0) {
        ::unlink(temp.constData());
        return Publish::Done;
    }
    if (errno == EEXIST) return Publish::Taken;
    if (!NoHardLinks(errno)) return Publish::Failed;
    const int claim = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (claim < 0) return errno == EEXIST ? Publish::Taken : Publish::Failed;
    ::close(claim);
    if (::rename(temp.constData(), target.constData()) == 0) return Publish::Done;
    ::unlink(target.constData());
    return Publish::Failed;
}

bool PendingFile::Write(const void* bytes, size_t size)
{
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return WriteFully(fd_, bytes, size);
}

QString PendingFile::Identity() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return {};
    return QString::number(info.st_ino);
}

QString PendingFile::IdentityOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(Native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return QString::number(info.st_ino);
}

void PendingFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.isEmpty()) ::unlink(Native(tempPath_).constData());
    tempPath_.clear();
    writePath_.clear();
}

}  // namespace morvak
