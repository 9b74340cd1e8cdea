#include "foundation/TextConversion.h"

#include <cmath>

namespace morvak {

double RoundHalfAway(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

}  // namespace morvak
