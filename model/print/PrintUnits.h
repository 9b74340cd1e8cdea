#pragma once
// Units and colour rules of the print-time model. Record values are in 0.01 mm (after the clamps of
// model/file/RecordClamp.h); every print-time object keeps them twice: in tenths of a millimetre
// and in printer dots at the job's resolution. R below rounds halves away from zero.

#include <QColor>
#include <QPen>
#include <cstdint>

#include "platform/LOGFONTW.h"

namespace morvak {

// Dot values saturate here, so that a position plus a length (or a dot offset) never leaves int32
// even at absurd resolutions.
constexpr int32_t kMaxDots = (1 << 30) - 1;

// R(v / 10): 0.01 mm to 0.1 mm. 150 → 15, −25 → −3.
int32_t ToTenths(int32_t v);

// R(v × (dpi / 2540)), the factor formed first in double precision: the element classes' form.
int32_t ToDots(int32_t v, int32_t dpi);

// R((dpi × v) / 2540) with the product in 64 bits: the paper's form. It differs from ToDots by
// one dot at most, where the exact quotient ends in one half.
int32_t ToPaperDots(int32_t v, int32_t dpi);

// A code's module size (dots at the label's design resolution) at the print resolution dpi: the
// stored value (clamped to 1..100) unchanged at the design dpi, else MulDiv(v, dpi, designDpi),
// and 1 when that is not positive.
int32_t PrintModuleSize(int32_t v, int32_t dpi, int32_t designDpi);

// The stored font with lfHeight as the line height in dots at dpi (StoredLineHeight of
// model/file/RecordClamp.h).
LOGFONTW ToDotFont(const LOGFONTW& font, int32_t dpi);

// a + b with wrap-around instead of overflow: Offset(d) followed by Offset(−d) always restores
// a dot field exactly.
constexpr int32_t AddDots(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The monochrome rule: opaque black when the colour's luma is below 128, else opaque white. A
// negative colour is judged by its three colour bytes.
QColor MonochromeColor(int32_t colorRef);

// The pen of every line and outline: lineColor (black when monochrome), width in dots as world
// units, and the dash pattern of lineStyle (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot).
QPen OutlinePen(bool monochrome, int32_t lineColor, int32_t lineWidth, int32_t lineStyle);

}  // namespace morvak
