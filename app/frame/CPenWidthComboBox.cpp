#include "app/frame/CPenWidthComboBox.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "app/frame/PenWidthDelegate.h"

namespace morvak {

CPenWidthComboBox::CPenWidthComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new PenWidthDelegate(this));
}

void CPenWidthComboBox::DrawItem(QPainter& painter, const QRect& rect, int width, bool selected,
                                 const QColor& background)
{
    painter.fillRect(rect, selected ? SelectionColor() : background);
    const int top = (rect.top() + rect.top() + rect.height()) / 2 - width / 2;
    painter.fillRect(QRect(rect.left() + 2, top, rect.width() - 4, width), Qt::black);
}

void CPenWidthComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, field, currentData().toInt(), hasFocus(), palette().color(QPalette::Base));
}

}  // namespace morvak
