#pragma once
// The pictures of the user's icon folder: its regular .jpg, .jpeg, .png and .bmp files (any letter
// case), hidden ones included, in the order the file system lists them. Links are left out.

#include <QString>
#include <QStringList>

namespace morvak {

// File names; empty when folder is no directory.
QStringList UserPictureNames(const QString& folder);

}  // namespace morvak
