/*
 * Subclass that carries out the picture pane's commands: adding copies chosen files into the
 * picture folder, and deleting removes the current row's file after the user agrees. Each change
 * that succeeds refills the list from the folder.
 */
#include "app/library/CUserImageViewPro.h"

#include <QFile>
#include <QFileInfo>

#include "app/library/PaneIconList.h"
#include "ui/PictureFolder.h"
#include "ui/UserFeedback.h"

namespace morvak {

CUserImageViewPro::CUserImageViewPro(QWidget* parent) : CUserImageView(parent)
{
    // Filled here, as the base constructor leaves the list empty.
    FillPictures();
}

void CUserImageViewPro::AddPictures()
{
    const QStringList files = ChoosePictureFiles(this);
    if (!files.isEmpty()) AddPictureFiles(files);
}

void CUserImageViewPro::AddPictureFiles(const QStringList& files)
{
    const auto report = [this](const QString& text) { UserFeedback::Current().message(text, this); };
    // Problems found while copying reach the user through report; the list is rebuilt only when
    // the call returns true.
    if (AddPicturesToFolder(PictureFolder(), files, report)) FillPictures();
}

void CUserImageViewPro::DeleteSelectedPicture()
{
    const QString path = PicturePath(List()->currentRow());
    // With no row, or a file already gone from disk, the method ends quietly without asking.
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
