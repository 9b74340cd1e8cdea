#pragma once
// Bounds for values read from element and paper records, applied before any element uses them, so
// that a damaged or hostile file cannot overflow the geometry built from it. Both label models
// take their record values through these.

#include <algorithm>
#include <cstdint>

#include "platform/LOGFONTW.h"

namespace morvak {

constexpr int32_t kMaxRecordPosition = 1'000'000;  // 0.01 mm, either sign
constexpr int32_t kMaxRecordLength = 1'000'000;    // 0.01 mm
constexpr int32_t kMaxModuleSize = 100;
constexpr int32_t kMaxFontLineHeight = 100'000;  // 0.01 mm

// Positions and offsets (x, y, line end points, print offsets): −1,000,000 to 1,000,000.
constexpr int32_t ClampPosition(int32_t v)
{
    return std::clamp(v, -kMaxRecordPosition, kMaxRecordPosition);
}

// Lengths, line widths, margins, gaps and radii: 0 to 1,000,000.
constexpr int32_t ClampLength(int32_t v)
{
    return std::clamp(v, 0, kMaxRecordLength);
}

// Barcode module sizes: 1 to 100.
constexpr int32_t ClampModuleSize(int32_t v)
{
    return std::clamp(v, 1, kMaxModuleSize);
}

// Text font line heights: 1 to 100,000.
constexpr int32_t ClampFontLineHeight(int32_t v)
{
    return std::clamp(v, 1, kMaxFontLineHeight);
}

// The line height (0.01 mm) of a stored text font: a negative height (an em height in pixels, as
// old files keep it) converted as platform/LogFont.h's WithLineHeight does, then clamped.
int32_t StoredLineHeight(const LOGFONTW& font);
// The line height (0.01 mm) a text of this face and style stores for a point size (sign ignored):
// its em height at 96 dpi (platform/LogFont.h's WithPointSize) through StoredLineHeight. Every
// place where a size is typed or chosen stores it so; PointSize gives the size back.
int32_t PointSizeLineHeight(const LOGFONTW& font, int32_t points);

// A rotation in whole degrees reduced into 0..359: −90 → 270, 450 → 90.
constexpr int32_t ReduceAngle(int32_t degrees)
{
    const int32_t r = degrees % 360;
    return r < 0 ? r + 360 : r;
}

}  // namespace morvak
