/*
 * Lists the folder's plain files without following links, keeping those whose names end in a
 * picture suffix.
 */
#include "ui/UserPictures.h"

#include <QDir>

namespace morvak {

namespace {

bool IsListedPicture(const QString& name)
{
    for (const char* suffix : {".jpg", ".jpeg", ".png", ".bmp"})
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

QStringList UserPictureNames(const QString& folder)
{
    const QDir dir(folder);
    // An empty folder string is rejected before QDir can treat it as the current directory.
    if (folder.isEmpty() || !dir.exists()) return {};
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    names.removeIf([](const QString& name) { return !IsListedPicture(name); });
    return names;
}

}  // namespace morvak
