#include "data/DataFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "foundation/AppFolders.h"
#include "platform/DataRoot.h"
#include "platform/NativeFileName.h"
#include "platform/SaveFileCommit.h"

namespace morvak {

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += written;
    }
    return ::fsync(fd) == 0;
}

// SaveFileBytes for a path whose bytes are not UTF-8 (Qt's file classes cannot name it): a
// temporary file beside it takes the bytes and the old file's mode, then replaces it.
bool SaveToNativeName(const QString& path, const QByteArray& bytes, FileAccess access, QString* error)
{
    static std::atomic<unsigned> serial{0};
    const QByteArray target = NativeFileName(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray temporary = (slash < 0 ? QByteArray(".") : target.left(slash)) +
                                 QStringLiteral("/.qdk-%1-%2.part").arg(::getpid()).arg(serial++).toUtf8();
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    struct stat old {};
    if (ok && access == FileAccess::OwnerOnly)
        ok = ::fchmod(fd, 0600) == 0;
    else if (ok && ::stat(target.constData(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temporary.constData(), target.constData()) == 0;
    if (ok) return true;
    const int reason = errno;
    if (fd >= 0) ::unlink(temporary.constData());
    if (error != nullptr) *error = QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

}  // namespace

QString DataSetFolder()
{
    return DataRoot() + QStringLiteral("/DataSet");
}

QString DataLinkFolder()
{
    return DataRoot() + QStringLiteral("/DataSource");
}

bool DataFilePath(const QString& folder, const QString& name, const char* suffix, QString& path)
{
    path.clear();
    if (!IsSafeFileName(name)) return false;
    path = folder + QLatin1Char('/') + name + QLatin1String(suffix);
    return true;
}

QStringList ListDataFiles(const QString& folder, const char* suffix, Qt::CaseSensitivity sensitivity)
{
    QStringList files;
    if (!IsDirectory(folder)) return files;
    const QLatin1String ending(suffix);
    // Unsorted: the directory's own order. System includes links whose target is gone.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString fileName = entries.fileName();
        if (!fileName.endsWith(ending, sensitivity) || entries.fileInfo().isDir()) continue;
        if (IsSafeFileName(fileName.chopped(ending.size()))) files.append(fileName);
    }
    return files;
}

QStringList ListDataFileNames(const QString& folder, const char* suffix)
{
    QStringList names = ListDataFiles(folder, suffix, Qt::CaseSensitive);
    const qsizetype length = qsizetype(std::strlen(suffix));
    for (QString& name : names) name.chop(length);
    return names;
}

bool SaveFileBytes(const QString& path, const QByteArray& bytes, FileAccess access, QString* error)
{
    if (HoldsForeignBytes(path)) return SaveToNativeName(path, bytes, access, error);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && access == FileAccess::OwnerOnly) ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ok) ok = file.write(bytes) == bytes.size();
    if (ok) ok = CommitSaveFile(file);
    if (!ok && error != nullptr) *error = file.errorString();
    if (!ok) file.cancelWriting();
    return ok;
}

}  // namespace morvak
