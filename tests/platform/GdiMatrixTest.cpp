/*
 * Checks GdiMatrix quarter-turn rotation, rotation about a centre and the order of prepended and
 * appended operations. It also checks the rounding helpers that turn floating values into int32:
 * halves go away from zero, truncation goes toward zero, values past the limits saturate, and NaN
 * gives 0.
 */
#include "platform/GdiMatrix.h"
#include "platform/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GdiMatrix, QuarterTurnsAreExactAndComposeToIdentity)
{
    GdiMatrix m;
    m.Rotate(90);
    // The result is exact in integers: (10, 3) turns to (−3, 10). Four quarter turns therefore
    // compare equal to the identity with no tolerance.
    EXPECT_EQ(m.Map(Point{10, 3}), (Point{-3, 10}));
    for (int i = 0; i < 3; ++i) m.Rotate(90);
    EXPECT_EQ(m, GdiMatrix());
}

TEST(GdiMatrix, RotateAtKeepsTheCentreAndPrependAppliesFirst)
{
    GdiMatrix m;
    m.RotateAt(90, PointF{100, 50});
    EXPECT_EQ(m.Map(PointF{100, 50}), (PointF{100, 50}));
    EXPECT_EQ(m.Map(PointF{110, 50}), (PointF{100, 60}));

    GdiMatrix prepend;
    prepend.Translate(5, 0);
    prepend.Scale(2, 2);  // prepended: scale first, then translate
    EXPECT_EQ(prepend.Map(PointF{1, 1}), (PointF{7, 2}));
    GdiMatrix append;
    append.Translate(5, 0);
    // (1, 1) is first translated to (6, 1) and then doubled to (12, 2).
    append.Scale(2, 2, GdiMatrix::Order::Append);  // translate first, then scale
    EXPECT_EQ(append.Map(PointF{1, 1}), (PointF{12, 2}));
}

TEST(Rounding, HalvesGoAwayFromZeroAndSaturate)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        double in;
        int32_t out;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0, 0}, {-0.5, -1}, {1e12, kMax}, {-1e12, kMin}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundToIntD(c.in), c.out);
        // The float overload must agree with the double one on every case, including saturation
        // and NaN.
        EXPECT_EQ(RoundToInt(static_cast<float>(c.in)), c.out);
    }
    const struct {
        float in;
        int32_t out;
    } truncated[] = {{2.9f, 2}, {-2.9f, -2}, {-0.5f, 0}, {1e12f, kMax}, {-1e12f, kMin}, {std::nanf(""), 0}};
    for (const auto& c : truncated) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TruncateToInt(c.in), c.out);
    }
    EXPECT_EQ(SaturateToInt32(int64_t{kMax} + 1), kMax);
    EXPECT_EQ(SaturateToInt32(int64_t{kMin} - 1), kMin);
    EXPECT_EQ(SaturateToInt32(-12345), -12345);
}
