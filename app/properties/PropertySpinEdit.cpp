/*
 * Implements the integer cell editor and the grid's number parsers. The line edit holds the text
 * and is the widget's focus proxy. Step buttons exist only with a range and feed StepBy, which
 * re-reads the text through Value, moves it and clamps it. Typed text is never clamped, only
 * parsed.
 */
#include "app/properties/PropertySpinEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "ui/Stepper.h"

namespace morvak {

PropertySpinEdit::PropertySpinEdit(std::optional<SpinRange> range, QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this)), range_(range)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    line_->setFrame(false);
    layout->addWidget(line_, 1);
    if (range_) {
        arrows_ = new Stepper(this);
        layout->addWidget(arrows_);
        connect(arrows_, &Stepper::stepped, this, &PropertySpinEdit::StepBy);
    }
    setFocusProxy(line_);
}

int32_t PropertySpinEdit::Value() const
{
    return ParseInteger(line_->text());
}

void PropertySpinEdit::SetValue(int32_t value)
{
    line_->setText(QString::number(value));
}

void PropertySpinEdit::StepBy(int delta)
{
    if (!range_) return;
    // Summed in 64 bits so that a delta at the int32 limit can't wrap. With range 50 to 10000,
    // "9999" plus 5 clamps to 10000, and a typed "20000" stepped by -1 becomes 10000 too.
    const int64_t moved = int64_t{Value()} + delta;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(moved, range_->minimum, range_->maximum)));
}

int32_t ParseInteger(const QString& text)
{
    // Characters outside Latin-1 become '?' and end the number. "12abc" gives 12, "abc" gives 0,
    // and "99999999999" saturates to the int32 maximum.
    const QByteArray bytes = text.trimmed().toLatin1();
    const long long value = std::strtoll(bytes.constData(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

float ParseFloat(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    // Only plain decimals: strtof would also take "inf", "nan" and hexadecimal numbers.
    const char* p = begin;
    if (*p == '+' || *p == '-') ++p;
    if (!(std::isdigit(static_cast<unsigned char>(*p)) || (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1])))))
        return 0.0f;
    // The sign has already been skipped, so "-0x1" is refused as well.
    if (*p == '0' && (p[1] == 'x' || p[1] == 'X')) return 0.0f;
    return std::strtof(begin, nullptr);  // beyond float: infinite, which the surface refuses
}

}  // namespace morvak
