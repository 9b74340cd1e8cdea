/*
 * Lets the user pick picture files, then copies them into a library folder, sending each failure
 * to the caller's report callback.
 */
#include "ui/PictureFolder.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "foundation/AppFolders.h"
#include "ui/LabelLibrary.h"

namespace morvak {

QStringList ChoosePictureFiles(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilter(QStringLiteral("图片(*.bmp *.jpg *.jpeg *.png *.gif)"));
    // Cancelling gives an empty list. Handed to AddPicturesToFolder, that list copies nothing and
    // returns false.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

bool AddPicturesToFolder(const QString& folder, const QStringList& files,
                         const std::function<void(const QString&)>& report)
{
    if (!EnsureFolder(folder)) {
        report(QStringLiteral("复制失败：无法创建目录"));
        return false;
    }
    bool copied = false;
    for (const QString& file : files) {
        const QString fileName = QFileInfo(file).fileName();
        const QString name = UniqueEntryName(folder, fileName);
        // When UniqueEntryName gives an empty name, the file is skipped without any report.
        if (name.isEmpty()) continue;
        if (!QFile::copy(file, JoinLibraryPath(folder, name))) {
            report(QStringLiteral("图片【%1】复制失败！").arg(fileName));
            continue;
        }
        // One successful copy is enough for true, even when other files failed.
        copied = true;
    }
    return copied;
}

}  // namespace morvak
