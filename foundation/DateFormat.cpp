#include "foundation/DateFormat.h"

#include <array>
#include <clocale>
#include <cstdint>
#include <ctime>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>
#include <wchar.h>

namespace morvak {

namespace {

constexpr int64_t kLastTime = 32535215999;  // 3000-12-31 23:59:59 UTC
constexpr size_t kFormatBuffer = 200;       // characters, terminating NUL included

// The local-time breakdown of a time from 1970 to the end of the year 3000.
bool LocalBreakdown(int64_t time, std::tm& local)
{
    if (time < 0 || time > kLastTime) return false;
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, &local) != nullptr;
}

// The local time of a calendar date (fields past their range carry over), or nothing.
std::optional<int64_t> LocalTime(int64_t year, int month, int day, const std::tm& clock)
{
    if (year < 1900 || year - 1900 > INT32_MAX) return std::nullopt;
    std::tm local{};
    local.tm_year = static_cast<int>(year - 1900);
    local.tm_mon = month;
    local.tm_mday = day;
    local.tm_hour = clock.tm_hour;
    local.tm_min = clock.tm_min;
    local.tm_sec = clock.tm_sec;
    local.tm_isdst = -1;  // whatever is in force on the new date
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t);
}

int ClampFebruaryDay(int64_t year, int month, int day)
{
    if (month != 1) return day;
    const int last = IsLeapYear(static_cast<int32_t>(year % 400)) ? 29 : 28;
    return day > last ? last : day;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The glibc form of a "%#" conversion: numbers lose their leading zeros and spaces.
std::optional<std::wstring> HashConversion(wchar_t conversion)
{
    switch (conversion) {
    case L'C': case L'd': case L'e': case L'H': case L'I': case L'j': case L'm': case L'M':
    case L'S': case L'U': case L'V': case L'W': case L'y': case L'Y':
        return std::wstring(L"%-") + conversion;
    case L'D': return std::wstring(L"%-m/%-d/%-y");
    case L'F': return std::wstring(L"%-Y-%-m-%-d");
    case L'r': return std::wstring(L"%-I:%-M:%-S %p");
    case L'R': return std::wstring(L"%-H:%-M");
    case L'T': return std::wstring(L"%-H:%-M:%-S");
    case L'c': return std::wstring(L"%-m/%-d/%-y %-H:%-M:%-S");
    case L'x': return std::wstring(L"%-m/%-d/%-y");
    default: return std::nullopt;
    }
}

// The numeric forms of the date and time conversions (glibc's C locale spells %c with names).
std::optional<std::wstring> NumericConversion(wchar_t conversion)
{
    switch (conversion) {
    case L'c': return std::wstring(L"%m/%d/%y %H:%M:%S");
    case L'x': return std::wstring(L"%m/%d/%y");
    default: return std::nullopt;
    }
}

bool IsKnownConversion(wchar_t conversion)
{
    static const std::wstring known = L"aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
    return known.find(conversion) != std::wstring::npos;
}

// The pattern with its conversions checked and "#" mapped to glibc's forms; nothing when a
// conversion is not one of the known set.
std::optional<std::wstring> GlibcPattern(const std::wstring& pattern)
{
    std::wstring out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != L'%') {
            out += pattern[i];
            continue;
        }
        size_t at = i + 1;
        const bool hash = at < pattern.size() && pattern[at] == L'#';
        if (hash) ++at;
        if (at < pattern.size() && (pattern[at] == L'E' || pattern[at] == L'O')) ++at;
        if (at >= pattern.size() || !IsKnownConversion(pattern[at])) return std::nullopt;
        const auto mapped = hash ? HashConversion(pattern[at]) : NumericConversion(pattern[at]);
        out += mapped ? *mapped : std::wstring(L"%") + pattern[at];
        i = at;
    }
    return out;
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

int Hour12(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

// The text of one token for a local time.
QString TokenValue(const QString& token, const std::tm& t)
{
    static const std::array<const char*, 12> months = {"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};
    static const std::array<const char*, 7> weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    const QString month = QString::fromLatin1(months[static_cast<size_t>(t.tm_mon)]);
    const QString weekday = QString::fromLatin1(weekdays[static_cast<size_t>(t.tm_wday)]);
    const int year = t.tm_year + 1900;
    const bool pm = t.tm_hour >= 12;
    if (token == u"MMMM") return month;
    if (token == u"MMM") return month.left(3);
    if (token == u"MM") return TwoDigits(t.tm_mon + 1);
    if (token == u"M") return QString::number(t.tm_mon + 1);
    if (token == u"Do") return QString::number(t.tm_mday) + OrdinalSuffix(t.tm_mday);
    if (token == u"DD") return TwoDigits(t.tm_mday);
    if (token == u"D") return QString::number(t.tm_mday);
    if (token == u"dddd") return weekday;
    if (token == u"ddd") return weekday.left(3);
    if (token == u"d") return QString::number(t.tm_wday);
    if (token == u"YYYY") return QString::number(year).rightJustified(4, QLatin1Char('0'));
    if (token == u"YY") return TwoDigits(year % 100);
    if (token == u"A") return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    if (token == u"a") return pm ? QStringLiteral("pm") : QStringLiteral("am");
    if (token == u"HH") return TwoDigits(t.tm_hour);
    if (token == u"H") return QString::number(t.tm_hour);
    if (token == u"hh") return TwoDigits(Hour12(t.tm_hour));
    if (token == u"h") return QString::number(Hour12(t.tm_hour));
    if (token == u"mm") return TwoDigits(t.tm_min);
    if (token == u"m") return QString::number(t.tm_min);
    if (token == u"ss") return TwoDigits(t.tm_sec);
    return QString::number(t.tm_sec);  // "s"
}

// A run of the pattern still to be read for tokens, or the value a token was replaced with.
struct DatePiece {
    QString text;
    bool literal = true;
};

// Splits every literal piece at each occurrence of the token, left to right; the occurrences
// become values, which later tokens never read.
void ReplaceToken(std::vector<DatePiece>& pieces, const QString& token, const QString& value)
{
    std::vector<DatePiece> out;
    for (DatePiece& piece : pieces) {
        if (!piece.literal) {
            out.push_back(std::move(piece));
            continue;
        }
        qsizetype from = 0;
        for (qsizetype at = piece.text.indexOf(token); at >= 0; at = piece.text.indexOf(token, from)) {
            if (at > from) out.push_back({piece.text.mid(from, at - from), true});
            out.push_back({value, false});
            from = at + token.size();
        }
        if (from < piece.text.size()) out.push_back({piece.text.mid(from), true});
    }
    pieces = std::move(out);
}

}  // namespace

bool FormatTime(int64_t time, const QString& pattern, QString& out)
{
    std::tm local{};
    if (pattern.isEmpty() || !LocalBreakdown(time, local)) return false;
    const auto glibcPattern = GlibcPattern(pattern.toStdWString());
    if (!glibcPattern) return false;
    wchar_t buffer[kFormatBuffer] = {};
    const size_t length = wcsftime_l(buffer, kFormatBuffer, glibcPattern->c_str(), &local, CLocale());
    if (length == 0) return false;
    out = QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
    return true;
}

bool IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t AddYears(int64_t time, int32_t years)
{
    std::tm local{};
    if (years == 0 || !LocalBreakdown(time, local)) return time;
    const int64_t year = int64_t{local.tm_year} + 1900 + years;
    const int day = ClampFebruaryDay(year, local.tm_mon, local.tm_mday);
    return LocalTime(year, local.tm_mon, day, local).value_or(time);
}

int64_t AddMonths(int64_t time, int32_t months)
{
    std::tm local{};
    if (months == 0 || !LocalBreakdown(time, local)) return time;
    const int64_t monthIndex = int64_t{local.tm_year} * 12 + local.tm_mon + months;  // months since 1900
    const int64_t year = 1900 + (monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12);
    const int month = static_cast<int>(monthIndex - (year - 1900) * 12);
    const int day = ClampFebruaryDay(year, month, local.tm_mday);
    return LocalTime(year, month, day, local).value_or(time);
}

QString OrdinalSuffix(int32_t day)
{
    const int64_t n = day < 0 ? -int64_t{day} : int64_t{day};
    const int64_t last = n % 10;
    if (last > 3 || (n / 10) % 10 == 1) return QStringLiteral("th");
    static const std::array<const char*, 4> suffixes = {"th", "st", "nd", "rd"};
    return QString::fromLatin1(suffixes[static_cast<size_t>(last)]);
}

bool FormatDateTime(int64_t time, const QString& pattern, QString& out)
{
    static const std::array<const char16_t*, 22> tokens = {u"MMMM", u"MMM", u"MM", u"M",   u"Do", u"DD",
                                                           u"D",    u"dddd", u"ddd", u"d", u"YYYY", u"YY",
                                                           u"A",    u"a",   u"HH", u"H",   u"hh", u"h",
                                                           u"mm",   u"m",   u"ss", u"s"};
    std::tm local{};
    if (pattern.isNull() || !LocalBreakdown(time, local)) return false;
    std::vector<DatePiece> pieces{{pattern, true}};
    for (const char16_t* token : tokens) {
        const QString name = QString::fromUtf16(token);
        ReplaceToken(pieces, name, TokenValue(name, local));
    }
    QString text;
    for (const DatePiece& piece : pieces) text += piece.text;
    out = text;
    return true;
}

bool FormatNow(const QString& pattern, QString& out)
{
    return FormatDateTime(static_cast<int64_t>(std::time(nullptr)), pattern, out);
}

}  // namespace morvak
