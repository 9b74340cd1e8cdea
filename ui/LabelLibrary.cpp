#include "ui/LabelLibrary.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "foundation/AppFolders.h"
#include "foundation/TextConversion.h"
#include "ui/OpenLabelDocuments.h"

namespace morvak {

namespace {

const QString kLabelSuffix = QStringLiteral(".vrl");

// The name as the ANSI code page keeps it.
QString AnsiRoundTrip(const QString& name)
{
    std::vector<uint8_t> bytes;
    if (!WideToAnsi(reinterpret_cast<const char16_t*>(name.utf16()), name.size(), bytes)) return QString();
    return AnsiToWide(reinterpret_cast<const char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
}

const QCollator& ChineseCollator()
{
    thread_local const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

// The entries of folder that are real folders (dirs) or regular files (!dirs), links left out,
// in the order the file system gives them.
QFileInfoList Entries(const QString& folder, bool dirs)
{
    if (!IsDirectory(folder)) return {};
    const QDir::Filters kind = dirs ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
    return QDir(folder).entryInfoList(kind | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
}

// lstat: whether path exists and is a real folder.
bool LinkStat(const QString& path, bool& isFolder)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    isFolder = S_ISDIR(info.st_mode);
    return true;
}

bool RemoveFile(const QString& path)
{
    return unlink(QFile::encodeName(path).constData()) == 0;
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
    return ChineseCollator().compare(AnsiRoundTrip(a), AnsiRoundTrip(b)) < 0;
}

bool FindSubFolders(const QString& folder, LibraryNameMap& folders)
{
    folders.clear();
    for (const QFileInfo& entry : Entries(folder, true)) {
        const QString name = entry.fileName();
        if (!name.startsWith(QLatin1Char('.'))) folders.emplace(name, JoinLibraryPath(folder, name));
    }
    return !folders.empty();
}

bool FindLabelFiles(const QString& folder, LibraryNameMap& labels, const QString& filter)
{
    labels.clear();
    for (const QFileInfo& entry : Entries(folder, false)) {
        const QString fileName = entry.fileName();
        if (fileName.size() <= kLabelSuffix.size() || !fileName.endsWith(kLabelSuffix, Qt::CaseInsensitive)) continue;
        const QString name = fileName.chopped(kLabelSuffix.size());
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
    if (LinkStat(path, isFolder) && !RemoveFile(path)) return false;
    return QDir().mkdir(path);
}

bool DeleteLibraryFolder(const QString& path, OpenLabelDocuments* documents)
{
    bool isFolder = false;
    if (path.isEmpty() || !LinkStat(path, isFolder)) return false;
    if (!isFolder) return RemoveFile(path);
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString child = JoinLibraryPath(path, entry.fileName());
        if (!LinkStat(child, isFolder)) return false;
        if (isFolder) {
            if (!entry.fileName().startsWith(QLatin1Char('.')) && !DeleteLibraryFolder(child, documents)) return false;
            continue;
        }
        if (documents) CloseLabelDocument(*documents, child);
        if (!RemoveFile(child)) return false;
    }
    return rmdir(QFile::encodeName(path).constData()) == 0;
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
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ParentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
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
    const QString prefix = cleanFolder.endsWith(QLatin1Char('/')) ? cleanFolder : cleanFolder + QLatin1Char('/');
    return cleanPath.startsWith(prefix);
}

bool IsValidLibraryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

}  // namespace morvak
