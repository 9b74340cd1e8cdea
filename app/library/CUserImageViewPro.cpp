#include "app/library/CUserImageViewPro.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/library/PaneIconList.h"
#include "foundation/AppFolders.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CUserImageViewPro::CUserImageViewPro(QWidget* parent) : CUserImageView(parent)
{
    FillPictures();
}

void CUserImageViewPro::AddPictures()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilter(QStringLiteral("图片(*.bmp *.jpg *.jpeg *.png *.gif)"));
    if (dialog.exec() != QDialog::Accepted) return;
    AddPictureFiles(dialog.selectedFiles());
}

void CUserImageViewPro::AddPictureFiles(const QStringList& files)
{
    const QString folder = PictureFolder();
    if (!EnsureFolder(folder)) {
        UserFeedback::Current().message(QStringLiteral("复制失败：无法创建目录"), this);
        return;
    }
    bool copied = false;
    for (const QString& file : files) {
        const QString fileName = QFileInfo(file).fileName();
        const QString name = UniqueEntryName(folder, fileName);
        if (name.isEmpty()) continue;
        if (!QFile::copy(file, JoinLibraryPath(folder, name))) {
            UserFeedback::Current().message(QStringLiteral("图片【%1】复制失败！").arg(fileName), this);
            continue;
        }
        copied = true;
    }
    if (copied) FillPictures();
}

void CUserImageViewPro::DeleteSelectedPicture()
{
    const QString path = PicturePath(List()->currentRow());
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    const QString question = QStringLiteral("您确定要删除我的图标 %1 吗？").arg(QFileInfo(path).fileName());
    if (!UserFeedback::Current().ask(question, this)) return;
    if (!QFile::remove(path)) {
        UserFeedback::Current().message(QStringLiteral("删除失败！"), this);
        return;
    }
    FillPictures();
}

}  // namespace morvak
