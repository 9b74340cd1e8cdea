#pragma once
// Placing a generated symbol path, and the background rule of codes: shared by the designer's and
// the print-time barcodes and 2-D codes.

#include <QPainterPath>
#include <QTransform>
#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

// Whether a code paints its background box: backColor is a colour (not negative) other than the
// module colour foreColor.
bool PaintsSymbolBackground(int32_t backColor, int32_t foreColor);

// The symbol scaled by (sx, sy), then moved to `at` (GDI+ prepend order: the scaling applies first).
QPainterPath PlaceSymbol(const QPainterPath& symbol, PointF at, float sx = 1, float sy = 1);
// The transform PlaceSymbol maps the symbol by.
QTransform SymbolTransform(PointF at, float sx = 1, float sy = 1);

}  // namespace morvak
