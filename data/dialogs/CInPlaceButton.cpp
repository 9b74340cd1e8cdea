/*
 * Starts hidden with a "..." caption and remembers which cell it serves; losing focus is reported
 * after the base class handles it.
 */
#include "data/dialogs/CInPlaceButton.h"

namespace morvak {

CInPlaceButton::CInPlaceButton(QWidget* parent) : QToolButton(parent)
{
    setText(QStringLiteral("..."));
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void CInPlaceButton::SetCell(int row, int column)
{
    row_ = row;
    column_ = column;
}

void CInPlaceButton::focusOutEvent(QFocusEvent* event)
{
    QToolButton::focusOutEvent(event);
    emit focusLost();
}

}  // namespace morvak
