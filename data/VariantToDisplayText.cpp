/*
 * Turns a database cell value into text with one helper for each kind of value, none of which
 * consults the locale. Reals go through std::to_chars, exact decimals and currency through one
 * digit-scaling routine, and dates through QDate counted from 1899-12-30. Fractional texts are
 * then stripped of trailing zeros and of a bare point.
 */
#include "data/VariantToDisplayText.h"

#include <QDate>
#include <charconv>
#include <cmath>

namespace morvak {

namespace {

// OLE automation dates run from the year 100 to the year 9999.
constexpr double kFirstDate = -657434.0;
constexpr double kEndDate = 2958466.0;

void TrimFraction(std::string& text)
{
    if (text.find('.') == std::string::npos) return;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
}

// printf's "%f" without its locale, then trimmed.
QString RealText(double value)
{
    // The largest double has 309 integer digits in fixed notation, so 400 bytes hold every value
    // with its six places.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    // 2.5 becomes "2.500000" and then "2.5"; 100.0 becomes "100".
    TrimFraction(text);
    return QString::fromStdString(text);
}

QString MagnitudeText(unsigned __int128 magnitude)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return QString::fromStdString(digits);
}

// The magnitude divided by 10^scale with exactly `scale` places.
QString ScaledText(unsigned __int128 magnitude, int scale, bool negative)
{
    QString digits = MagnitudeText(magnitude);
    if (scale > 0) {
        // For magnitude 5 and scale 3, "5" is padded to "0005" and the point goes before the last
        // three digits, which gives "0.005".
        if (digits.size() <= scale) digits = QString(scale + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString CurrencyText(int64_t tenThousandths)
{
    // Negating as an unsigned value also handles the most negative int64_t, which has no positive
    // counterpart.
    const uint64_t magnitude = tenThousandths < 0 ? 0 - static_cast<uint64_t>(tenThousandths)
                                                  : static_cast<uint64_t>(tenThousandths);
    // -12500 ten-thousandths gives "-1.2500", which is trimmed to "-1.25".
    std::string text = ScaledText(magnitude, 4, tenThousandths < 0).toStdString();
    TrimFraction(text);
    return QString::fromStdString(text);
}

QString DecimalText(const DbDecimal& decimal)
{
    // hi fills the upper 64 bits of the magnitude and lo the lower 64 bits.
    const unsigned __int128 magnitude = (static_cast<unsigned __int128>(decimal.hi) << 64) | decimal.lo;
    return ScaledText(magnitude, decimal.scale, decimal.negative);
}

// Days since 1899-12-30; before it the fraction still counts forward from the day's midnight.
QString DateText(double days)
{
    // NaN, infinity and values outside the OLE date range give "".
    if (!std::isfinite(days) || days < kFirstDate || days >= kEndDate) return QString();
    const double whole = std::trunc(days);
    int64_t day = static_cast<int64_t>(whole);
    // Example: 1.75 gives day 1 and 64800 seconds, shown as "1899/12/31 18:00:00".
    int64_t seconds = std::llround(std::fabs(days - whole) * 86400.0);
    // A fraction within half a second of a whole day rounds to 86400 seconds, which is carried
    // into the day count as 0:00:00.
    if (seconds >= 86400) {
        seconds = 0;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    const QString dateText = QString::asprintf("%04d/%d/%d", date.year(), date.month(), date.day());
    const QString timeText = QString::asprintf("%d:%02d:%02d", static_cast<int>(seconds / 3600),
                                               static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    // Day 0, 1899-12-30, shows no date part: 0.5 shows as "12:00:00".
    if (day == 0) return timeText;
    if (seconds == 0) return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}

}  // namespace

bool VariantToDisplayText(const DbValue& value, QString& out)
{
    out.clear();
    switch (value.GetType()) {
    case DbValue::Empty:
    case DbValue::Null: return true;
    case DbValue::I1:
    case DbValue::I2:
    case DbValue::I4:
    case DbValue::Int:
    case DbValue::I8: out = QString::number(value.IntValue()); return true;
    case DbValue::UI1:
    case DbValue::UI2:
    case DbValue::UI4:
    case DbValue::UInt:
    case DbValue::UI8: out = QString::number(value.UIntValue()); return true;
    case DbValue::R4:
    case DbValue::R8: out = RealText(value.RealValue()); return true;
    case DbValue::Currency: out = CurrencyText(value.IntValue()); return true;
    case DbValue::Date: out = DateText(value.RealValue()); return true;
    case DbValue::Text: out = value.TextValue(); return true;
    case DbValue::Bool: out = value.BoolValue() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); return true;
    case DbValue::Decimal: out = DecimalText(value.DecimalValue()); return true;
    case DbValue::Blob: out = QStringLiteral("[BLOB]"); return true;
    case DbValue::Stream: out = QStringLiteral("[STREAM]"); return true;
    // Types not listed above leave a message in out and return false; every listed type returns
    // true.
    default: out = QStringLiteral("Unk type %1/n").arg(value.GetType()); return false;
    }
}

}  // namespace morvak
