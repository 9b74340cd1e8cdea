#include "printing/engine/CpclTextFonts.h"

#include <algorithm>
#include <cstdlib>

namespace morvak {

const CpclFont kZprtFonts[4] = {{16, 0, 0, 0}, {20, 7, 0, 0}, {24, 5, 0, 0}, {32, 4, 0, 0}};
const CpclFont kHprtA300SFonts[4] = {{16, 20, 0, 0}, {20, 3, 0, 0}, {24, 5, 0, 0}, {32, 4, 0, 0}};
const CpclFont kSprtFonts[7] = {{16, 55, 0, 0},  {24, 24, 0, 0},  {32, 55, 11, 0}, {48, 24, 11, 0},
                                {64, 55, 33, 0}, {72, 24, 22, 0}, {96, 24, 33, 0}};
const CpclFont kZicoxFonts[7] = {{16, 55, 16, 0}, {24, 24, 24, 0}, {32, 56, 32, 0}, {48, 24, 48, 2},
                                 {64, 55, 48, 3}, {72, 24, 72, 3}, {96, 55, 64, 4}};
const CpclFont kId322Fonts[7] = {{16, 55, 0, 0}, {24, 24, 0, 0},  {32, 4, 0, 0}, {48, 24, 11, 0},
                                 {64, 4, 11, 0}, {72, 24, 22, 0}, {96, 4, 22, 0}};

CpclFont NearestCpclFont(std::span<const CpclFont> table, int32_t h)
{
    const auto distance = [h](const CpclFont& row) { return std::llabs(int64_t{h} - row.height); };
    return *std::min_element(table.begin(), table.end(),
                             [&](const CpclFont& a, const CpclFont& b) { return distance(a) < distance(b); });
}

CpclFont HprtFont(int32_t h)
{
    if (h <= 16) return {h, 55, 0, 1};
    const int32_t r24 = h % 24, r16 = h % 16;
    if (r24 < r16) return {h, 8, 0, std::max(1, h / 24)};
    const int32_t count = h / 16 + (r16 >= 8 ? 1 : 0);
    if (count % 2 == 1) return {h, 55, 0, std::max(1, count)};
    return {h, 4, 0, std::max(1, count / 2)};
}

CpclFont LargeCpclFont(int32_t h)
{
    const bool by24 = h % 24 < h % 16;
    const int32_t unit = by24 ? 24 : 16;
    return {h, by24 ? 24 : 55, h / unit * unit, h / unit};
}

}  // namespace morvak
