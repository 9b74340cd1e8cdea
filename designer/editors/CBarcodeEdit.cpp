/*
 * Implements the filtering content box of the 1-D wizard. FilterTyped checks each printable
 * character against the registry at the position after the current text. Key presses and
 * input-method commits both pass through it; SetBarcodeType rechecks the whole text when the type
 * changes.
 */
#include "designer/editors/CBarcodeEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "barcode/BarcodeRegistry.h"

namespace morvak {

CBarcodeEdit::CBarcodeEdit(QWidget* parent) : QLineEdit(parent) {}

void CBarcodeEdit::SetBarcodeType(bool checkDigit, const QString& symbology)
{
    checkDigit_ = checkDigit;
    symbology_ = symbology;
    // Text that is invalid for the new type is cleared entirely, not trimmed.
    if (!ValidateBarcodeText(checkDigit_, symbology_, text())) clear();
}

QString CBarcodeEdit::FilterTyped(const QString& typed) const
{
    QString passed;
    // The position starts at the text length whatever the caret or selection, so a selection about
    // to be replaced still counts.
    int32_t position = static_cast<int32_t>(text().size());
    for (const QChar c : typed) {
        if (c.unicode() < 32 || IsValidBarcodeChar(checkDigit_, symbology_, position, c.unicode())) {
            passed += c;
            // Control characters pass without taking a position; e.g. with text "12" and typed
            // "a\t3", 'a' is checked at 2, and if it is refused '\t' passes and '3' is also
            // checked at 2.
            if (c.unicode() >= 32) ++position;
        }
    }
    return passed;
}

void CBarcodeEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // A key is all or nothing: it goes through only when every character passes, otherwise it is
    // accepted and dropped. Keys without text, such as arrows or Backspace, always go through.
    if (typed.isEmpty() || FilterTyped(typed) == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CBarcodeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    // The commit is filtered character by character, keeping the preedit and replacement range, so
    // refused characters vanish while the rest enter.
    filtered.setCommitString(FilterTyped(commit), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

}  // namespace morvak
