/*
 * Paints the extras of toolbar buttons with plain QPainter calls: a translucent fill with a
 * one-pixel outline for a highlighted button, small black triangles for the drop-down and side
 * arrows, and one page of a two-page picture. No state is kept between calls, and each function
 * sets the pen and brush it needs itself.
 */
#include "app/frame/ToolbarButtonDrawing.h"

#include <QMenu>
#include <QPolygon>
#include <QToolButton>

#include "ui/CTIFBitmap.h"

namespace morvak {

bool IsMenuButtonHighlighted(const QToolButton& button)
{
    return button.underMouse() || button.isDown() || button.isChecked() || (button.menu() && button.menu()->isVisible());
}

QPen ButtonHighlightPen()
{
    QPen pen(QColor::fromRgba(0xFF0A246A));
    pen.setWidth(1);
    return pen;
}

void DrawButtonHighlight(QPainter& painter, const QRect& button)
{
    painter.fillRect(button, QColor::fromRgba(0x500A246A));
    painter.setPen(ButtonHighlightPen());
    painter.setBrush(Qt::NoBrush);
    // The right and bottom are pulled in by one because a 1-pixel pen on a w×h rectangle covers
    // w+1 by h+1 pixels; a 16×16 button is outlined from (x, y) to (x+15, y+15).
    painter.drawRect(button.x(), button.y(), button.width() - 1, button.height() - 1);
}

namespace {

void FillTriangle(QPainter& painter, QPoint a, QPoint b, QPoint c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({a, b, c}));
}

}  // namespace

void DrawDropDownArrow(QPainter& painter, int left, int top)
{
    FillTriangle(painter, {left, top}, {left + 5, top}, {left + 2, top + 3});
}

void DrawSideArrow(QPainter& painter, int left, int top)
{
    FillTriangle(painter, {left, top}, {left + 3, top + 3}, {left, top + 6});
}

bool DrawPicturePage(QPainter& painter, CTIFBitmap& picture, int page, QPoint at)
{
    // SelectFrame must succeed before Frame() is read; a missing page leaves the painter
    // untouched.
    if (!picture.SelectFrame(page)) return false;
    const QImage& frame = picture.Frame();
    painter.drawImage(at, frame);
    return true;
}

}  // namespace morvak
