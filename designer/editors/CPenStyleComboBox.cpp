/*
 * Drop-down of line styles drawn as two short lines per item instead of text. Items come from
 * LineStyleNames, with each item's index as its data. DrawCurrent draws the closed field the same
 * way as a list item.
 */
#include "designer/editors/CPenStyleComboBox.h"

#include <QPainter>
#include <algorithm>

#include "designer/editors/PenStyleDelegate.h"
#include "platform/GdiPen.h"

namespace morvak {

CPenStyleComboBox::CPenStyleComboBox(QWidget* parent) : DrawnItemComboBox(parent)
{
    setItemDelegate(new PenStyleDelegate(this));
    setMinimumWidth(kItemWidth);
}

const QStringList& CPenStyleComboBox::LineStyleNames()
{
    static const QStringList names = {QStringLiteral("实线"), QStringLiteral("虚线"), QStringLiteral("点线"),
                                      QStringLiteral("点虚线"), QStringLiteral("双点虚线")};
    return names;
}

void CPenStyleComboBox::AddLineStyles()
{
    const QStringList& names = LineStyleNames();
    // Style number and item index match, so currentIndex can be read back as the style.
    for (int style = 0; style < names.size(); ++style) addItem(names.at(style), style);
}

void CPenStyleComboBox::SelectStyle(int style)
{
    if (count() == 0) return;
    // Out-of-range styles are clamped; for example, 7 with five items selects 4 and -1 selects 0.
    setCurrentIndex(std::clamp(style, 0, count() - 1));
}

void CPenStyleComboBox::DrawItem(QPainter& painter, const QRect& rect, int lineStyle, bool selected,
                                 const QColor& background)
{
    painter.save();
    painter.fillRect(rect, selected ? SelectionColor() : background);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(MakeGdiPen(Qt::black, 1, lineStyle));
    // Rows are pixel-centred (+0.5) so that each 1-px line fills exactly one row.
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    // For a rect with top 0 and height 16, y is 8, so the lines fill rows 8 and 9 at 8.5 and 9.5.
    const int y = (top + bottom) / 2;
    const qreal left = rect.left() + 2;
    // left + width is one past the right edge; with left 0 and width 120 the lines run from 2 to
    // 118.
    const qreal right = rect.left() + rect.width() - 2;
    for (int row : {y, y + 1}) painter.drawLine(QPointF(left, row + 0.5), QPointF(right, row + 0.5));
    painter.restore();
}

void CPenStyleComboBox::DrawCurrent(QPainter& painter, const QRect& field, int data, bool selected,
                                    const QColor& background)
{
    DrawItem(painter, field, data, selected, background);
}

}  // namespace morvak
