#pragma once
// The open label documents as the label library sees them: the library closes the document of a
// file it deletes, and tells every document about a file or folder that got a new name. The
// document side (the program's, the add-in's, a test's) implements the two interfaces.

#include <QString>
#include <vector>

namespace morvak {

class LibraryDocument {
public:
    virtual ~LibraryDocument() = default;
    // The label file the document edits; empty for one never saved.
    virtual QString LabelPath() const = 0;
    // Closes the document at once, discarding unsaved changes.
    virtual void CloseWithoutSaving() = 0;
    // oldPath (a file or folder) is now newPath.
    virtual void FollowRenamedFile(const QString& oldPath, const QString& newPath) = 0;
};

class OpenLabelDocuments {
public:
    virtual ~OpenLabelDocuments() = default;
    virtual std::vector<LibraryDocument*> Documents() const = 0;
};

// Closes the first open document whose label file is exactly path; true when one was closed.
bool CloseLabelDocument(OpenLabelDocuments& documents, const QString& path);
// Tells every open document that oldPath was moved to newPath.
void NotifyRenamed(OpenLabelDocuments& documents, const QString& oldPath, const QString& newPath);

}  // namespace morvak
