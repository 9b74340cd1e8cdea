// Serial-number texts from a factor at a fixed time in Asia/Shanghai.
#include <gtest/gtest.h>

#include <QStringList>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "data/FlowNumbers.h"

using morvak::FlowNO;

namespace {

// Times checked with python3's zoneinfo for Asia/Shanghai.
constexpr int64_t k20260307At1000 = 1772848800;  // 2026-03-07 10:00:00
constexpr int64_t k20280229At1000 = 1835402400;  // 2028-02-29 10:00:00

class ShanghaiTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
    void TearDown() override
    {
        if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

using FlowNumbersTest = ShanghaiTime;
using FlowPeriodTest = ShanghaiTime;

// The defaults, last taken earlier the same day.
FlowNO SameDayFactor()
{
    FlowNO flow;
    flow.FID = "F1";
    flow.FUpdateTime = "2026-03-07 09:05:00";
    return flow;
}

// A factor without date part or reset period, the index as wide as `length`.
FlowNO PlainFactor(int32_t length)
{
    FlowNO flow;
    flow.FDateFormat.clear();
    flow.FIndexType = 0;
    flow.FIndexLength = length;
    return flow;
}

// Date and time to the minute, shifted by offset in unit; no index.
FlowNO OffsetFactor(int32_t offset, int32_t unit)
{
    FlowNO flow = PlainFactor(0);
    flow.FDateFormat = "%Y%m%d%H%M";
    flow.FDateOffset = offset;
    flow.FDateOffsetType = unit;
    return flow;
}

struct GenerateCase {
    const char* name;
    std::function<FlowNO()> factor;
    int64_t now;
    int32_t count;
    QStringList texts;
    int32_t next;
};

}  // namespace

TEST_F(FlowNumbersTest, Table)
{
    const GenerateCase cases[] = {
        {"defaults the same day", SameDayFactor, k20260307At1000, 3,
         {"2026030700000", "2026030700001", "2026030700002"}, 3},
        {"prefix, date, infix, index, suffix",
         [] {
             FlowNO f = SameDayFactor();
             f.FPrefix = "批";
             f.FDateFormat = "%y%m";
             f.FInfix = "-";
             f.FSuffix = "号";
             return f;
         },
         k20260307At1000, 1, {"批2603-00000号"}, 1},
        {"length 3 keeps the rightmost digits",
         [] {
             FlowNO f = PlainFactor(3);
             f.FIndex = 12345;
             return f;
         },
         k20260307At1000, 1, {"345"}, 12346},
        {"length 20 keeps the whole padded text",
         [] {
             FlowNO f = PlainFactor(20);
             f.FIndex = 5;
             return f;
         },
         k20260307At1000, 1, {"000000000000000005"}, 6},
        {"negative index",
         [] {
             FlowNO f = PlainFactor(5);
             f.FIndexMin = -10;
             f.FIndex = -5;
             return f;
         },
         k20260307At1000, 1, {"000-5"}, -4},
        {"past the maximum wraps to the minimum",
         [] {
             FlowNO f = PlainFactor(1);
             f.FIndexMin = 1;
             f.FIndexMax = 3;
             f.FIndex = 3;
             return f;
         },
         k20260307At1000, 3, {"3", "1", "2"}, 3},
        {"counting down wraps to the maximum",
         [] {
             FlowNO f = PlainFactor(1);
             f.FIndexMax = 9;
             f.FIndexStep = -1;
             return f;
         },
         k20260307At1000, 2, {"0", "9"}, 8},
        {"a step beyond the range wraps, not modulo",
         [] {
             FlowNO f = PlainFactor(2);
             f.FIndexMax = 10;
             f.FIndexStep = 25;
             return f;
         },
         k20260307At1000, 2, {"00", "00"}, 0},
        {"step 0 keeps the index",
         [] {
             FlowNO f = PlainFactor(2);
             f.FIndex = 4;
             f.FIndexStep = 0;
             return f;
         },
         k20260307At1000, 2, {"04", "04"}, 4},
        {"index above a lowered maximum starts at the minimum",
         [] {
             FlowNO f = PlainFactor(2);
             f.FIndexMin = 2;
             f.FIndexMax = 9;
             f.FIndex = 50;
             return f;
         },
         k20260307At1000, 1, {"02"}, 3},
        {"index out of range counting down starts at the maximum",
         [] {
             FlowNO f = PlainFactor(2);
             f.FIndexMin = 2;
             f.FIndexMax = 9;
             f.FIndex = 1;
             f.FIndexStep = -1;
             return f;
         },
         k20260307At1000, 1, {"09"}, 8},
        {"no overflow next to the int32 limit",
         [] {
             FlowNO f = PlainFactor(10);
             f.FIndexMax = INT32_MAX;
             f.FIndex = INT32_MAX - 1;
             f.FIndexStep = INT32_MAX;
             return f;
         },
         k20260307At1000, 2, {"2147483646", "0000000000"}, INT32_MAX},
        {"day period: a take yesterday resets",
         [] {
             FlowNO f = SameDayFactor();
             f.FIndex = 7;
             f.FUpdateTime = "2026-03-06 23:59:59";
             return f;
         },
         k20260307At1000, 1, {"2026030700000"}, 1},
        {"day period: a take today continues",
         [] {
             FlowNO f = SameDayFactor();
             f.FIndex = 7;
             f.FUpdateTime = "2026-03-07 00:00:00";
             return f;
         },
         k20260307At1000, 1, {"2026030700007"}, 8},
        {"offset -1 day formats yesterday; the period uses today",
         [] {
             FlowNO f = SameDayFactor();
             f.FIndex = 7;
             f.FDateOffset = -1;
             return f;
         },
         k20260307At1000, 1, {"2026030600007"}, 8},
        {"offset +1 year from 29 February",
         [] {
             FlowNO f = SameDayFactor();
             f.FDateOffset = 1;
             f.FDateOffsetType = 0;
             return f;
         },
         k20280229At1000, 1, {"2029022800000"}, 1},
        {"offset +1 month",
         [] { return OffsetFactor(1, 1); },
         k20260307At1000, 1, {"202604071000"}, 0},
        {"offset +15 hours",
         [] { return OffsetFactor(15, 3); },
         k20260307At1000, 1, {"202603080100"}, 0},
        {"offset -30 minutes",
         [] { return OffsetFactor(-30, 4); },
         k20260307At1000, 1, {"202603070930"}, 0},
        {"offset of an unknown unit shifts nothing",
         [] { return OffsetFactor(5, 9); },
         k20260307At1000, 1, {"202603071000"}, 0},
        {"length 0: equal texts, index kept without range check",
         [] {
             FlowNO f = SameDayFactor();
             f.FPrefix = "A";
             f.FInfix = "-";
             f.FSuffix = "Z";
             f.FIndexLength = 0;
             f.FIndex = 200000;
             return f;
         },
         k20260307At1000, 3, {"A20260307-Z", "A20260307-Z", "A20260307-Z"}, 200000},
        {"a pattern the formatter refuses gives no date part",
         [] {
             FlowNO f = SameDayFactor();
             f.FPrefix = "P";
             f.FDateFormat = "%Q";
             f.FInfix = "-";
             return f;
         },
         k20260307At1000, 1, {"P-00000"}, 1},
        {"count 0",
         [] {
             FlowNO f = SameDayFactor();
             f.FIndex = 42;
             return f;
         },
         k20260307At1000, 0, {}, 42},
    };
    for (const GenerateCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts{"stale"};
        EXPECT_EQ(morvak::GenerateFlowNumbers(c.count, c.factor(), texts, c.now), c.next);
        EXPECT_EQ(texts, c.texts);
    }
}

// Numbers further on (a preview) are the tail of one long take, round the ends of the range too.
TEST_F(FlowNumbersTest, NumbersAfterOthersWereTaken)
{
    const struct {
        const char* name;
        int32_t index, min, max, step;
    } factors[] = {
        {"up by 1", 5, 0, 99999, 1},
        {"up by 3 round a short range", 7, 0, 9, 3},
        {"down by 2 round a short range", 3, 1, 8, -2},
        {"step 0", 4, 0, 9, 0},
        {"an index out of range starts at the low end", 50, 0, 9, 1},
        {"a range of one value", 2, 2, 2, 1},
        {"a range upside down", 3, 9, 0, 1},
    };
    for (const auto& f : factors) {
        FlowNO flow = PlainFactor(3);
        flow.FIndex = f.index;
        flow.FIndexMin = f.min;
        flow.FIndexMax = f.max;
        flow.FIndexStep = f.step;
        for (int32_t taken : {0, 1, 4, 37, 1000}) {
            SCOPED_TRACE(std::string(f.name) + ", taken " + std::to_string(taken));
            QStringList all;
            const int32_t next = morvak::GenerateFlowNumbers(taken + 3, flow, all, k20260307At1000);
            QStringList further;
            EXPECT_EQ(morvak::GenerateFlowNumbersAfter(taken, 3, flow, further, k20260307At1000), next);
            EXPECT_EQ(further, all.mid(taken));
        }
        // Far on, without walking there: the same as 1000 on, some whole rounds of the range later.
        const int64_t round = f.step == 0 || f.min > f.max ? 1 : (f.max - f.min) / (f.step > 0 ? f.step : -f.step) + 1;
        QStringList near;
        QStringList far;
        morvak::GenerateFlowNumbersAfter(1000, 3, flow, near, k20260307At1000);
        morvak::GenerateFlowNumbersAfter(1000 + round * (int64_t{1} << 40), 3, flow, far, k20260307At1000);
        EXPECT_EQ(far, near) << f.name;
    }
}

TEST_F(FlowPeriodTest, ComparesThePeriodOfNowWithTheLastTake)
{
    struct Case {
        int32_t type;
        const char* updateTime;
        bool movedOn;
    } const cases[] = {
        {1, "2026-01-01 00:00:00", false}, {1, "2025-12-31 23:59:59", true},
        {2, "2026-03-01 00:00:00", false}, {2, "2026-02-28 23:59:59", true},
        {4, "2026-03-07 00:00:00", false}, {4, "2026-03-06 23:59:59", true},
        {8, "2026-03-07 10:59:59", false}, {8, "2026-03-07 09:59:59", true},  // local hour, not UTC's 02
        {16, "2026-03-07 10:00:59", false}, {16, "2026-03-07 09:59:00", true},
        {4, "", true},                      {4, "2026-03-07", false},
        {0, "", false},                     {3, "1999-01-01 00:00:00", false},
        // A later period stored (the clock was set back): no new period.
        {1, "2027-01-01 00:00:00", false},  {4, "2026-03-08 00:00:30", false},
        {8, "2026-03-07 11:00:00", false},  {16, "2026-03-07 10:01:00", false},
        // No time text to compare with: a new period, as for an empty one.
        {4, "garbage", true},               {8, "2026-03-07", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.updateTime);
        FlowNO flow;
        flow.FIndexType = c.type;
        flow.FUpdateTime = c.updateTime;
        EXPECT_EQ(morvak::FlowPeriodMovedOn(k20260307At1000, flow), c.movedOn);
    }
    EXPECT_EQ(morvak::FlowTimeText(k20260307At1000 + 5 * 60 + 9), "2026-03-07 10:05:09");

    // A take stores its own time, unless the stored one is later.
    FlowNO flow;
    for (const char* stored : {"", "garbage", "2026-03-07 09:59:59"}) {
        flow.FUpdateTime = stored;
        EXPECT_EQ(morvak::FlowTakeTime(k20260307At1000, flow), "2026-03-07 10:00:00") << stored;
    }
    flow.FUpdateTime = "2026-03-07 10:00:30";
    EXPECT_EQ(morvak::FlowTakeTime(k20260307At1000, flow), "2026-03-07 10:00:30");
}
