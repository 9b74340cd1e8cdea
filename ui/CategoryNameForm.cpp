/*
 * Lays the shared folder-and-name form into a dialog from widgets the caller made. The caller
 * keeps the pointers, so it can still read and wire those widgets after the call.
 */
#include "ui/CategoryNameForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/CFileNameEdit.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/HeaderBand.h"

namespace morvak {

void BuildCategoryNameForm(QDialog* dialog, const QString& title, const QString& subtitle, const QString& folderCaption,
                           QLineEdit* folderEdit, QPushButton* chooseButton, CFileNameEdit* nameEdit)
{
    // The folder edit only displays a path; typing into it is blocked.
    folderEdit->setReadOnly(true);
    auto* fields = new QWidget(dialog);
    auto* grid = new QGridLayout(fields);
    grid->addWidget(new QLabel(folderCaption, fields), 0, 0);
    grid->addWidget(folderEdit, 0, 1);
    grid->addWidget(chooseButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("名称："), fields), 1, 0);
    // The name edit spans columns 1 and 2, so it lines up under both the folder edit and the
    // button.
    grid->addWidget(nameEdit, 1, 1, 1, 2);
    QVBoxLayout* body = HeaderBand::AddTo(dialog, title, subtitle);
    body->addWidget(GroupBoxOf(QStringLiteral("属性(P)"), fields, dialog));
    body->addWidget(MakeOkCancelButtons(dialog));
    // The width is fixed at 380, and the height is what the layout asks for.
    dialog->resize(380, dialog->sizeHint().height());
}

}  // namespace morvak
