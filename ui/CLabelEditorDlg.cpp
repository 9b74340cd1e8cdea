/*
 * Builds the save-label form and checks the category and name at OK. Both constructors share
 * Build. The label-path form starts with the file's folder and its name without the last
 * extension, and the new form starts with both empty. ChooseCategory takes a folder from the local
 * picker with nothing excluded. accept checks the category, then the name, then the joined .vrl
 * path, writing name_ and resultPath_ as it goes.
 */
#include "ui/CLabelEditorDlg.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/AppFolders.h"
#include "ui/CClassTreeLocalDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CategoryNameForm.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CLabelEditorDlg::CLabelEditorDlg(const QString& rootFolder, QWidget* parent) : QDialog(parent), rootFolder_(rootFolder)
{
    Build();
}

CLabelEditorDlg::CLabelEditorDlg(const QString& rootFolder, const QString& labelPath, QWidget* parent)
    : QDialog(parent),
      rootFolder_(rootFolder),
      categoryFolder_(ParentPath(labelPath)),
      name_(QFileInfo(labelPath).completeBaseName()),
      resultPath_(labelPath)
{
    Build();
}

void CLabelEditorDlg::Build()
{
    setWindowTitle(QStringLiteral("保存标签"));
    categoryEdit_ = WithControlId(new QLineEdit(this), 14021);
    chooseButton_ = MakeCommandButton(QStringLiteral("选择"), 14029, this);
    nameEdit_ = WithControlId(new CFileNameEdit(this), 15000);
    if (!name_.isEmpty()) nameEdit_->setText(name_);
    if (!categoryFolder_.isEmpty()) categoryEdit_->setText(CategoryDisplayText(categoryFolder_, rootFolder_));
    connect(chooseButton_, &QPushButton::clicked, this, &CLabelEditorDlg::ChooseCategory);

    BuildCategoryNameForm(this, QStringLiteral("标签属性"), QStringLiteral("设置标签类别和名称。"),
                          QStringLiteral("类别："), categoryEdit_, chooseButton_, nameEdit_);
}

void CLabelEditorDlg::ChooseCategory()
{
    CClassTreeLocalDlg picker(rootFolder_, QString(), this);
    if (picker.exec() != QDialog::Accepted) return;
    categoryFolder_ = picker.ChosenFolder();
    categoryEdit_->setText(picker.ChosenText());
}

QString CLabelEditorDlg::CategoryRefusal() const
{
    // The root check comes first, so a folder outside the library is asked to be chosen again
    // before the disk is looked at.
    if (!IsPathAtOrBelow(categoryFolder_, rootFolder_)) return QStringLiteral("请选择类别！");
    if (!IsDirectory(categoryFolder_)) return QStringLiteral("类别不存在！");
    return QString();
}

void CLabelEditorDlg::accept()
{
    const QString refusal = CategoryRefusal();
    if (!refusal.isEmpty()) {
        UserFeedback::Current().balloon(categoryEdit_, refusal);
        return;
    }
    const QString name = nameEdit_->text();
    if (name.isEmpty()) {
        UserFeedback::Current().balloon(nameEdit_, QStringLiteral("请输入名称！"));
        return;
    }
    if (!IsValidLibraryName(name)) {
        UserFeedback::Current().balloon(nameEdit_, CFileNameEdit::RefusedCharacterTip());
        return;
    }
    // name_ is written before the duplicate check, so after a refusal for a duplicate name Name()
    // already holds the refused name while ResultPath() keeps its earlier value.
    name_ = name;
    // The ".vrl" extension is added here, so the name edit holds only the bare name.
    const QString path = JoinLibraryPath(categoryFolder_, name_ + QStringLiteral(".vrl"));
    if (LibraryEntryExists(path)) {
        // A duplicate is reported in a message box rather than a balloon, and the dialog stays
        // open.
        UserFeedback::Current().message(QStringLiteral("名称重复！"), this);
        return;
    }
    resultPath_ = path;
    QDialog::accept();
}

}  // namespace morvak
