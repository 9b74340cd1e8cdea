/*
 * Paints a push button by hand instead of using the style: a framed rectangle plus a centred
 * caption.
 */
#include "data/dialogs/CDrawButton.h"

#include <QPainter>

namespace morvak {

CDrawButton::CDrawButton(const QString& caption, const QColor& fill, const QColor& text, QWidget* parent)
    : QPushButton(caption, parent), fill_(fill), text_(text)
{
}

void CDrawButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // The rectangle shrinks by one pixel on the right and bottom so the 1-pixel frame is drawn
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(text_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace morvak
