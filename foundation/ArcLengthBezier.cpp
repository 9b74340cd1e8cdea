#include "foundation/ArcLengthBezier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/LegacyPi.h"

namespace morvak {

namespace {

constexpr double kTolerance = 1e-6;

// A coordinate clamped to int32, so that the coefficients fit 64 bits.
double Clamped(double v)
{
    return std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()),
                      static_cast<double>(std::numeric_limits<int32_t>::max()));
}

// Length of a curve whose speed is |alpha t + beta| from t = 0 to 1 (alpha >= 0): the speed of a
// curve whose two legs lie on one line.
double LinearSpeedLength(double alpha, double beta)
{
    if (beta >= 0) return alpha / 2 + beta;
    if (alpha <= -beta) return -(alpha / 2 + beta);
    const double r = -beta / alpha;  // where the curve turns back
    return alpha * (0.5 - r * r) + beta * (1 - 2 * r);
}

}  // namespace

void ArcLengthBezier::Build(double x0, double y0, double x1, double y1, double x2, double y2, int32_t n)
{
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    n_ = n;
    points_.clear();
    angles_.clear();
    if (n < 1) return;
    for (double v : {x0, y0, x1, y1, x2, y2})
        if (!std::isfinite(v)) return;

    SetCoefficients();
    const int64_t count = static_cast<int64_t>(n) + 1;
    points_.resize(count);
    angles_.resize(count);
    for (int64_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double t = degenerate_ ? u : SolveParameter(u, u * totalLength_);
        points_[i] = PointAt(t);
        angles_[i] = AngleAt(t);
    }
}

void ArcLengthBezier::SetCoefficients()
{
    const double px0 = Clamped(x0_), py0 = Clamped(y0_), px1 = Clamped(x1_), py1 = Clamped(y1_),
                 px2 = Clamped(x2_), py2 = Clamped(y2_);
    const auto truncated = [](double v) { return static_cast<int64_t>(std::trunc(v)); };
    ax_ = truncated(px0 - 2 * px1 + px2);
    ay_ = truncated(py0 - 2 * py1 + py2);
    bx_ = truncated(2 * px1 - 2 * px0);
    by_ = truncated(2 * py1 - 2 * py0);
    // The products reach 2^69: exact integers where they fit 53 bits, never an overflow.
    const auto d = [](int64_t v) { return static_cast<double>(v); };
    a_ = 4 * (d(ax_) * d(ax_) + d(ay_) * d(ay_));
    b_ = 4 * (d(ax_) * d(bx_) + d(ay_) * d(by_));
    c_ = d(bx_) * d(bx_) + d(by_) * d(by_);

    // Legs on one line pointing apart: the speed reaches 0, the closed form has no value.
    const __int128 cross = static_cast<__int128>(ax_) * by_ - static_cast<__int128>(ay_) * bx_;
    const __int128 dot = static_cast<__int128>(ax_) * bx_ + static_cast<__int128>(ay_) * by_;
    const bool foldsBack = cross == 0 && dot < 0;
    degenerate_ = !(a_ > 0) || !(c_ > 0) || foldsBack || !(b_ + 2 * std::sqrt(a_) * std::sqrt(c_) > 0);
    if (!degenerate_) {
        totalLength_ = LengthTo(1);
        degenerate_ = !std::isfinite(totalLength_);
    }
    if (degenerate_) totalLength_ = LinearSpeedLength(std::sqrt(a_), b_ < 0 ? -std::sqrt(c_) : std::sqrt(c_));
}

double ArcLengthBezier::Speed(double t) const
{
    return std::sqrt(a_ * t * t + b_ * t + c_);
}

double ArcLengthBezier::LengthTo(double t) const
{
    const double s = Speed(t);
    const double sa = std::sqrt(a_);
    const double sc = std::sqrt(c_);
    return (2 * sa * (2 * a_ * t * s + b_ * (s - sc)) +
            (b_ * b_ - 4 * a_ * c_) * (std::log(b_ + 2 * sa * sc) - std::log(b_ + 2 * a_ * t + 2 * sa * s))) /
           (8 * std::pow(a_, 1.5));
}

double ArcLengthBezier::SolveParameter(double t0, double l) const
{
    if (degenerate_) return t0;
    double t = t0;
    for (int round = 0; round < kMaxRounds; ++round) {
        const double next = std::clamp(t - (LengthTo(t) - l) / Speed(t), 0.0, 1.0);
        if (!std::isfinite(next)) return t;
        if (std::fabs(t - next) < kTolerance) return next;
        t = next;
    }
    return t;
}

ArcLengthBezier::Point ArcLengthBezier::PointAt(double t) const
{
    const double u = 1 - t;
    return Point{u * u * x0_ + 2 * t * u * x1_ + t * t * x2_, u * u * y0_ + 2 * t * u * y1_ + t * t * y2_};
}

double ArcLengthBezier::AngleAt(double t) const
{
    const double u = 1 - t;
    const double dx = (u * x1_ + t * x2_) - (u * x0_ + t * x1_);
    const double dy = (u * y1_ + t * y2_) - (u * y0_ + t * y1_);
    return std::atan2(dx, dy) * 180 / kLegacyPi;
}

}  // namespace morvak
