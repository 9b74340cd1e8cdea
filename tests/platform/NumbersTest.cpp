#include "platform/NumericLocale.h"
#include "platform/Rounding.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsOverflow)
{
    const struct {
        int32_t a, b;
        int64_t c;
        int32_t expected;
    } cases[] = {
        {9, 2540, 72, 318},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {1, -1, 2, -1},
        {-1, -1, 2, 1},
        {7, 1, -2, -4},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {5, 1, 0, -1},
        {2147483647, 2, 1, -1},
        {2147483647, 1, 1, 2147483647},
        {-2147483647, 1, 1, -2147483647},
        {INT32_MIN, 1, 1, -1},
        {65536, 65536, 65536, 65536},
        {2147483647, 2147483647, 2147483647, 2147483647},
        {1000, 1, 4294967294, 0},             // a 64-bit sum of weights
        {1000, 2147483647, 4294967294, 500},  // one half of it
        {1000, 2147483647, INT64_MIN, 0},     // no overflow in the divisor's magnitude
        {-3, 1, 2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.c));
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(NumericLocale, NumbersKeepTheirPointUnderAGermanLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QDK_SKIP_MISSING_TOOL() << "no de_DE.UTF-8 locale";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1,5");
    UseCNumericLocale();
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
