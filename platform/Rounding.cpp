#include "platform/Rounding.h"

#include <cmath>

int32_t RoundToInt(float x)
{
    const float r = x > 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
    return static_cast<int32_t>(r);
}

int32_t RoundToIntD(double x)
{
    const double r = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    return static_cast<int32_t>(r);
}
