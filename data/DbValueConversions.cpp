/*
 * Parses decimal texts into DbDecimal and date or time texts into OLE automation day counts.
 * OleDateFromText checks the text's shape and the ranges of its parts, then hands the date and
 * seconds of day to OleDateFromParts, which does the epoch and fraction arithmetic.
 */
#include "data/DbValueConversions.h"

#include <QRegularExpression>

namespace morvak {

namespace {

constexpr int kMaxDecimalScale = 28;
const QDate kOleEpoch(1899, 12, 30);

}  // namespace

bool ParseDbDecimal(const QString& text, DbDecimal& out)
{
    // Group 1 is the sign, group 2 the whole digits and group 3 the fraction digits. Both digit
    // groups may be empty, so the next check has to refuse "", "+" and ".".
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return false;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    if (fraction.size() > kMaxDecimalScale) return false;
    // The check runs after each digit, so magnitude stays below 10·2^96+10 and never overflows the
    // 128-bit type.
    constexpr unsigned __int128 kLimit = static_cast<unsigned __int128>(1) << 96;
    unsigned __int128 magnitude = 0;
    // The whole and fraction digits together give the unscaled integer: "-12.50" yields 1250 with
    // scale 2.
    for (const QChar digit : whole + fraction) {
        magnitude = magnitude * 10 + static_cast<unsigned>(digit.unicode() - u'0');
        if (magnitude >= kLimit) return false;
    }
    out = DbDecimal();
    out.hi = static_cast<uint32_t>(magnitude >> 64);
    out.lo = static_cast<uint64_t>(magnitude);
    out.scale = static_cast<uint8_t>(fraction.size());
    // Zero never carries a sign, so "-0.00" equals "0.00" under DbDecimal's ==.
    out.negative = match.captured(1) == QLatin1String("-") && magnitude != 0;
    return true;
}

double OleDateFromParts(const QDate& date, double secondsOfDay)
{
    const double day = static_cast<double>(kOleEpoch.daysTo(date));
    const double fraction = secondsOfDay / 86400.0;
    // The fraction counts forward from midnight even before the epoch. For 1899-12-29 06:00, day
    // is -1 and fraction 0.25, giving -1.25; adding would give -0.75.
    return day < 0 ? day - fraction : day + fraction;
}

bool OleDateFromText(const QString& text, double& days)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:(\\d{4})-(\\d{1,2})-(\\d{1,2}))?[ T]?(?:(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?)?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = pattern.match(trimmed);
    // Every part of the pattern is optional, so an empty text would match; it is refused here. A
    // lone "T" matches too and is refused by the next check.
    if (trimmed.isEmpty() || !match.hasMatch()) return false;
    const bool hasDate = match.capturedLength(1) > 0;
    const bool hasTime = match.capturedLength(4) > 0;
    if (!hasDate && !hasTime) return false;
    // A time alone stays on the epoch day, giving a value in [0, 1).
    QDate date = kOleEpoch;
    if (hasDate) date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // QDate turns an impossible date such as 2023-02-30 into an invalid one, which is refused
    // here.
    if (!date.isValid()) return false;
    double seconds = 0;
    if (hasTime) {
        const int hour = match.captured(4).toInt();
        const int minute = match.captured(5).toInt();
        const int second = match.captured(6).toInt();
        if (hour > 23 || minute > 59 || second > 59) return false;
        seconds = hour * 3600.0 + minute * 60.0 + second;
        // The fraction digits are read as "0.<digits>", so ".5" adds 0.5 s and ".05" adds 0.05 s.
        if (match.capturedLength(7) > 0) seconds += (QLatin1String("0.") + match.captured(7)).toDouble();
    }
    days = OleDateFromParts(date, seconds);
    return true;
}

}  // namespace morvak
