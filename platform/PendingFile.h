#pragma once
// A file written in a folder before it has a name: a process that dies while writing leaves
// nothing behind. PublishAs gives the complete file its name, never replacing an existing entry.
// Where the folder's file system cannot hold a nameless file, the file is written under a hidden
// temporary name in the same folder (".qdk-XXXXXX.part"), which a dying process leaves behind.
//
//   PendingFile file;
//   file.Create(folder);           // then write through file.WritePath()
//   file.PublishAs(folder + "/a.pdf");

#include <QString>
#include <cstddef>

namespace morvak {

class PendingFile {
public:
    enum class Publish { Done, Taken, Failed };

    PendingFile() = default;
    // Discards the file unless it was published.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes a new empty file in folder; false when the folder does not take one.
    bool Create(const QString& folder);
    // A path that opens the file for writing while it has no name of its own; empty before Create.
    const QString& WritePath() const { return writePath_; }
    // Appends the bytes; false, with errno saying why, when they could not all be written.
    bool Write(const void* bytes, size_t size);
    // Flushes the file to the disk and links it as path. Taken when path exists (a dangling link
    // counts); the file stays pending then, so another name can be tried. After Done the file is
    // path's and the object lets it be.
    Publish PublishAs(const QString& path);
    // Drops the file (and its temporary name).
    void Discard();

    // The file's inode number as text, which it keeps under the name it gets; empty before Create.
    QString Identity() const;
    // The inode number of the regular file at path as text; empty when there is none.
    static QString IdentityOf(const QString& path);

private:
    bool CreateNamed(const QString& folder);
    Publish LinkNamed(const QString& path);

    int fd_ = -1;
    QString writePath_;
    QString tempPath_;  // the fallback's temporary name; empty for a nameless file
};

}  // namespace morvak
