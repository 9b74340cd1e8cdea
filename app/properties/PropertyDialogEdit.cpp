/*
 * Builds the line-and-button cell editor: a frameless line fills the row, and the fixed-width
 * button at its right passes the line's text to the chooser.
 */
#include "app/properties/PropertyDialogEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace morvak {

PropertyDialogEdit::PropertyDialogEdit(bool typed, Chooser chooser, QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this)), button_(new QToolButton(this)), chooser_(std::move(chooser))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    line_->setFrame(false);
    // An untyped editor, such as a font's, can get its text only from the chooser.
    line_->setReadOnly(!typed);
    button_->setText(QStringLiteral("..."));
    button_->setFixedWidth(kButtonWidth);
    layout->addWidget(line_, 1);
    layout->addWidget(button_);
    // Focus given to the editor goes to the line, so typed keys reach it.
    setFocusProxy(line_);
    connect(button_, &QToolButton::clicked, this, [this] { OnClickButton(); });
}

QString PropertyDialogEdit::Text() const
{
    return line_->text();
}

void PropertyDialogEdit::SetText(const QString& text)
{
    line_->setText(text);
}

bool PropertyDialogEdit::OnClickButton()
{
    QString text = line_->text();
    // The chooser edits a copy, so a missing or cancelled chooser leaves the line as it was and
    // emits nothing.
    if (!chooser_ || !chooser_(text)) return false;
    line_->setText(text);
    emit chosen();
    return true;
}

}  // namespace morvak
