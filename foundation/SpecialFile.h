#pragma once
// Files read as data must be regular files: a FIFO would block the reader for good and a device
// such as /dev/zero never ends. These say, before a file is opened, that it is something else.

#include <QString>

namespace morvak {

// True when path (links followed) names a folder, FIFO, device or socket; false for a regular
// file and for a path that does not exist.
bool IsSpecialFile(const QString& path);

// "“<file name>”不是普通文件，无法读取。"
QString NotRegularFileMessage(const QString& path);

}  // namespace morvak
