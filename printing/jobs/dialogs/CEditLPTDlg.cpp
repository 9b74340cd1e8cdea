/*
 * Dialog that edits an LPT section's retry time and note from the stored LptTarget. accept writes
 * Type, TimeInterval and Note through Store.
 */
#include "printing/jobs/dialogs/CEditLPTDlg.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

#include "ui/ControlId.h"

namespace morvak {

CEditLPTDlg::CEditLPTDlg(const QString& section, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(section, kDialogId, QStringLiteral("配置 %1 属性").arg(section), parent, settings)
{
    const LptTarget target = settings_.ReadLpt(section);
    retry_ = WithControlId(new QLineEdit(QString::number(target.timeInterval), this), kRetryId);
    // The validator has no range, so any integer text is accepted. Its parent is retry_, which
    // owns it.
    retry_->setValidator(new QIntValidator(retry_));
    Form()->addRow(QStringLiteral("传输重试(T):"), retry_);
    note_ = AddNoteRow(QStringLiteral("备注(N):"), target.note);
    AddButtons();
}

void CEditLPTDlg::accept()
{
    const int retry = retry_->text().trimmed().toInt();  // 0 when the box holds no number
    Store({{"Type", QString::fromLatin1(PrintTargetKind::Lpt)},
           {"TimeInterval", QString::number(retry)},
           {"Note", note_->text()}});
}

}  // namespace morvak
