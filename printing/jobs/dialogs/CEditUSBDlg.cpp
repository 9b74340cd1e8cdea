/*
 * Dialog that shows a USB section's device path read-only and lets the user edit its note. accept
 * gives Store only Type and Note.
 */
#include "printing/jobs/dialogs/CEditUSBDlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/ControlId.h"

namespace morvak {

CEditUSBDlg::CEditUSBDlg(const QString& section, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(section, kDialogId, QStringLiteral("配置 %1 属性").arg(section), parent, settings)
{
    const UsbTarget target = settings_.ReadUsb(section);
    auto* path = WithControlId(new QPlainTextEdit(target.path, this), kPathId);
    // The path is read-only because accept never saves it; the dialog only displays it.
    path->setReadOnly(true);
    path->setFixedHeight(60);
    Form()->addRow(QStringLiteral("端口(T):"), path);
    note_ = AddNoteRow(QStringLiteral("备注(N):"), target.note);
    AddButtons();
}

void CEditUSBDlg::accept()
{
    Store({{"Type", QString::fromLatin1(PrintTargetKind::Usb)}, {"Note", note_->text()}});
}

}  // namespace morvak
