#pragma once
// Files written whole or not at all: the bytes go to a temporary file in the target's folder,
// which replaces the target only once every byte reached the disk. A write cut short (a full disk,
// a file-size limit) leaves the earlier file as it was.

#include <QByteArray>
#include <QString>

namespace morvak {

enum class FileAccess { Default, OwnerOnly };

// Writes bytes to path as above; names with bytes that are not UTF-8 (NativeFileName.h) too. A
// link is followed: the file it names is replaced. Default keeps the mode of the file it replaces;
// OwnerOnly gives mode 0600 before anything is written. A file the user may not write is left
// alone. False with the system's reason in error (when given).
bool SaveFileBytes(const QString& path, const QByteArray& bytes, FileAccess access, QString* error = nullptr);

}  // namespace morvak
