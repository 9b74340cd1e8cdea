/*
 * Paints the closed combo box as the style's frame and arrow, then hands the edit-field rectangle
 * and the current item's data to DrawCurrent.
 */
#include "designer/editors/DrawnItemComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace morvak {

void DrawnItemComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text and icon are cleared so that the style draws neither beneath the drawing.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current item, only the empty frame is drawn.
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawCurrent(painter, field, currentData().toInt(), hasFocus(), palette().color(QPalette::Base));
}

}  // namespace morvak
