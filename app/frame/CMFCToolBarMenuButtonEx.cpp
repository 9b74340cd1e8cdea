/*
 * Paints a split toolbar button by hand when it has a picture, and falls back to QToolButton on
 * every path when it has none. The button is the picture in the space left after a 12-pixel arrow
 * strip, plus the arrow and, on a highlight, the style's highlight and a divider. The strip's side
 * follows the parent toolbar's orientation, which both sizeHint and paintEvent read through
 * Vertical().
 */
#include "app/frame/CMFCToolBarMenuButtonEx.h"

#include <QMenu>
#include <QPainter>
#include <QToolBar>

#include "app/frame/ToolbarButtonDrawing.h"
#include "ui/CTIFBitmap.h"

namespace morvak {

namespace {

constexpr int kMenuArrowSpace = 12;

}  // namespace

CMFCToolBarMenuButtonEx::CMFCToolBarMenuButtonEx(int32_t command, const QString& text, CTIFBitmap* image,
                                                 QMenu* menu, QWidget* parent)
    : QToolButton(parent), command_(command), image_(image)
{
    setText(text);
    setToolTip(text);
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::clicked, this, [this] { emit commandSent(command_); });
}

bool CMFCToolBarMenuButtonEx::Vertical() const
{
    const auto* bar = qobject_cast<const QToolBar*>(parentWidget());
    return bar && bar->orientation() == Qt::Vertical;
}

QSize CMFCToolBarMenuButtonEx::sizeHint() const
{
    if (!image_) return QToolButton::sizeHint();
    // A 3-pixel border goes on each side of the picture. For example, a 16×16 page gives 22×22,
    // which becomes 34×22 on a horizontal bar or 22×34 on a vertical one.
    const QSize picture = image_->Frame().size() + QSize(6, 6);
    return Vertical() ? picture + QSize(0, kMenuArrowSpace) : picture + QSize(kMenuArrowSpace, 0);
}

void CMFCToolBarMenuButtonEx::Draw(QPainter& painter, const QRect& button, CTIFBitmap& image, bool vertical,
                                   bool highlighted, bool disabled)
{
    // Without a first page nothing is drawn, not even the arrow.
    if (!image.SelectFrame(0)) return;
    const int left = button.left();
    const int top = button.top();
    const int right = left + button.width();
    const int bottom = top + button.height();
    const int width = image.Frame().width();
    const int height = image.Frame().height();
    // The picture is centred in the button minus the arrow strip. A 34×22 horizontal button and a
    // 16×16 page give x = (34−16−12)/2 = 3 and y = (22−16)/2 = 3.
    const QPoint at = vertical ? QPoint(left + (button.width() - width) / 2,
                                        top + (button.height() - height - kMenuArrowSpace) / 2)
                               : QPoint(left + (button.width() - width - kMenuArrowSpace) / 2,
                                        top + (button.height() - height) / 2);
    if (vertical)
        DrawSideArrow(painter, left + (button.width() - 3) / 2, bottom - 9);
    else
        DrawDropDownArrow(painter, right - 9, top + (button.height() - 3) / 2);

    if (disabled) {
        DrawPicturePage(painter, image, 1, at);
        return;
    }
    if (highlighted) {
        DrawButtonHighlight(painter, button);
        // The divider lies on the strip's inner edge, 12 pixels from the right or bottom edge.
        if (vertical)
            painter.drawLine(left, bottom - kMenuArrowSpace, right - 1, bottom - kMenuArrowSpace);
        else
            painter.drawLine(right - kMenuArrowSpace, top, right - kMenuArrowSpace, bottom - 1);
    }
    DrawPicturePage(painter, image, 0, at);
}

void CMFCToolBarMenuButtonEx::paintEvent(QPaintEvent* event)
{
    if (!image_) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool highlighted = IsMenuButtonHighlighted(*this);
    Draw(painter, rect(), *image_, Vertical(), highlighted, !isEnabled());
}

}  // namespace morvak
