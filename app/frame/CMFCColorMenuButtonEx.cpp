/*
 * Implements the picture-drawn colour button. With a picture, sizeHint and paintEvent use the
 * static Draw; without one, both fall back to FrameColorButton. Draw takes the rectangle, picture
 * and colour as arguments, so it reads no button state beyond them. A click and a colour change
 * from the menu both emit commandSent with the button's command.
 */
#include "app/frame/CMFCColorMenuButtonEx.h"

#include <QMenu>
#include <QPainter>

#include "app/frame/ToolbarButtonDrawing.h"
#include "platform/ColorRef.h"
#include "ui/CTIFBitmap.h"

namespace morvak {

namespace {

constexpr int kColorArrowSpace = 12;  // right of the picture for the arrow, below it for the colour bar

}  // namespace

CMFCColorMenuButtonEx::CMFCColorMenuButtonEx(int32_t command, CTIFBitmap* image, std::span<const int32_t> palette,
                                             QWidget* parent)
    : FrameColorButton(palette, parent), command_(command), image_(image)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    // A minimum width of zero lets the picture-based sizeHint set the width instead of the
    // swatch's width.
    if (image_) setMinimumWidth(0);  // the picture's size, not the swatch's
    connect(this, &QToolButton::clicked, this, [this] { emit commandSent(command_); });
    connect(this, &ColorButton::colorChanged, this, [this] { emit commandSent(command_); });
}

QSize CMFCColorMenuButtonEx::sizeHint() const
{
    if (!image_) return FrameColorButton::sizeHint();
    // Example: a 16 × 16 picture gives 16 + 12 + 8 = 36 wide and 16 + 12 + 6 = 34 high.
    return {image_->Frame().width() + kColorArrowSpace + 8, image_->Frame().height() + kColorArrowSpace + 6};
}

void CMFCColorMenuButtonEx::Draw(QPainter& painter, const QRect& button, CTIFBitmap& image, int32_t colorRef,
                                 bool highlighted, bool disabled)
{
    // If page 0 cannot be selected, nothing is drawn, not even the arrow or the colour bar.
    if (!image.SelectFrame(0)) return;
    const int left = button.left();
    const int top = button.top();
    const int right = left + button.width();
    const int bottom = top + button.height();
    // The picture is centred in the area left after reserving 12 pixels at the right and 12 at the
    // bottom.
    const QPoint at(left + (button.width() - image.Frame().width() - kColorArrowSpace) / 2,
                    top + (button.height() - image.Frame().height() - kColorArrowSpace) / 2);

    DrawDropDownArrow(painter, right - 9, top + (button.height() - 3) / 2);
    if (disabled) {
        DrawPicturePage(painter, image, 1, at);
    } else {
        if (highlighted) {
            DrawButtonHighlight(painter, button);
            painter.drawLine(right - kColorArrowSpace, top, right - kColorArrowSpace, bottom - 1);
        }
        DrawPicturePage(painter, image, 0, at);
    }

    // The bar is 6 pixels high, starts 3 pixels from the left and 12 pixels above the bottom, and
    // is 18 pixels narrower than the button.
    const QRect bar(left + 3, bottom - kColorArrowSpace, button.width() - 18, 6);
    if (colorRef == -1) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
    } else {
        painter.fillRect(bar, OpaqueColor(colorRef));
    }
}

void CMFCColorMenuButtonEx::paintEvent(QPaintEvent* event)
{
    if (!image_) {
        FrameColorButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool highlighted = IsMenuButtonHighlighted(*this);
    Draw(painter, rect(), *image_, GetColor(), highlighted, !isEnabled());
}

}  // namespace morvak
