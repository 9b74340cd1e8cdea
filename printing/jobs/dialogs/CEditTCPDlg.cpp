/*
 * Dialog that edits a network target's address, port and note from the stored NetworkTarget.
 * accept writes them together with the Type through Store.
 */
#include "printing/jobs/dialogs/CEditTCPDlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "ui/ControlId.h"
#include "ui/IpAddressEdit.h"

namespace morvak {

CEditTCPDlg::CEditTCPDlg(const QString& section, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(section, kDialogId, QStringLiteral("配置 TCP/IP 端口"), parent, settings),
      address_(WithControlId(new IpAddressEdit(this), kAddressId)),
      port_(WithControlId(new QSpinBox(this), kPortId))
{
    const NetworkTarget target = settings_.ReadNetwork(section);
    address_->SetAddress(target.address);
    // The port range is 1..65535, so the saved Port is always within it.
    port_->setRange(1, 65535);
    port_->setValue(target.port);  // a stored port outside the range shows clamped
    Form()->addRow(QStringLiteral("IP地址："), address_);
    Form()->addRow(QStringLiteral("端口号："), port_);
    note_ = AddNoteRow(QStringLiteral("备注："), target.note);
    AddButtons();
}

void CEditTCPDlg::accept()
{
    // A blank address is saved as an empty string instead of whatever Address returns for the
    // edit.
    Store({{"Type", QString::fromLatin1(PrintTargetKind::Network)},
           {"Address", address_->IsBlank() ? QString() : address_->Address()},
           {"Note", note_->text()},
           {"Port", QString::number(port_->value())}});
}

}  // namespace morvak
