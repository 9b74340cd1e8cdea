/*
 * Modal chooser over a list the caller supplies; the index is kept for ChosenIndex only when OK
 * succeeds.
 */
#include "printing/jobs/dialogs/CNewPortWizard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

CNewPortWizard::CNewPortWizard(const QStringList& choices, QWidget* parent)
    : QDialog(parent), list_(WithControlId(new QComboBox(this), kListId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("请选择端口类型"));
    list_->addItems(choices);
    // No entry is current at first, so the check in accept forces a real choice.
    list_->setCurrentIndex(-1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(MakeOkCancelButtons(this));
}

void CNewPortWizard::accept()
{
    if (list_->currentIndex() < 0) {
        UserFeedback::Current().message(QStringLiteral("请选择端口类型！"), this);
        return;
    }
    // After Cancel, chosen_ stays -1.
    chosen_ = list_->currentIndex();
    QDialog::accept();
}

}  // namespace morvak
