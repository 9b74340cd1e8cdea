#pragma once
// The data root of a new user: the library folders under Files, and the files shipped inside the
// program (the resource tree ":/shipped", mirrored under the data root) copied in when missing.
// Nothing present is overwritten.

#include <QString>

namespace morvak {

// Makes the library folders (MakeLibraryFolders) and copies each shipped file that is missing. False when a folder or a
// file cannot be made.
bool PrepareDataRoot(const QString& root, const QString& shippedRoot = QStringLiteral(":/shipped"));

}  // namespace morvak
