#include "foundation/AppFolders.h"

#include "platform/DataRoot.h"
#include "platform/NativeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvak {

namespace {

bool IsFolderEntry(int dirFd, const char* name, bool& isFolder)
{
    struct stat info {};
    if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    isFolder = S_ISDIR(info.st_mode);
    return true;
}

bool DeleteFolderEntries(int dirFd);

// Deletes the sub-folder `name` of dirFd with its entries; the folder is opened without following links.
bool DeleteSubFolder(int dirFd, const char* name)
{
    const int fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool emptied = DeleteFolderEntries(fd);  // takes ownership of fd
    return emptied && unlinkat(dirFd, name, AT_REMOVEDIR) == 0;
}

// Deletes every entry of the open folder dirFd (and closes it); sub-folders named ".*" are skipped.
bool DeleteFolderEntries(int dirFd)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return false;
    }
    bool ok = true;
    while (ok) {
        const dirent* entry = readdir(dir);
        if (!entry) break;
        bool isFolder = false;
        if (!IsFolderEntry(dirFd, entry->d_name, isFolder)) {
            ok = false;
        } else if (isFolder) {
            if (entry->d_name[0] != '.') ok = DeleteSubFolder(dirFd, entry->d_name);
        } else {
            ok = unlinkat(dirFd, entry->d_name, 0) == 0;
        }
    }
    closedir(dir);
    return ok;
}

// The move where RENAME_NOREPLACE is not supported: a file or link gets a second name and loses
// the first (link() never replaces); a folder is renamed after `to` was found free.
bool MoveWithoutNoReplace(const char* from, const char* to)
{
    struct stat info {};
    if (lstat(from, &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        if (link(from, to) != 0) return false;
        if (unlink(from) == 0) return true;
        unlink(to);
        return false;
    }
    struct stat target {};
    if (lstat(to, &target) == 0 || errno != ENOENT) return false;
    return rename(from, to) == 0;
}

// The folder holding the entry a path names, and the entry's name: "//", "/./" and trailing
// slashes are read away, so that the name is never followed as a link. False for a path with a
// ".." (after a link it leads elsewhere than it reads) and for one that names no entry (".", "/").
bool SplitEntryPath(const QString& path, QByteArray& folder, QByteArray& name)
{
    if (path.isEmpty() || path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return false;
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    name = NativeFileName(clean.mid(slash + 1));
    if (name.isEmpty() || name == ".") return false;
    folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : NativeFileName(clean.left(slash));
    return true;
}

bool EntryExists(const QString& path)
{
    struct stat info;
    return lstat(NativeFileName(path).constData(), &info) == 0 || errno != ENOENT;
}

}  // namespace

bool IsSafeFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral(".."))) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

QString GetAppIniPath()
{
    return DataRoot() + QStringLiteral("/QDKPro.ini");
}

QString GetBindIniPath()
{
    return DataRoot() + QStringLiteral("/bind.ini");
}

bool SolutionIniExists(const QString& name, QString& path)
{
    path.clear();
    if (!IsSafeFileName(name)) return false;
    path = DataRoot() + QStringLiteral("/Solution/") + name + QStringLiteral(".ini");
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool LogDatabasePath(const QString& labelId, QString& path)
{
    path.clear();
    if (!IsSafeFileName(labelId)) return false;
    const QString folder = DataRoot() + QStringLiteral("/Files/Logs");
    if (!IsDirectory(folder) && !QDir().mkpath(folder)) return false;
    path = folder + QLatin1Char('/') + labelId + QStringLiteral(".db");
    return true;
}

bool MakeLibraryFolders(const QString& root)
{
    bool ok = true;
    for (const char* folder : {"UserLabels", "SysLabels", "SysFonts", "UserImages", "Logs"})
        ok = QDir().mkpath(root + QStringLiteral("/Files/") + QLatin1String(folder)) && ok;
    return ok;
}

bool IsDirectory(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && stat(NativeFileName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFolderTree(const QString& path)
{
    QByteArray folder;
    QByteArray name;
    if (!SplitEntryPath(path, folder, name)) return false;
    const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;
    bool isFolder = false;
    bool deleted = IsFolderEntry(folderFd, name.constData(), isFolder);
    if (deleted)
        deleted = isFolder ? DeleteSubFolder(folderFd, name.constData()) : unlinkat(folderFd, name.constData(), 0) == 0;
    close(folderFd);
    return deleted;
}

bool MoveNoReplace(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty()) return false;
    const QByteArray source = NativeFileName(from);
    const QByteArray target = NativeFileName(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return MoveWithoutNoReplace(source.constData(), target.constData());
}

QString UniqueEntryName(const QString& folder, const QString& name, bool splitExtension)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString prefix = folder + QLatin1Char('/');
    if (!EntryExists(prefix + name)) return name;
    const qsizetype dot = splitExtension ? name.lastIndexOf(QLatin1Char('.')) : -1;
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2; n <= 9999; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
        if (!EntryExists(prefix + candidate)) return candidate;
    }
    return {};
}

}  // namespace morvak
