#pragma once
// Rounding with halves away from zero, as the drawing code of the designer expects.

#include <cstdint>

// Nearest int32 to a single-precision value, halves away from zero.
int32_t RoundToInt(float x);

// Nearest int32 to a double, halves away from zero.
int32_t RoundToIntD(double x);
