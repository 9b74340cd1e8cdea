/*
 * Resolves the library's file operations against the open documents: a deleted label file closes
 * its document, and a rename is passed to every document.
 */
#include "ui/OpenLabelDocuments.h"

#include <QDir>

namespace morvak {

bool CloseLabelDocument(OpenLabelDocuments& documents, const QString& path)
{
    // Both sides go through cleanPath, so "a//b/./c.lbl" matches "a/b/c.lbl". A document with an
    // empty path, one never saved, is skipped.
    const QString wanted = QDir::cleanPath(path);
    for (LibraryDocument* document : documents.Documents()) {
        const QString own = document->LabelPath();
        if (own.isEmpty() || QDir::cleanPath(own) != wanted) continue;
        document->CloseWithoutSaving();
        return true;
    }
    return false;
}

void NotifyRenamed(OpenLabelDocuments& documents, const QString& oldPath, const QString& newPath)
{
    for (LibraryDocument* document : documents.Documents()) document->FollowRenamedFile(oldPath, newPath);
}

}  // namespace morvak
