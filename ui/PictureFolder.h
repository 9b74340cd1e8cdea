#pragma once
// Adding picture files to a picture folder of the library (the user pictures): the file dialog
// and the copy that never replaces a picture already there.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace morvak {

// The file-open dialog for pictures, several at once; empty when cancelled.
QStringList ChoosePictureFiles(QWidget* parent);

// Makes sure folder is a folder (a file in the way is replaced), then copies each file into it
// under its own name, or the next free numbered variant of it. Each failure is reported with its
// message ("复制失败：无法创建目录" ends the whole call, "图片【name】复制失败！" only that file).
// True when at least one file was copied.
bool AddPicturesToFolder(const QString& folder, const QStringList& files,
                         const std::function<void(const QString&)>& report);

}  // namespace morvak
