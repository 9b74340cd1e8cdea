/*
 * Shows the public text in a read-only, non-wrapping edit that fills the window without margins.
 * exec copies text into the edit just before the modal loop, so text must be set before exec, and
 * later changes to it are not shown.
 */
#include "data/dialogs/CDataSourceFormat.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/ControlId.h"

namespace morvak {

CDataSourceFormat::CDataSourceFormat(QWidget* parent)
    : QDialog(parent), edit_(WithControlId(new QPlainTextEdit(this), kTextId))
{
    setWindowTitle(QStringLiteral("数据源格式"));
    SetControlId(this, kDialogId);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    resize(420, 360);
}

int CDataSourceFormat::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDataSourceFormat::OnInitDialog()
{
    edit_->setPlainText(text);
}

}  // namespace morvak
