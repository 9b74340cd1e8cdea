#pragma once
// Rounding with halves away from zero, as the drawing code of the designer expects.

#include <cstdint>

// Nearest int32 to a single-precision value, halves away from zero; values beyond int32 give its
// nearest end, NaN gives 0.
int32_t RoundToInt(float x);

// Nearest int32 to a double, halves away from zero; beyond int32 and NaN as RoundToInt.
int32_t RoundToIntD(double x);

// A single-precision value truncated toward zero; beyond int32 and NaN as RoundToInt.
int32_t TruncateToInt(float x);

// x kept within int32: values beyond it give its nearest end.
int32_t SaturateToInt32(int64_t x);

// a × b / c in 64 bits, rounded half away from zero, as Windows MulDiv: -1 when c is 0 or the
// result does not fit in an int32 (±2147483647). MulDiv(9, 2540, 72) = 318. The divisor may be a
// 64-bit sum.
int32_t MulDiv(int32_t a, int32_t b, int64_t c);
