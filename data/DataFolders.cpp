/*
 * Gives the data-set and data-link folders under the data root, and builds and lists file paths in
 * such folders. Only names that IsSafeFileName allows are accepted.
 */
#include "data/DataFolders.h"

#include <QDirIterator>
#include <QFileInfo>
#include <cstring>

#include "foundation/AppFolders.h"
#include "platform/DataRoot.h"

namespace morvak {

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
    // Cleared first, so a refused name leaves path empty. Otherwise folder "/d", name "a" and
    // suffix ".x" give "/d/a.x".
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
        // An entry that resolves to a folder is skipped.
        if (!fileName.endsWith(ending, sensitivity) || entries.fileInfo().isDir()) continue;
        // The name without its ending must pass IsSafeFileName, so each listed file can be found
        // again through DataFilePath with the same suffix.
        if (IsSafeFileName(fileName.chopped(ending.size()))) files.append(fileName);
    }
    return files;
}

QStringList ListDataFileNames(const QString& folder, const char* suffix)
{
    QStringList names = ListDataFiles(folder, suffix, Qt::CaseSensitive);
    // The suffix is Latin-1, one character per byte, so its byte length is the number of
    // characters to chop.
    const qsizetype length = qsizetype(std::strlen(suffix));
    for (QString& name : names) name.chop(length);
    return names;
}

}  // namespace morvak
