/*
 * Builds the variable-picking dialog around one editable combo box filled with the offered
 * variable names, and takes the chosen name from the box's current text. OK with an empty text
 * shows a message and leaves the dialog open; any other text is copied to name before the base
 * accept closes it.
 */
#include "data/dialogs/CVarEditDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "data/FormatVariableStore.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

CVarEditDlg::CVarEditDlg(const FormatVariableStore& offered)
    : QDialog(QApplication::activeWindow()), variables(offered), names_(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("插入变量"));
    SetControlId(this, kDialogId);
    SetControlId(names_, kNameId);
    names_->setEditable(true);
    // NoInsert keeps a typed name out of the list, so the list only ever shows the offered names.
    names_->setInsertPolicy(QComboBox::NoInsert);
    names_->addItems(variables.Names());
    // No entry starts selected, so the box opens empty and pressing OK straight away gets the
    // empty-name message.
    names_->setCurrentIndex(-1);
    names_->setMinimumWidth(220);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CVarEditDlg::accept);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(names_, 1);
    layout->addWidget(ok);
}

void CVarEditDlg::accept()
{
    const QString text = names_->currentText();
    if (text.isEmpty()) return UserFeedback::Current().message(QStringLiteral("请输入或选择数据源！"), this);
    name = text;
    QDialog::accept();
}

}  // namespace morvak
