#pragma once
// Calendar arithmetic on time values (seconds since 1970-01-01 00:00 UTC, read in local time) and
// two date formatters: FormatTime with strftime patterns in English, FormatDateTime with the
// YYYY-MM-DD style tokens. Stateless; the local time follows the process's time zone (TZ).

#include <QString>
#include <cstdint>

namespace morvak {

// strftime pattern under the C locale. A null or empty pattern, a time before 1970 or after the
// year 3000, a result over 199 characters, an empty result, or a conversion outside the set below
// fail. Conversions: a A b B c C d D e F g G h H I j m M n p r R S t T u U V w W x X y Y z Z %,
// with an optional E or O modifier (ignored); the flag "#" drops leading zeros and spaces of
// numbers and is ignored elsewhere. "%c" is "%m/%d/%y %H:%M:%S" and "%x" "%m/%d/%y"; names are
// English.
bool FormatTime(int64_t time, const QString& pattern, QString& out);

bool IsLeapYear(int32_t year);
// Same month, day and time of day `years` later; 29 February becomes 28 February in a common
// year. The input comes back unchanged for 0, for a year before 1900, or when it cannot be converted.
int64_t AddYears(int64_t time, int32_t years);
// Same day and time of day `months` later; a day past the end of February becomes its last day,
// a day past the end of another month carries into the next one (31 March + 1 = 1 May). The
// input comes back unchanged for 0, for a year before 1900, or when it cannot be converted.
int64_t AddMonths(int64_t time, int32_t months);

// "st", "nd", "rd" or "th" for a day number (1st, 2nd, 11th, 22nd).
QString OrdinalSuffix(int32_t day);

// Replaces the tokens MMMM MMM MM M Do DD D dddd ddd d YYYY YY A a HH H hh h mm m ss s, longest
// first, and keeps every other character; replaced text is never read again as a token.
// A null pattern or a time that cannot be read in local time fails; an empty pattern gives "".
bool FormatDateTime(int64_t time, const QString& pattern, QString& out);
// FormatDateTime of the current time.
bool FormatNow(const QString& pattern, QString& out);

}  // namespace morvak
