/*
 * Builds the category editor form and checks its input at OK. Both constructors share Build, which
 * fills the two edits from parentFolder_ and path_ when those are set. ChooseParent replaces
 * parentFolder_ from the local picker, which leaves out exclusionPath_ with everything below it,
 * so a category cannot be put below itself. accept checks the parent, then the name, then the
 * joined path, and writes path_ only when all three pass, so Path() keeps the original path after
 * Cancel or a refused OK.
 */
#include "ui/CClassEditorLocalDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/CClassTreeLocalDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CategoryNameForm.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CClassEditorLocalDlg::CClassEditorLocalDlg(const QString& rootFolder, QWidget* parent)
    : QDialog(parent), rootFolder_(rootFolder)
{
    Build(QStringLiteral("新建类别"));
}

CClassEditorLocalDlg::CClassEditorLocalDlg(const QString& rootFolder, const QString& categoryPath, QWidget* parent)
    : QDialog(parent),
      rootFolder_(rootFolder),
      exclusionPath_(categoryPath),
      parentFolder_(ParentPath(categoryPath)),
      path_(categoryPath)
{
    Build(QStringLiteral("编辑类别"));
}

void CClassEditorLocalDlg::Build(const QString& title)
{
    setWindowTitle(title);
    parentEdit_ = WithControlId(new QLineEdit(this), 14021);
    chooseButton_ = MakeCommandButton(QStringLiteral("选择"), 14029, this);
    nameEdit_ = WithControlId(new CFileNameEdit(this), 13227);
    if (!parentFolder_.isEmpty()) parentEdit_->setText(CategoryDisplayText(parentFolder_, rootFolder_));
    if (!path_.isEmpty()) nameEdit_->setText(LastPathComponent(path_));
    connect(chooseButton_, &QPushButton::clicked, this, &CClassEditorLocalDlg::ChooseParent);

    BuildCategoryNameForm(this, QStringLiteral("类别属性"), QStringLiteral("定义类别名称和上级。"),
                          QStringLiteral("上级："), parentEdit_, chooseButton_, nameEdit_);
}

void CClassEditorLocalDlg::ChooseParent()
{
    CClassTreeLocalDlg picker(rootFolder_, exclusionPath_, this);
    // Cancel in the picker leaves the earlier parent folder and its text unchanged.
    if (picker.exec() != QDialog::Accepted) return;
    parentFolder_ = picker.ChosenFolder();
    parentEdit_->setText(picker.ChosenText());
}

void CClassEditorLocalDlg::accept()
{
    // The new form has no parent until one is chosen; the change form starts with one.
    if (parentFolder_.isEmpty()) {
        UserFeedback::Current().balloon(parentEdit_, QStringLiteral("请选择上级！"));
        return;
    }
    const QString name = nameEdit_->text();
    if (name.isEmpty()) {
        UserFeedback::Current().balloon(nameEdit_, QStringLiteral("名称不能为空！"));
        return;
    }
    const QString result = JoinLibraryPath(parentFolder_, name);
    // The joined path must stay at or below the root folder. A name that fails either check gets
    // the same refused-character tip, because the edit filters only typed characters and not
    // pasted ones.
    if (!IsValidLibraryName(name) || !IsPathAtOrBelow(result, rootFolder_, false)) {
        UserFeedback::Current().balloon(nameEdit_, CFileNameEdit::RefusedCharacterTip());
        return;
    }
    path_ = result;
    QDialog::accept();
}

}  // namespace morvak
