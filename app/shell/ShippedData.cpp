/*
 * Prepares a user's data root: makes the library folders, then walks every shipped file and copies
 * each missing one to the same relative place, skipping files already there.
 */
#include "app/shell/ShippedData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "foundation/AppFolders.h"

namespace morvak {

bool PrepareDataRoot(const QString& root, const QString& shippedRoot)
{
    bool ok = MakeLibraryFolders(root);
    QDirIterator it(shippedRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // E.g. ":/shipped/Files/a.png" with root "/d" becomes "/d/Files/a.png".
        const QString target = root + source.mid(shippedRoot.size());
        if (QFileInfo::exists(target)) continue;
        // A failed folder or copy makes the result false, but the walk goes on with the other
        // files.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            ok = false;
            continue;
        }
        // Copies of resources are read-only; the user's copy is theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    }
    return ok;
}

}  // namespace morvak
