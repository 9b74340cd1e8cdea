/*
 * Makes dialog buttons with their captions and control ids, so that dialogs and tests can find
 * them through FindControl.
 */
#include "ui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/ControlId.h"

namespace morvak {

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setText(QStringLiteral("确定"));
    cancel->setText(QStringLiteral("取消"));
    SetControlId(ok, 1);
    SetControlId(cancel, 2);
    // OK goes through the dialog's accept(), so an override such as CQDKSetup::accept decides
    // whether OK closes the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* MakeCommandButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    // Otherwise a push button in a dialog becomes the default while it has focus, and Return would
    // press it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace morvak
