/*
 * Joins the data root with the library's bare file name plus ".ini"; a path without a file name
 * gives an empty result.
 */
#include "addin/local/AddinIniPath.h"

#include <QFileInfo>

#include "platform/DataRoot.h"

namespace morvak {

QString AddinIniPath(const QString& libraryPath)
{
    const QString fileName = QFileInfo(libraryPath).fileName();
    if (fileName.isEmpty()) return QString();
    return DataRoot() + QLatin1Char('/') + fileName + QStringLiteral(".ini");
}

}  // namespace morvak
