#pragma once
// Steps shared by the barcode and 2-D code elements: printer dots against 0.01 mm at the paper's
// dpi, and the background and symbol fills of their drawing.

#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <memory>

#include "model/design/DPathInfo.h"
#include "model/design/LayoutCache.h"
#include "platform/Geometry.h"

namespace morvak {

// dots × 2540 / dpi in single precision, rounded half away from zero and kept within int32; 0 when
// dpi < 1.
int32_t DotsToUnits(int64_t dots, int32_t dpi);

// units × dpi / 2540 in single precision, rounded half away from zero and kept within int32.
int32_t UnitsToDots(int64_t units, int32_t dpi);

// length + 2 × margin, kept within int32.
int32_t WithMargins(int64_t length, int32_t margin);

// The whole steps an edge moves on a drag, kept within [0, limit] for a forward drag and within
// [limit, 0] for a backward one: a limit on the wrong side of 0 stops the edge, so no edge ever
// moves against the drag.
int64_t LimitSteps(int64_t steps, bool forward, int64_t limit);

// Fills box with backColor at full opacity when it is a colour (not negative) other than foreColor.
void FillSymbolBackground(QPainter& graphics, const RectF& box, int32_t backColor, int32_t foreColor);

// A symbol as placed for drawing. The key holds the symbol, which never changes in place.
struct PlacedSymbolKey {
    std::shared_ptr<const DPathInfo> symbol;
    PointF at;
    float sx = 0;
    float sy = 0;
    friend bool operator==(const PlacedSymbolKey&, const PlacedSymbolKey&) = default;
};
using PlacedSymbolCache = LayoutCache<PlacedSymbolKey, QPainterPath>;

// The symbol's path scaled by (sx, sy), then moved to at, filled with foreColor at full opacity;
// returns the placed path, which kept holds for the next draw with the same symbol and placing.
QPainterPath FillPlacedSymbol(QPainter& graphics, const std::shared_ptr<const DPathInfo>& symbol, PointF at,
                              float sx, float sy, int32_t foreColor, const PlacedSymbolCache& kept);

// The outline a code shows in place of a symbol it cannot draw: a red dashed frame round box (device
// pixels), one pixel wide at any zoom.
void DrawRefusedOutline(QPainter& graphics, const RectF& box);

}  // namespace morvak
