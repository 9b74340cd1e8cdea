/*
 * Implements the integer box. While focused, key presses edit value directly; mouse presses on the
 * fixed button rectangles step it on release; a timer blinks the caret; painting picks a
 * background bitmap by state and draws the number. Focus gain records the committed value. Commit,
 * run on focus loss or Enter, clamps the value and reports only when it differs from that record.
 * Button steps report at once through NotifyValueChanged instead.
 */
#include "ui/UINumericUpDown.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>

#include "platform/LogFont.h"
#include "ui/BitmapResource.h"
#include "ui/UIBaseManager.h"
#include "ui/VirtualKey.h"

namespace morvak {

namespace {

const QColor kTextColor(100, 100, 100);
constexpr int32_t kTextLeft = 4;
constexpr int32_t kWholeTextWidth = 23;  // wider numbers show only their last 24 pixels
constexpr int32_t kShownTextWidth = 24;

// 0-9 for the digit keys of the main block and the keypad, else -1.
int DigitOfKey(uint32_t key)
{
    if (key >= VK_0 && key <= VK_0 + 9) return static_cast<int>(key - VK_0);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return static_cast<int>(key - VK_NUMPAD0);
    return -1;
}

}  // namespace

UINumericUpDown::UINumericUpDown(UIBaseManager* manager) : UIControl(manager)
{
    width = 78;
    height = 30;
    font = LOGFONTW{};
    font.lfHeight = 12;
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("宋体"));
}

int UINumericUpDown::GetValue() const
{
    if (value > maximum) return maximum;
    if (value < minimum) return minimum;
    return value;
}

void UINumericUpDown::NotifyValueChanged()
{
    if (valueListener) valueListener->OnValueChanged(this, GetValue());
}

void UINumericUpDown::OnSetFocus()
{
    editing_ = true;
    committedValue_ = value;
}

void UINumericUpDown::OnKillFocus()
{
    Commit();
}

void UINumericUpDown::Commit()
{
    editing_ = false;
    value = GetValue();
    if (value != committedValue_) {
        committedValue_ = value;
        if (valueListener) valueListener->OnValueChanged(this, value);
    }
    Invalidate();
}

bool UINumericUpDown::OnKeyDown(uint32_t key, uint32_t /*shiftState*/)
{
    if (Manager() == nullptr || Manager()->focusedControl != this) return false;
    if (const int digit = DigitOfKey(key); digit >= 0) {
        if (value >= maximum) return true;
        // Appends the digit: value 12 and digit 7 give 127, which is kept only if it does not pass
        // the maximum. An empty field (-1) counts as 0 through max, so typing 5 gives 5. The
        // product is formed in 64 bits, so 10 × value cannot overflow before the check.
        const int64_t typed = digit + 10 * static_cast<int64_t>(std::max(value, 0));
        if (typed <= maximum) {
            value = static_cast<int32_t>(typed);
            Invalidate();
        }
    } else if (key == VK_BACK) {
        if (value >= 0) {
            // Drops the last digit, so 47 becomes 4. A single digit becomes -1, the empty field,
            // and Backspace on an empty field changes nothing.
            value = value > 9 ? value / 10 : -1;
            Invalidate();
        }
    } else if (key == VK_RETURN) {
        Commit();
    }
    return true;
}

void UINumericUpDown::OnMouseDown(Point point)
{
    // The button rectangles are local, so the press point is shifted by the control's window
    // origin. A press on the text area makes the caret visible and restarts its blink interval.
    const Point origin = LocalToWindow(0, 0);
    const Point local{point.x - origin.x, point.y - origin.y};
    if (incrementButton_.Contains(local)) {
        pressedButton_ = 1;
    } else if (decrementButton_.Contains(local)) {
        pressedButton_ = -1;
    } else {
        pressedButton_ = 0;
        caretVisible_ = true;
        if (Manager()) caretTick_ = Manager()->CurrentTick();
    }
    Invalidate();
}

void UINumericUpDown::OnMouseUp(Point /*point*/)
{
    // The step follows the button pressed at mouse down, wherever the release lands.
    if (pressedButton_ == 1 && value < maximum) {
        ++value;
        NotifyValueChanged();
    } else if (pressedButton_ == -1 && value > minimum) {
        --value;
        NotifyValueChanged();
    }
    pressedButton_ = 0;
    Invalidate();
}

void UINumericUpDown::OnTimer(uint32_t /*timerId*/, uint32_t tick)
{
    // Unsigned subtraction keeps the elapsed time right across tick wrap-around.
    if (tick - caretTick_ < 501u) return;
    caretTick_ = tick;
    caretVisible_ = !caretVisible_;
    Invalidate();
}

uint32_t UINumericUpDown::BackgroundBitmap() const
{
    // Disabled wins over the limits, and the limit bitmaps win over the pressed ones, so a held
    // button at a limit shows the limit bitmap.
    if (!enabled) return kBitmapDisabled;
    if (value >= maximum) return kBitmapAtMaximum;
    if (value <= minimum) return kBitmapAtMinimum;
    if (pressedButton_ == 1) return kBitmapIncrementPressed;
    if (pressedButton_ == -1) return kBitmapDecrementPressed;
    return kBitmapNormal;
}

void UINumericUpDown::DrawContent(QPainter& dc, const Rect& rect)
{
    DrawBitmapResource(dc, rect, BackgroundBitmap());
    if (editing_) DrawBitmapResource(dc, rect, kBitmapEditField);

    const QFont qfont = LogFontToQFont(font);
    const QFontMetrics metrics(qfont);
    const QString text = QString::number(value);
    const int32_t textWidth = metrics.horizontalAdvance(text), textHeight = metrics.height();
    const int32_t top = rect.top + (rect.Height() - textHeight) / 2;
    int32_t caretX = rect.left + kTextLeft;
    // A negative value (the empty field) draws no text and leaves the caret at the left inset.
    if (value >= 0 && textWidth > 0) {
        if (textWidth <= kWholeTextWidth) {
            dc.save();
            dc.setFont(qfont);
            dc.setPen(kTextColor);
            dc.drawText(QRect(rect.left + kTextLeft, top, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop, text);
            dc.restore();
            caretX += textWidth;
        } else {
            // Rendered whole on white; only the rightmost pixels are copied.
            QImage rendered(textWidth, textHeight, QImage::Format_RGB32);
            rendered.fill(Qt::white);
            {
                QPainter painter(&rendered);
                painter.setFont(qfont);
                painter.setPen(kTextColor);
                painter.drawText(QRect(0, 0, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop, text);
            }
            // Copies the rightmost kShownTextWidth columns, so a 40-pixel number is copied from x
            // 16 onward.
            dc.drawImage(QPoint(rect.left + kTextLeft, top), rendered,
                         QRect(textWidth - kShownTextWidth, 0, kShownTextWidth, textHeight));
            caretX += kShownTextWidth;
        }
    }
    if (editing_ && caretVisible_) dc.drawLine(caretX, top, caretX, top + textHeight - 1);
}

}  // namespace morvak
