#include <gtest/gtest.h>

#include <climits>

#include "model/file/RecordClamp.h"

namespace record_clamp_test {

using namespace morvak;

TEST(RecordClamp, EachKindOfValueStopsAtItsLimits)
{
    struct Case {
        int32_t (*clamp)(int32_t);
        int32_t in;
        int32_t out;
    };
    const Case cases[] = {
        {ClampPosition, INT32_MIN, -1'000'000},
        {ClampPosition, -1'000'000, -1'000'000},
        {ClampPosition, 1'000'001, 1'000'000},
        {ClampPosition, -25, -25},
        {ClampLength, -1, 0},
        {ClampLength, INT32_MAX, 1'000'000},
        {ClampLength, 1'000'000, 1'000'000},
        {ClampModuleSize, 0, 1},
        {ClampModuleSize, 101, 100},
        {ClampModuleSize, 7, 7},
        {ClampFontLineHeight, -12, 1},
        {ClampFontLineHeight, 100'001, 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.clamp(c.in), c.out);
    }
}

TEST(RecordClamp, AnglesReduceIntoOneTurn)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},    {-90, 270}, {450, 90}, {360, 0},
                                                 {-360, 0}, {359, 359}, {-1, 359}, {INT32_MIN, 232}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ReduceAngle(in), out) << in;
}

}  // namespace record_clamp_test
