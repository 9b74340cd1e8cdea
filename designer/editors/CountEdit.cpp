/*
 * Keeps a count within [min, max] behind a digits-only line edit. SetPosition and stepper clicks
 * only call setText, so typing, SetPosition and the arrows all reach OnText, which alone updates
 * position_ and emits positionChanged.
 */
#include "designer/editors/CountEdit.h"

#include <QRegularExpressionValidator>
#include <algorithm>

#include "ui/Stepper.h"

namespace morvak {

CountEdit::CountEdit(int min, int max, QWidget* parent) : QLineEdit(parent), min_(min), max_(max), position_(min)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(this, &QLineEdit::textChanged, this, &CountEdit::OnText);
}

void CountEdit::SetPosition(int position)
{
    setText(QString::number(std::clamp(position, min_, max_)));
}

void CountEdit::AttachStepper(Stepper* stepper)
{
    connect(stepper, &Stepper::stepped, this, &CountEdit::StepBy);
}

void CountEdit::StepBy(int delta)
{
    // Widened to long long so that position_ + delta cannot overflow int before the clamp;
    // position_ 2147483647 with delta 1 gives 2147483648, which is clamped down to max_.
    const long long moved = static_cast<long long>(position_) + delta;
    SetPosition(static_cast<int>(std::clamp<long long>(moved, min_, max_)));
}

void CountEdit::OnText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Empty text, out-of-range text and the current count change nothing. In a 1 to 100 edit,
    // typing 0 keeps position_ at its last value and emits no signal.
    if (!ok || value < min_ || value > max_ || value == position_) return;
    position_ = value;
    emit positionChanged(value);
}

}  // namespace morvak
