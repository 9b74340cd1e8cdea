/*
 * A spin box that shows only its arrows and turns each step into a stepped signal for a
 * neighbouring edit. Its range bounds each single delta, not a value.
 */
#include "ui/Stepper.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace morvak {

Stepper::Stepper(QWidget* parent) : QAbstractSpinBox(parent)
{
    // Only the arrows show; the edit part takes no text.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    // With Tab focus only, a click on the arrows does not take focus from the neighbouring edit.
    setFocusPolicy(Qt::TabFocus);
    SetRange(-kDefaultLimit, kDefaultLimit);
}

void Stepper::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void Stepper::stepBy(int steps)
{
    // The position 0 + steps must stay within the range.
    if (steps == 0 || steps < min_ || steps > max_) return;
    emit stepped(steps);
}

QAbstractSpinBox::StepEnabled Stepper::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    // The arrows enable by the sign of the bounds: up needs a maximum above 0, down needs a
    // minimum below 0.
    if (isEnabled() && max_ > 0) enabled |= StepUpEnabled;
    if (isEnabled() && min_ < 0) enabled |= StepDownEnabled;
    return enabled;
}

QSize Stepper::sizeHint() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Measures the up arrow in a nominal 200 × 24 box. The hint is that arrow's width, plus the
    // frame on both sides, plus 2 pixels.
    option.rect = QRect(0, 0, 200, 24);
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const int frame = style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &option, this);
    return {up.width() + 2 * frame + 2, 24};
}

}  // namespace morvak
