#pragma once

namespace morvak {

// π to five places: label angles have always been converted between degrees and radians with
// this value, and the exact one would move laid-out text and samples by a little.
inline constexpr double kLegacyPi = 3.14159;

}  // namespace morvak
