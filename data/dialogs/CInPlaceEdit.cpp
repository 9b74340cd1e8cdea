/*
 * Filters typed and input-method text against the column's valid set. A refused key is swallowed
 * with a beep and charRefused, while a refused composition keeps its preedit text and drops only
 * its commit.
 */
#include "data/dialogs/CInPlaceEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace morvak {

namespace {

// A key that types printable text, as opposed to shortcuts and control keys.
bool TypesText(const QKeyEvent& event)
{
    // Keys with no text, Ctrl or Meta shortcuts and non-printable characters such as Backspace do
    // not count as typing, so they always reach QLineEdit.
    if (event.text().isEmpty()) return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    for (const QChar c : event.text())
        if (!c.isPrint()) return false;
    return true;
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(const QString& validChars, QWidget* parent) : QLineEdit(parent), validChars_(validChars)
{
    setFrame(false);
}

bool CInPlaceEdit::Accepts(const QString& text) const
{
    // An empty set accepts everything, and an empty text passes any set because the loop never
    // runs.
    if (validChars_.isEmpty()) return true;
    for (const QChar c : text)
        if (!validChars_.contains(c)) return false;
    return true;
}

void CInPlaceEdit::Refuse()
{
    QApplication::beep();
    emit charRefused();
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (TypesText(*event) && !Accepts(event->text())) {
        Refuse();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CInPlaceEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (Accepts(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    Refuse();
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
}

}  // namespace morvak
