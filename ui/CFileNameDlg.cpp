/*
 * Runs the name prompt and checks the text before closing. The edit starts with the given name
 * selected, so typing replaces it. The names set with SetTakenNames are compared with the chosen
 * case sensitivity; an empty list makes no name taken.
 */
#include "ui/CFileNameDlg.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/CFileNameEdit.h"
#include "ui/UserFeedback.h"
#include "ui/ControlId.h"
#include "ui/LabelLibrary.h"

namespace morvak {

CFileNameDlg::CFileNameDlg(const QString& name, QWidget* parent)
    : QDialog(parent), name_(name), edit_(new CFileNameEdit(this)), ok_(new QPushButton(QStringLiteral("确定"), this))
{
    setWindowTitle(QStringLiteral("请输入名称"));
    SetControlId(edit_, 15063);
    edit_->setText(name);
    edit_->selectAll();
    SetControlId(ok_, 1);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CFileNameDlg::accept);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(edit_, 1);
    layout->addWidget(ok_);
    resize(300, sizeHint().height());
}

void CFileNameDlg::SetTakenNames(const QStringList& names, Qt::CaseSensitivity sensitivity)
{
    taken_ = names;
    sensitivity_ = sensitivity;
}

bool CFileNameDlg::IsTaken(const QString& name) const
{
    // With Qt::CaseInsensitive, "Label" counts as taken when the list holds "label".
    return taken_.contains(name, sensitivity_);
}

void CFileNameDlg::accept()
{
    const QString text = edit_->text();
    if (text.isEmpty()) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("名称不能为空！"));
        return;
    }
    // This repeats the edit's character rule for pasted text, which the edit does not filter.
    if (!IsValidLibraryName(text)) {
        UserFeedback::Current().balloon(edit_, CFileNameEdit::RefusedCharacterTip());
        return;
    }
    // name_ is set before the taken-name check, so after a refusal Name() already returns the
    // refused text.
    name_ = text;
    if (IsTaken(name_)) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("名称已存在！"));
        return;
    }
    QDialog::accept();
}

}  // namespace morvak
