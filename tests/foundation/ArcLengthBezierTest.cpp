// The sampler against an independent arc length: the curve summed over 100,000 straight pieces.
#include "foundation/ArcLengthBezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

using morvak::ArcLengthBezier;

namespace {

struct Xy {
    double x;
    double y;
};

// A quadratic p(t) = p0 + b t + a t² (a and b as given), cut into straight pieces.
class Polyline {
public:
    // lengths_[i] is the summed length of the first i straight pieces, so lengths_[0] is 0 and
    // back() is the whole curve.
    Polyline(Xy p0, Xy a, Xy b, int pieces = 100000) : p0_(p0), a_(a), b_(b), lengths_(pieces + 1)
    {
        Xy last = At(0);
        for (int i = 1; i <= pieces; ++i) {
            const Xy p = At(static_cast<double>(i) / pieces);
            lengths_[i] = lengths_[i - 1] + std::hypot(p.x - last.x, p.y - last.y);
            last = p;
        }
    }
    // The curve through three control points.
    static Polyline Through(Xy p0, Xy p1, Xy p2)
    {
        // Expands (1-t)²P0 + 2t(1-t)P1 + t²P2 into p0 + b t + a t², with a = P0 - 2P1 + P2 and b =
        // 2(P1 - P0).
        return Polyline(p0, Xy{p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}, Xy{2 * (p1.x - p0.x), 2 * (p1.y - p0.y)});
    }

    double Length() const { return lengths_.back(); }
    // The parameter at which the arc reaches fraction f of the length.
    double ParameterAt(double f) const
    {
        // A linear scan finds the first piece whose end reaches the target, then interpolates
        // within it, and a zero-length piece gives its start. The piece index plus that fraction,
        // divided by the piece count, is the parameter.
        const double target = f * Length();
        size_t i = 1;
        while (i + 1 < lengths_.size() && lengths_[i] < target) ++i;
        const double piece = lengths_[i] - lengths_[i - 1];
        const double within = piece > 0 ? (target - lengths_[i - 1]) / piece : 0;
        return (static_cast<double>(i - 1) + within) / static_cast<double>(lengths_.size() - 1);
    }
    Xy At(double t) const { return Xy{p0_.x + b_.x * t + a_.x * t * t, p0_.y + b_.y * t + a_.y * t * t}; }

private:
    Xy p0_, a_, b_;
    std::vector<double> lengths_;
};

double Distance(ArcLengthBezier::Point p, Xy q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

TEST(ArcLengthBezier, SymmetricArcIsSampledAtEqualArcSteps)
{
    ArcLengthBezier arc;
    // Build takes the three control points as x, y pairs and a count n, and yields n + 1 samples
    // starting at P0, each with an angle.
    arc.Build(0, 50, 100, 0, 200, 50, 3);
    ASSERT_EQ(arc.Points().size(), 4u);
    ASSERT_EQ(arc.Angles().size(), 4u);
    const Polyline oracle = Polyline::Through({0, 50}, {100, 0}, {200, 50});
    EXPECT_NEAR(arc.TotalLength(), oracle.Length(), 1e-6 * oracle.Length());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // With n = 3 the samples after P0 sit at quarters of the arc length, so sample i is at
        // fraction i/4 of the reference length.
        const Xy expected = oracle.At(oracle.ParameterAt(i / 4.0));
        EXPECT_LT(Distance(arc.Points()[i], expected), 1e-4 * oracle.Length());
    }
    // The curve is symmetric about x = 100, so the middle sample is the apex: at t = 0.5, y =
    // 0.25·50 + 0.5·0 + 0.25·50 = 25.
    EXPECT_NEAR(arc.Points()[2].x, 100, 1e-9);
    EXPECT_NEAR(arc.Points()[2].y, 25, 1e-9);
    EXPECT_NEAR(arc.Points()[1].x + arc.Points()[3].x, 200, 1e-6);
    EXPECT_NEAR(arc.Points()[1].y, arc.Points()[3].y, 1e-6);
    // Degrees are radians × 180 / 3.14159, so the apex reads 90.000076 and the mirrored angles
    // lie symmetric about it: 90 ± a within 1.6e-4.
    EXPECT_NEAR(arc.Angles()[2], 90 * 3.141592653589793 / 3.14159, 1e-9);
    EXPECT_NEAR(arc.Angles()[2], 90, 1e-4);
    EXPECT_NEAR(arc.Angles()[1] + arc.Angles()[3], 2 * arc.Angles()[2], 1e-6);
    const double a = arc.Angles()[1] - 90;
    EXPECT_GT(a, 10);
    EXPECT_NEAR(90 - arc.Angles()[3], a, 2e-4);

    EXPECT_NEAR(arc.Points()[0].x, 0, 1e-12) << "sample 0 is P0";
    EXPECT_NEAR(arc.Points()[0].y, 50, 1e-12);
}

TEST(ArcLengthBezier, CountsBelowOneGiveNoSamplesAndOneGivesStartAndMiddle)
{
    for (int32_t n : {0, -1, std::numeric_limits<int32_t>::min()}) {
        ArcLengthBezier arc;
        // A first build with five samples means a count below 1 must clear the earlier result
        // rather than keep it.
        arc.Build(0, 50, 100, 0, 200, 50, 5);
        arc.Build(0, 50, 100, 0, 200, 50, n);
        EXPECT_TRUE(arc.Points().empty()) << n;
        EXPECT_TRUE(arc.Angles().empty()) << n;
    }

    // P0 → P1 points along +x then +y: angle atan2(30, 40) from +y, π taken as 3.14159.
    ArcLengthBezier arc;
    arc.Build(10, 20, 40, 60, 150, 70, 1);
    ASSERT_EQ(arc.Points().size(), 2u);
    EXPECT_EQ(arc.Points()[0].x, 10);
    EXPECT_EQ(arc.Points()[0].y, 20);
    EXPECT_NEAR(arc.Angles()[0], std::atan2(30.0, 40.0) * 180 / 3.14159, 1e-12);
    const Polyline oracle = Polyline::Through({10, 20}, {40, 60}, {150, 70});
    // The one extra sample lies at half the arc length.
    EXPECT_LT(Distance(arc.Points()[1], oracle.At(oracle.ParameterAt(0.5))), 1e-4 * oracle.Length());
}

TEST(ArcLengthBezier, FractionalControlPointsSpaceByTheTruncatedPolynomial)
{
    // a = trunc(0.9 - 10 + 10.9, 0.9 - 21 + 0.2) = (1, -19), b = trunc(10 - 1.8, 21 - 1.8) = (8, 19).
    const double x0 = 0.9, y0 = 0.9, x1 = 5.0, y1 = 10.5, x2 = 10.9, y2 = 0.2;
    ArcLengthBezier arc;
    arc.Build(x0, y0, x1, y1, x2, y2, 4);
    // The reference for the length is the truncated polynomial placed at the origin, since the
    // start point does not change a length.
    const Polyline truncated({0, 0}, {1, -19}, {8, 19});
    EXPECT_NEAR(arc.TotalLength(), truncated.Length(), 1e-6 * truncated.Length());
    const Polyline exact = Polyline::Through({x0, y0}, {x1, y1}, {x2, y2});
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // Each point lies on the exact curve, but at the parameter where the truncated curve
        // reaches i/5 of its length. The second check shows this differs from exact arc spacing by
        // more than 0.01.
        const Xy expected = exact.At(truncated.ParameterAt(i / 5.0));
        EXPECT_LT(Distance(arc.Points()[i], expected), 1e-6 * truncated.Length());
        EXPECT_GT(Distance(arc.Points()[i], exact.At(exact.ParameterAt(i / 5.0))), 1e-2) << "not the exact spacing";
    }
}

TEST(ArcLengthBezier, NearlyFoldedBackCurveStillFollowsTheArc)
{
    // Out 100 along x and back 50, one unit off the line: the speed nearly vanishes at t = 2/3.
    ArcLengthBezier arc;
    arc.Build(0, 0, 100, 0, 50, 1, 7);
    const Polyline oracle = Polyline::Through({0, 0}, {100, 0}, {50, 1});
    EXPECT_NEAR(arc.TotalLength(), oracle.Length(), 1e-6 * oracle.Length());
    // Seven samples after P0 fall at eighths of the length, including around the near-stop at t =
    // 2/3.
    for (int i = 1; i <= 7; ++i)
        EXPECT_LT(Distance(arc.Points()[i], oracle.At(oracle.ParameterAt(i / 8.0))), 1e-4 * oracle.Length()) << i;
}

TEST(ArcLengthBezier, WideCoordinatesNeitherOverflowNorLoseAccuracy)
{
    // Coefficients of ±4e9: past 32 bits, well within 64.
    ArcLengthBezier arc;
    // Here a = (0, -4e9) and b = (4e9, 4e9).
    arc.Build(-2e9, 0, 0, 2e9, 2e9, 0, 3);
    const Polyline oracle = Polyline::Through({-2e9, 0}, {0, 2e9}, {2e9, 0});
    EXPECT_NEAR(arc.TotalLength(), oracle.Length(), 1e-6 * oracle.Length());
    for (int i = 1; i <= 3; ++i)
        EXPECT_LT(Distance(arc.Points()[i], oracle.At(oracle.ParameterAt(i / 4.0))), 1e-4 * oracle.Length()) << i;

    arc.Build(-1e300, 5, 1e18, -1e18, 1e300, 5, 3);  // clamped for the length, evaluated exactly
    ASSERT_EQ(arc.Points().size(), 4u);
    // With such coordinates only finiteness of the points and angles is checked, not position.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(arc.Points()[i].x) && std::isfinite(arc.Points()[i].y)) << i;
        EXPECT_TRUE(std::isfinite(arc.Angles()[i])) << i;
    }
}

TEST(ArcLengthBezier, DegenerateCurvesAreSampledByParameterAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double x0, y0, x1, y1, x2, y2;
        size_t samples;
    };
    // In every finite row a and b are parallel or zero, so the curve stays on one straight line. A
    // count of 5 then gives six finite samples, while a NaN or infinite coordinate gives none.
    const Case cases[] = {
        {"straight segment", 0, 0, 50, 50, 100, 100, 6},
        {"three equal points", 7, 7, 7, 7, 7, 7, 6},
        {"P1 on P0", 0, 0, 0, 0, 100, 40, 6},
        {"fold-back", 0, 0, 100, 0, 50, 0, 6},
        {"zero-width arc box", 30, 50, 30, 0, 30, 50, 6},
        {"NaN", nan, 0, 50, 50, 100, 100, 0},
        {"infinite", 0, 0, 50, inf, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcLengthBezier arc;
        auto fastest = std::chrono::steady_clock::duration::max();
        for (int run = 0; run < 5; ++run) {  // the fastest of five, so that a busy machine does not count
            const auto start = std::chrono::steady_clock::now();
            arc.Build(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, 5);
            fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
        }
        EXPECT_LT(fastest, std::chrono::milliseconds(1));
        ASSERT_EQ(arc.Points().size(), c.samples);
        ASSERT_EQ(arc.Angles().size(), c.samples);
        for (size_t i = 0; i < c.samples; ++i) {
            EXPECT_TRUE(std::isfinite(arc.Points()[i].x) && std::isfinite(arc.Points()[i].y)) << i;
            EXPECT_TRUE(std::isfinite(arc.Angles()[i])) << i;
        }
        EXPECT_TRUE(std::isfinite(arc.TotalLength()));
    }

    ArcLengthBezier line;
    // With a = 0, parameter and arc length are proportional, so four samples fall at fifths of the
    // way: 20 apart in both x and y. Each angle is 45 degrees, scaled by π / 3.14159.
    line.Build(0, 0, 50, 50, 100, 100, 4);  // even in arc length
    EXPECT_NEAR(line.TotalLength(), std::hypot(100, 100), 1e-9);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(line.Points()[i].x, 20.0 * i, 1e-9);
        EXPECT_NEAR(line.Points()[i].y, 20.0 * i, 1e-9);
        EXPECT_NEAR(line.Angles()[i], 45 * 3.141592653589793 / 3.14159, 1e-9);
    }
    ArcLengthBezier fold;  // out 50 and back 25 along x
    // Here x(t) = 200t - 150t² peaks at 66.67 when t = 2/3 and ends at 50, so the reference length
    // is 66.67 + 16.67 = 83.33.
    fold.Build(0, 0, 100, 0, 50, 0, 3);
    EXPECT_NEAR(fold.TotalLength(), Polyline::Through({0, 0}, {100, 0}, {50, 0}).Length(), 1e-6);
}
