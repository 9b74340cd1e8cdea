#pragma once
// Samples of a quadratic Bézier curve at equal steps of arc length, with the tangent's direction.
// Build(…, n) gives n + 1 samples at arc fractions i / (n + 1), i = 0 … n: the last one lies short
// of the end point. The length follows the polynomial whose coefficients are truncated to integers
// (control points outside int32 are clamped first); the points come from the exact control points.
//
// A curve without a finite closed-form length (a straight or folded-back segment, P1 = P0, all points
// equal) is sampled at the parameters i / (n + 1), which is even in arc length for a straight
// segment. A control point that is not finite gives no samples. Nothing loops without end.

#include <cstdint>
#include <vector>

namespace morvak {

class ArcLengthBezier {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    // Replaces the control points, the count and the samples. n < 1 leaves both lists empty.
    void Build(double x0, double y0, double x1, double y1, double x2, double y2, int32_t n);

    // The parameter t in [0, 1] whose arc length from the start is l, by Newton's method from t0
    // (at most kMaxRounds rounds). A degenerate curve gives t0 back.
    double SolveParameter(double t0, double l) const;

    // Sample i: its point and the angle of its tangent in degrees, measured from +y towards +x
    // (along +x 90, along +y 0, along -x -90). A glyph following the curve turns by 90 - angle.
    const std::vector<Point>& Points() const { return points_; }
    const std::vector<double>& Angles() const { return angles_; }

    double TotalLength() const { return totalLength_; }
    int32_t Count() const { return n_; }
    // Speed coefficients: the squared speed at t is A t² + B t + C.
    double A() const { return a_; }
    double B() const { return b_; }
    double C() const { return c_; }
    bool IsDegenerate() const { return degenerate_; }

    static constexpr int kMaxRounds = 64;

private:
    // Arc length from parameter 0 to t, in closed form.
    double LengthTo(double t) const;
    double Speed(double t) const;
    void SetCoefficients();
    Point PointAt(double t) const;
    double AngleAt(double t) const;

    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int64_t ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0;
    int32_t n_ = 0;
    double totalLength_ = 0;
    double a_ = 0, b_ = 0, c_ = 0;
    bool degenerate_ = false;
    std::vector<Point> points_;
    std::vector<double> angles_;
};

}  // namespace morvak
