/*
 * Turns a host cell value into print text with fixed rules. Numbers go through a locale-free
 * formatter, and dates go through the shared display-text converter after a range check. Errors,
 * non-finite numbers and out-of-range dates are refused.
 */
#include "addin/com/CellValueToText.h"

#include <charconv>
#include <cmath>

#include "data/DbValue.h"
#include "data/VariantToDisplayText.h"

namespace morvak {

namespace {

// Dates run from the year 100 to the year 9999.
constexpr double kFirstDate = -657434.0;
// This end is exclusive: a day count equal to it is already out of range.
constexpr double kEndDate = 2958466.0;

QString NumberText(double value)
{
    // -0.0 compares equal to 0, and assigning 0 makes it +0, so no "-0" is printed.
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    // General format with 15 significant digits: 1e20 gives "1e+20" and 1e-5 gives "1e-05",
    // uppercased below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('e'), QLatin1Char('E'));
}

}  // namespace

bool CellValueToText(const CellValue& value, QString& out)
{
    out.clear();
    switch (value.kind) {
    case CellValue::Kind::Empty: return true;
    case CellValue::Kind::Text: out = value.text; return true;
    case CellValue::Kind::Bool: out = value.boolean ? QStringLiteral("-1") : QStringLiteral("0"); return true;
    case CellValue::Kind::Number:
        if (!std::isfinite(value.number)) return false;
        if (!value.isDateTime) {
            out = NumberText(value.number);
            return true;
        }
        if (value.number < kFirstDate || value.number >= kEndDate) return false;
        return VariantToDisplayText(DbValue::FromDate(value.number), out);
    case CellValue::Kind::Error: return false;
    }
    return false;
}

}  // namespace morvak
