/*
 * Builds the narrow size box that accepts only digit strings, empty included, and sends command
 * 32851 when a listed size is activated or ComboEditCommit reports an edited text.
 */
#include "app/frame/CMFCToolBarFontSizeComboBoxEx.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/frame/ComboEditCommit.h"

namespace morvak {

CMFCToolBarFontSizeComboBoxEx::CMFCToolBarFontSizeComboBoxEx(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setFixedWidth(kWidth);
    // NoInsert keeps typed sizes out of the list; they only travel as the command.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    commit_ = new ComboEditCommit(this, [this](const QString&) { emit commandSent(kCommand); });
    connect(this, &QComboBox::activated, this, [this] {
        commit_->Take();
        emit commandSent(kCommand);
    });
}

const QString& CMFCToolBarFontSizeComboBoxEx::EditText() const
{
    return commit_->EditText();
}

}  // namespace morvak
