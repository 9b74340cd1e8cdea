#pragma once
// A picture in IPL's graphic byte form: 0x21, x, y + H8 - 1 and then the column codes of
// IplGraphicsStream, left to right, H8 being the picture's height rounded up to a multiple of 8.
// The origin is the first cell of the first column: the printer loads each column upwards from the
// origin's row and moves one column right after each, so the picture's top row lands on y, its
// left column on x, and the rows added by the rounding lie below the picture, always white.

#include <QImage>
#include <cstdint>
#include <string>

namespace morvak {

// Appends the graphic of picture (black where its luma is below its OtsuThreshold; with invert,
// where it is not) with its top-left corner at (x, y). False, with nothing appended, for a null
// picture or when x, y or y + H8 - 1 lies outside 0…IplGraphicsStream::kMaxNumber.
bool IplGraphic(const QImage& picture, std::string& out, bool invert, int64_t x, int64_t y);

}  // namespace morvak
