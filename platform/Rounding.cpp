#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace {

// A whole number in a double, kept within int32; NaN gives 0.
int32_t ClampWhole(double r)
{
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace

int32_t RoundToInt(float x)
{
    const float r = x > 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
    return ClampWhole(r);
}

int32_t RoundToIntD(double x)
{
    const double r = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    return ClampWhole(r);
}

int32_t TruncateToInt(float x)
{
    return ClampWhole(std::trunc(x));
}

int32_t SaturateToInt32(int64_t x)
{
    return ClampWhole(static_cast<double>(x));
}

int32_t MulDiv(int32_t a, int32_t b, int64_t c)
{
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const uint64_t p = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t d = c < 0 ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
    const uint64_t magnitude = p / d + (p % d >= d - d / 2 ? 1 : 0);  // halves away from zero
    if (magnitude > 2147483647) return -1;
    const auto result = static_cast<int32_t>(magnitude);
    return (product < 0) != (c < 0) ? -result : result;
}
