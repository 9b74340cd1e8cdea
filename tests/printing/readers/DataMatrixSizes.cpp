/*
 * Looks up a Data Matrix symbol size, given in rows and columns of modules, in a fixed table and
 * returns its one-based position in that table.
 */
#include "tests/printing/readers/DataMatrixSizes.h"

namespace printout {

namespace {

struct ModuleCount {
    int rows, columns;
};

// zint option_2 1 to 30: the 24 square sizes, then the 6 rectangles.
constexpr ModuleCount kSizes[] = {{10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 18},   {20, 20},   {22, 22},   {24, 24},
                           {26, 26}, {32, 32}, {36, 36}, {40, 40}, {44, 44},   {48, 48},   {52, 52},   {64, 64},
                           {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
                           {8, 18},  {8, 32},  {12, 26}, {12, 36}, {16, 36},   {16, 48}};

}  // namespace

// This is a linear search. 10 × 10 gives 1 and 8 × 18 gives 25, the first rectangle. A swapped 18
// × 8 matches nothing and gives 0.
int DataMatrixSizeOption(int rows, int columns)
{
    for (int i = 0; i < static_cast<int>(sizeof kSizes / sizeof kSizes[0]); ++i)
        if (kSizes[i].rows == rows && kSizes[i].columns == columns) return i + 1;
    return 0;
}

}  // namespace printout
