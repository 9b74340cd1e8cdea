/*
 * Filters typed characters through the refuses_ predicate at the two places typing enters the
 * edit. A key press holding a refused character is dropped whole, while an input-method commit is
 * rebuilt without the refused characters. Both paths show the tip balloon.
 */
#include "ui/CharFilterEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "ui/UserFeedback.h"

namespace morvak {

CharFilterEdit::CharFilterEdit(Refuses refuses, QString tip, QWidget* parent)
    : QLineEdit(parent), refuses_(refuses), tip_(std::move(tip))
{
}

bool CharFilterEdit::HasRefusedCharacter(const QString& text) const
{
    for (const QChar ch : text)
        if (refuses_(ch)) return true;
    return false;
}

void CharFilterEdit::keyPressEvent(QKeyEvent* event)
{
    if (HasRefusedCharacter(event->text())) {
        // Accepting the event without passing it on keeps the character out of the edit and stops
        // it from reaching the parent.
        event->accept();
        UserFeedback::Current().balloon(this, tip_);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CharFilterEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QString committed = event->commitString();
    if (!HasRefusedCharacter(committed)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    committed.removeIf(refuses_);
    // The preedit text and its attributes pass through unchanged; only the committed text is
    // filtered.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    UserFeedback::Current().balloon(this, tip_);
}

}  // namespace morvak
