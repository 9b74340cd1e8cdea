#include "barcode/SymbolPlacement.h"

#include "platform/GdiMatrix.h"

namespace morvak {

bool PaintsSymbolBackground(int32_t backColor, int32_t foreColor)
{
    return backColor >= 0 && backColor != foreColor;
}

QPainterPath PlaceSymbol(const QPainterPath& symbol, PointF at, float sx, float sy)
{
    return SymbolTransform(at, sx, sy).map(symbol);
}

QTransform SymbolTransform(PointF at, float sx, float sy)
{
    GdiMatrix placement;
    placement.Translate(at.x, at.y);
    placement.Scale(sx, sy);  // prepended: the scaling applies first
    return placement.ToQTransform();
}

}  // namespace morvak
