#pragma once
// Resident fonts of the CPCL dialects: one table per dialect from a nominal height in dots to a
// font number, a size and a magnification, and the choice of a row for a text's height.

#include <cstdint>
#include <span>

namespace morvak {

struct CpclFont {
    int32_t height = 0;  // the nominal height the row stands for
    int32_t font = 0;
    int32_t size = 0;
    int32_t magnification = 0;
};

// Rows by rising height.
extern const CpclFont kZprtFonts[4];
extern const CpclFont kHprtA300SFonts[4];
extern const CpclFont kSprtFonts[7];
extern const CpclFont kZicoxFonts[7];
extern const CpclFont kId322Fonts[7];

// The row whose height is nearest to h; on a tie the lower one. Heights below the first row take
// the first, above the last the last.
CpclFont NearestCpclFont(std::span<const CpclFont> table, int32_t h);

// Magnified fonts: font 8 at h / 24 when h mod 24 < h mod 16, else h / 16 units of 16 rounded to
// the nearer count, odd counts in font 55 and even ones as font 4 at half the count; at least 1.
CpclFont HprtFont(int32_t h);

// Heights from this one on have no row of their own: they use LargeCpclFont.
constexpr int32_t kLargeCpclHeight = 97;
// A large height as whole units of 24 (font 24) when h mod 24 < h mod 16, else of 16 (font 55):
// size is the units' height, magnification their count.
CpclFont LargeCpclFont(int32_t h);

}  // namespace morvak
