/*
 * Paints the pen-width items. List rows are painted through the installed delegate, and the closed
 * box's field is painted by the same DrawItem, with the item's data as the bar height.
 */
#include "app/frame/CPenWidthComboBox.h"

#include <QPainter>

#include "app/frame/PenWidthDelegate.h"

namespace morvak {

CPenWidthComboBox::CPenWidthComboBox(QWidget* parent) : DrawnItemComboBox(parent)
{
    setItemDelegate(new PenWidthDelegate(this));
}

void CPenWidthComboBox::DrawItem(QPainter& painter, const QRect& rect, int width, bool selected,
                                 const QColor& background)
{
    painter.fillRect(rect, selected ? SelectionColor() : background);
    // Worked example: for rect top 0, height 16 and width 3, the middle row is (0 + 0 + 16) / 2 =
    // 8, so the bar covers rows 7 to 9.
    const int top = (rect.top() + rect.top() + rect.height()) / 2 - width / 2;
    painter.fillRect(QRect(rect.left() + 2, top, rect.width() - 4, width), Qt::black);
}

void CPenWidthComboBox::DrawCurrent(QPainter& painter, const QRect& field, int data, bool selected,
                                    const QColor& background)
{
    DrawItem(painter, field, data, selected, background);
}

}  // namespace morvak
