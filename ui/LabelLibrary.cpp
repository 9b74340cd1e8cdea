/*
 * Lists, orders, creates and deletes the label library's category folders and .vrl files on disk.
 * It goes through POSIX calls on native byte names so that symbolic links can be left unfollowed.
 * EntryNames is the one directory reader behind FindSubFolders, FindLabelFiles and
 * DeleteLibraryFolder, and LinkStat and RemoveFile act on a path without following a final link.
 * Found names are keyed in a LibraryNameMap ordered by AnsiCollateLess. The rest are string
 * helpers for "/"-joined paths and typed names.
 */
#include "ui/LabelLibrary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "foundation/AppFolders.h"
#include "foundation/TextConversion.h"
#include "platform/NativeFileName.h"
#include "ui/OpenLabelDocuments.h"

namespace morvak {

namespace {

const QString kLabelSuffix = QStringLiteral(".vrl");

// The name as the ANSI code page keeps it.
QString AnsiRoundTrip(const QString& name)
{
    std::vector<uint8_t> bytes;
    // A name the conversion rejects is compared as an empty string.
    if (!WideToAnsi(reinterpret_cast<const char16_t*>(name.utf16()), name.size(), bytes)) return QString();
    return AnsiToWide(reinterpret_cast<const char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
}

const QCollator& ChineseCollator()
{
    // Built once per thread and reused for every comparison.
    thread_local const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

// The collator puts Chinese characters before the letters of other scripts, the ANSI collation
// after them. At the first character where the names differ (letter case aside), a Chinese
// character against another letter decides: -1 when a sorts first, 1 when b does; 0 leaves it to
// the collator.
int LettersBeforeHan(const QString& a, const QString& b)
{
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const QChar x = a.at(i);
        const QChar y = b.at(i);
        // Characters equal after case folding are skipped, so "Ab" against "aC" is decided at the
        // second character.
        if (x.toCaseFolded() == y.toCaseFolded()) continue;
        const bool xHan = x.script() == QChar::Script_Han;
        const bool yHan = y.script() == QChar::Script_Han;
        // Two Han characters, two non-Han ones, or a Han character against a non-letter such as a
        // digit go to the collator; "A" against a Han character returns -1, so "A" sorts first.
        if (xHan == yHan || !(xHan ? y : x).isLetter()) return 0;
        return xHan ? 1 : -1;
    }
    return 0;
}

// Which entries of a folder EntryNames lists.
enum class EntryKind { Folders, Files, All };

// The names of the entries of folder of the kind asked: real folders or regular files (links left
// out), or every entry; in the order the file system gives them. Names that are not UTF-8 keep
// their bytes.
QStringList EntryNames(const QString& folder, EntryKind kind)
{
    QStringList names;
    // A missing path or a non-folder gives an empty list without calling opendir.
    if (!IsDirectory(folder)) return names;
    DIR* listing = opendir(NativeFileName(folder).constData());
    if (listing == nullptr) return names;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        // The stat looks at a link itself, so a link to a folder or file is neither S_ISDIR nor
        // S_ISREG and is dropped; an entry that cannot be stat'ed is skipped. All needs no stat.
        if (kind != EntryKind::All && fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool wanted = kind == EntryKind::All || (kind == EntryKind::Folders ? S_ISDIR(info.st_mode)
                                                                                   : S_ISREG(info.st_mode));
        if (wanted) names.append(FileNameFromNative(name));
    }
    closedir(listing);
    return names;
}

// lstat: whether path exists and is a real folder.
bool LinkStat(const QString& path, bool& isFolder)
{
    struct stat info {};
    if (lstat(NativeFileName(path).constData(), &info) != 0) return false;
    isFolder = S_ISDIR(info.st_mode);
    return true;
}

bool RemoveFile(const QString& path)
{
    return unlink(NativeFileName(path).constData()) == 0;
}

}  // namespace

QString UserLabelsRootText()
{
    return QStringLiteral("我的标签");
}

QString SysLabelsRootText()
{
    return QStringLiteral("预置标签");
}

bool AnsiCollateLess(const QString& a, const QString& b)
{
    const QString x = AnsiRoundTrip(a);
    const QString y = AnsiRoundTrip(b);
    const int order = LettersBeforeHan(x, y);
    return order != 0 ? order < 0 : ChineseCollator().compare(x, y) < 0;
}

bool FindSubFolders(const QString& folder, LibraryNameMap& folders)
{
    folders.clear();
    for (const QString& name : EntryNames(folder, EntryKind::Folders)) {
        // The key is the shown name, while the path keeps the entry's own name.
        if (!name.startsWith(QLatin1Char('.'))) folders.emplace(ShownFileName(name), JoinLibraryPath(folder, name));
    }
    return !folders.empty();
}

bool FindLabelFiles(const QString& folder, LibraryNameMap& labels, const QString& filter)
{
    labels.clear();
    for (const QString& fileName : EntryNames(folder, EntryKind::Files)) {
        // The length check rejects a bare ".vrl"; "Box.VRL" is chopped to "Box" before
        // ShownFileName.
        if (fileName.size() <= kLabelSuffix.size() || !fileName.endsWith(kLabelSuffix, Qt::CaseInsensitive)) continue;
        const QString name = ShownFileName(fileName.chopped(kLabelSuffix.size()));
        // An empty filter keeps every label.
        if (filter.isEmpty() || name.contains(filter, Qt::CaseSensitive))
            labels.emplace(name, JoinLibraryPath(folder, fileName));
    }
    return !labels.empty();
}

bool EnsureFolder(const QString& path)
{
    if (path.isEmpty()) return false;
    if (IsDirectory(path)) return true;  // a linked root folder stays too
    bool isFolder = false;
    // A file or dangling link at path is unlinked first; QDir::mkdir makes one level only, so the
    // parent must exist.
    if (LinkStat(path, isFolder) && !RemoveFile(path)) return false;
    return QDir().mkdir(path);
}

bool DeleteLibraryFolder(const QString& path, OpenLabelDocuments* documents)
{
    bool isFolder = false;
    if (path.isEmpty() || !LinkStat(path, isFolder)) return false;
    // A file or a link, a link to a folder included, is just unlinked.
    if (!isFolder) return RemoveFile(path);
    for (const QString& name : EntryNames(path, EntryKind::All)) {
        const QString child = JoinLibraryPath(path, name);
        if (!LinkStat(child, isFolder)) return false;
        if (isFolder) {
            // A sub-folder whose name begins with "." is skipped, so it stays and the final rmdir
            // fails on the non-empty parent.
            if (!name.startsWith(QLatin1Char('.')) && !DeleteLibraryFolder(child, documents)) return false;
            continue;
        }
        // Each file's open document is closed before the file is unlinked.
        if (documents) CloseLabelDocument(*documents, child);
        if (!RemoveFile(child)) return false;
    }
    // rmdir succeeds only once the folder is empty.
    return rmdir(NativeFileName(path).constData()) == 0;
}

bool LibraryEntryExists(const QString& path)
{
    bool isFolder = false;
    return !path.isEmpty() && LinkStat(path, isFolder);
}

QString JoinLibraryPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

QString LastPathComponent(const QString& path)
{
    // With no "/", lastIndexOf gives -1 and the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ParentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "a/b/c" gives "a/b"; a path without "/" gives an empty string.
    return slash < 0 ? QString() : path.left(slash);
}

QString CategoryDisplayText(const QString& folder, const QString& rootFolder)
{
    return QDir::cleanPath(folder) == QDir::cleanPath(rootFolder) ? UserLabelsRootText() : LastPathComponent(folder);
}

bool IsPathAtOrBelow(const QString& path, const QString& folder, bool orEqual)
{
    if (path.isEmpty() || folder.isEmpty()) return false;
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanFolder = QDir::cleanPath(folder);
    if (cleanPath == cleanFolder) return orEqual;
    // Adding the trailing "/" puts "/lib/a/x" below "/lib/a" but not "/lib/ab"; a folder already
    // ending in "/", such as the root, is used as it is.
    const QString prefix = cleanFolder.endsWith(QLatin1Char('/')) ? cleanFolder : cleanFolder + QLatin1Char('/');
    return cleanPath.startsWith(prefix);
}

bool IsValidLibraryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        // Rejects path separators, wildcard, quote and redirection characters, and control
        // characters.
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

}  // namespace morvak
