/*
 * Tests the date helpers of DateFormat. FormatDateTime takes token patterns such as YYYY, Do and
 * MMMM, and FormatTime takes strftime-style patterns with its own accepted set. The tests also
 * cover OrdinalSuffix, IsLeapYear, AddYears and AddMonths. Most tests run once under Asia/Shanghai
 * and once under UTC. The fixture sets TZ and calls tzset, builds expected instants with mktime in
 * that zone so cases read as wall-clock times, and restores the prior TZ afterwards. Refused calls
 * must leave the output argument unchanged.
 */
#include "foundation/DateFormat.h"

#include <ctime>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace date_format_test {

using namespace morvak;

namespace {

// Runs each test under the time zone given as its parameter.
class DateFormatTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { UseZone(GetParam()); }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    void UseZone(const char* zone)
    {
        // The original TZ is saved only on the first call, so a later UseZone in a test still lets
        // TearDown restore the value from before the test.
        if (!saved) {
            const char* old = getenv("TZ");
            hadZone = old != nullptr;
            savedZone = old ? old : "";
            saved = true;
        }
        setenv("TZ", zone, 1);
        // tzset makes mktime and localtime read the new TZ at once.
        tzset();
    }

    // A local date and time of the zone in force.
    static int64_t Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
    {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // -1 lets mktime decide whether daylight-saving time applies on that date.
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }

    static QString Tokens(int64_t time, const QString& pattern)
    {
        // The sentinel makes a call that succeeds without writing visible in the comparison.
        QString out = "unset";
        EXPECT_TRUE(FormatDateTime(time, pattern, out)) << pattern.toStdString();
        return out;
    }

    bool saved = false;
    bool hadZone = false;
    std::string savedZone;
};

INSTANTIATE_TEST_SUITE_P(Zones, DateFormatTest, ::testing::Values("Asia/Shanghai", "UTC"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4) == "Asia" ? "Shanghai" : "UTC"; });

TEST_P(DateFormatTest, TokenPatterns)
{
    // 5 March 2024 is a Tuesday, so the weekday number token d gives 2.
    const int64_t afternoon = Local(2024, 3, 5, 14, 7, 9);
    const struct {
        int64_t time;
        const char* pattern;
        const char* text;
    } cases[] = {
        {afternoon, "YYYY-MM-DD HH:mm:ss", "2024-03-05 14:07:09"},
        {afternoon, "Do MMMM YYYY, h:mm a", "5th March 2024, 2:07 pm"},
        {afternoon, "ddd, D/M/YY", "Tue, 5/3/24"},
        {afternoon, "dddd d MMM A hh H m s", "Tuesday 2 Mar PM 02 14 7 9"},
        {afternoon, "MMMMM", "March3"},  // longest token first, then the rest
        {afternoon, "YYY", "24Y"},
        {afternoon, "Sat", "Spmt"},  // no escape: a letter inside a word is still a token
        {afternoon, "DDo", "55th"},  // Do is replaced before DD and D
        {afternoon, "年YYYY月", "年2024月"},
        {afternoon, "", ""},
        {Local(2024, 1, 1, 0, 0, 0), "hh h A a HH", "12 12 AM am 00"},
        {Local(2024, 1, 1, 12, 30, 0), "hh h A", "12 12 PM"},
        {Local(2024, 12, 31, 23, 59, 59), "YYYY-M-D h:m:s A dddd", "2024-12-31 11:59:59 PM Tuesday"},
        {Local(2031, 2, 22, 9, 0, 0), "Do/YY/d", "22nd/31/6"},
        // the characters the formatter once used for its own marks stay literal
        {afternoon, "\x02" "0000\x03-YYYY", "\x02" "0000\x03-2024"},
        {afternoon, "\x02" "0001\x03\x02" "0000\x03 M", "\x02" "0001\x03\x02" "0000\x03 3"},
        {afternoon, "YYYY\x02" "0000", "2024\x02" "0000"},
    };
    // Tokens are matched longest first, with no escaping. MMMMM gives March plus M = 3, YYY gives
    // YY plus a literal Y, and the a in "Sat" becomes pm. Midnight and noon both show 12 on the
    // 12-hour clock, and 22 February 2031 is a Saturday, so d gives 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Tokens(c.time, c.pattern), QString(c.text));
    }
}

TEST_P(DateFormatTest, TokenFailures)
{
    QString out = "kept";
    // A null pattern is refused, while the empty "" in TokenPatterns succeeds with "", so the null
    // and empty cases differ. A negative time is refused too, and out keeps its value through
    // both.
    EXPECT_FALSE(FormatDateTime(Local(2024, 3, 5), QString(), out));
    EXPECT_FALSE(FormatDateTime(-1, "YYYY", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(FormatNow("YYYY", out));
    EXPECT_EQ(out.size(), 4);
}

TEST(DateFormatZoneTest, OneInstantInTwoZones)
{
    const int64_t instant = 1709618829;  // 2024-03-05 06:07:09 UTC
    // This test sets TZ itself without the fixture, so it saves and restores the variable on its
    // own.
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    const struct {
        const char* zone;
        const char* text;
    } cases[] = {{"UTC", "2024-03-05 06:07:09"}, {"Asia/Shanghai", "2024-03-05 14:07:09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        QString tokens, strftime;
        EXPECT_TRUE(FormatDateTime(instant, "YYYY-MM-DD HH:mm:ss", tokens));
        // Both formatters must agree on the local wall-clock text of one instant.
        EXPECT_TRUE(FormatTime(instant, "%Y-%m-%d %H:%M:%S", strftime));
        EXPECT_EQ(tokens, QString(c.text));
        EXPECT_EQ(strftime, QString(c.text));
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_P(DateFormatTest, OrdinalSuffixAndLeapYears)
{
    const struct {
        int day;
        const char* suffix;
    } days[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"},  {11, "th"},  {12, "th"},
                {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {31, "st"}, {111, "th"}, {102, "nd"}};
    // The suffix follows the last two digits: 11 to 13 and 111 take "th", while 102 takes "nd".
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        EXPECT_EQ(OrdinalSuffix(d.day), QString(d.suffix));
    }
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
}

TEST_P(DateFormatTest, AddYearsAndMonths)
{
    // 29 February plus one year falls back to 28 February 2025, and plus four years stays on the
    // 29th. A result before 1900, or an input before 1970 such as -5, returns the time unchanged.
    const int64_t leapDay = Local(2024, 2, 29, 10, 20, 30);
    const int64_t lastOfJanuary = Local(2023, 1, 31, 8, 0, 0);
    const int64_t midJanuary = Local(2024, 1, 15, 23, 59, 59);
    const struct {
        const char* what;
        int64_t got;
        int64_t want;
    } cases[] = {
        {"29 Feb 2024 + 1 year", AddYears(leapDay, 1), Local(2025, 2, 28, 10, 20, 30)},
        {"29 Feb 2024 + 4 years", AddYears(leapDay, 4), Local(2028, 2, 29, 10, 20, 30)},
        {"29 Feb 2024 - 1 year", AddYears(leapDay, -1), Local(2023, 2, 28, 10, 20, 30)},
        {"29 Feb 2024 - 125 years (before 1900)", AddYears(leapDay, -125), leapDay},
        {"0 years", AddYears(leapDay, 0), leapDay},
        {"31 Jan 2023 + 1 month", AddMonths(lastOfJanuary, 1), Local(2023, 2, 28, 8, 0, 0)},
        {"31 Jan 2024 + 1 month", AddMonths(Local(2024, 1, 31), 1), Local(2024, 2, 29)},
        {"31 Mar 2023 + 1 month", AddMonths(Local(2023, 3, 31), 1), Local(2023, 5, 1)},
        {"31 Jan 2023 + 13 months", AddMonths(lastOfJanuary, 13), Local(2024, 2, 29, 8, 0, 0)},
        {"15 Jan 2024 - 1 month", AddMonths(midJanuary, -1), Local(2023, 12, 15, 23, 59, 59)},
        {"15 Jan 2024 - 25 months", AddMonths(midJanuary, -25), Local(2021, 12, 15, 23, 59, 59)},
        {"15 Jan 2024 + 0 months", AddMonths(midJanuary, 0), midJanuary},
        {"15 Jan 2024 - 1500 months (before 1900)", AddMonths(midJanuary, -1500), midJanuary},
        {"before 1970", AddMonths(-5, 1), -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST_P(DateFormatTest, StrftimePatterns)
{
    // 09:07:05 makes the leading zeros visible, so the "#" flag's removal of them can be seen.
    const int64_t t = Local(2024, 3, 5, 9, 7, 5);
    const struct {
        const char* pattern;
        const char* text;  // nullptr: refused
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 09:07:05"},
        {"%A %a %B %b %p", "Tuesday Tue March Mar AM"},
        {"%Y年%m月%d日", "2024年03月05日"},
        {"%#m/%#d/%#y %#H:%#M:%#S", "3/5/24 9:7:5"},  // "#" drops leading zeros
        {"%#D|%#F|%#T|%#j", "3/5/24|2024-3-5|9:7:5|65"},
        {"%#A %#b %#p", "Tuesday Mar AM"},  // "#" is ignored on words
        {"%j %y %I %e %u %w %%", "065 24 09  5 2 2 %"},
        {"%Ey %OH", "24 09"},
        {"%c|%x|%X", "03/05/24 09:07:05|03/05/24|09:07:05"},  // numeric month/day/year
        {"%#c|%#x", "3/5/24 9:7:5|3/5/24"},
        {"%Ec %Ox", "03/05/24 09:07:05 03/05/24"},
        {"%k", nullptr},
        {"%-d", nullptr},
        {"%_d", nullptr},
        {"%5Y", nullptr},
        {"%Q", nullptr},
        {"100%", nullptr},
        {"", nullptr},
    };
    // Flags and conversions outside the accepted set are refused, as are a trailing lone '%' and
    // an empty pattern. %e pads with a space, giving " 5".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        QString out = "kept";
        EXPECT_EQ(FormatTime(t, c.pattern, out), c.text != nullptr);
        EXPECT_EQ(out, c.text ? QString(c.text) : QString("kept"));
    }
}

TEST_P(DateFormatTest, StrftimeLimits)
{
    QString out;
    EXPECT_TRUE(FormatTime(Local(2024, 3, 5), QString(199, 'x'), out));
    EXPECT_EQ(out.size(), 199);
    // 200 pattern characters are refused. The third call's pattern is only 140 characters, yet its
    // output of 100 + 20 × 7 = 240 characters is refused, so the limit also covers the result.
    EXPECT_FALSE(FormatTime(Local(2024, 3, 5), QString(200, 'x'), out));
    EXPECT_FALSE(FormatTime(Local(2024, 3, 5), QString(100, 'x') + QString("%A").repeated(20), out));
    EXPECT_FALSE(FormatTime(-1, "%Y", out));
    // 32535215999 is the last second accepted; one second later is refused.
    EXPECT_TRUE(FormatTime(32535215999, "%Y", out));  // last second of the year 3000, UTC
    EXPECT_FALSE(FormatTime(32535216000, "%Y", out));
}

// Shifting a date keeps its wall-clock time across a change of daylight-saving time.
TEST_P(DateFormatTest, ShiftKeepsClockAcrossDaylightSaving)
{
    // Berlin is on standard time in January and summer time in July, so the UTC offsets differ by
    // an hour. The shift must still land on the same local clock time.
    UseZone("Europe/Berlin");
    EXPECT_EQ(AddMonths(Local(2024, 1, 15, 12, 0, 0), 6), Local(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(AddMonths(Local(2024, 7, 15, 23, 30, 0), -6), Local(2024, 1, 15, 23, 30, 0));
    EXPECT_EQ(AddYears(Local(2023, 7, 1, 0, 30, 0), 1), Local(2024, 7, 1, 0, 30, 0));
}

}  // namespace

}  // namespace date_format_test
