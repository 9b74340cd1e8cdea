#include "model/design/SymbolGeometry.h"

#include <algorithm>

#include "barcode/SymbolPlacement.h"
#include "platform/ColorRef.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

constexpr float kUnitsPerInch = 2540.0f;

}  // namespace

int32_t DotsToUnits(int64_t dots, int32_t dpi)
{
    if (dpi < 1) return 0;
    return RoundToInt(static_cast<float>(dots) * kUnitsPerInch / static_cast<float>(dpi));
}

int32_t UnitsToDots(int64_t units, int32_t dpi)
{
    return RoundToInt(static_cast<float>(units) * static_cast<float>(dpi) / kUnitsPerInch);
}

int32_t WithMargins(int64_t length, int32_t margin)
{
    return SaturateToInt32(length + 2 * int64_t{margin});
}

int64_t LimitSteps(int64_t steps, bool forward, int64_t limit)
{
    return forward ? std::clamp<int64_t>(steps, 0, std::max<int64_t>(limit, 0))
                   : std::clamp<int64_t>(steps, std::min<int64_t>(limit, 0), 0);
}

void FillSymbolBackground(QPainter& graphics, const RectF& box, int32_t backColor, int32_t foreColor)
{
    if (PaintsSymbolBackground(backColor, foreColor)) FillRectangle(graphics, OpaqueColor(backColor), box);
}

QPainterPath FillPlacedSymbol(QPainter& graphics, const std::shared_ptr<const DPathInfo>& symbol, PointF at,
                              float sx, float sy, int32_t foreColor, const PlacedSymbolCache& kept)
{
    const QPainterPath& placed =
        kept.Get(PlacedSymbolKey{symbol, at, sx, sy}, [&] { return PlaceSymbol(symbol->path, at, sx, sy); });
    FillPathByFigures(graphics, placed, OpaqueColor(foreColor));
    return placed;
}

void DrawRefusedOutline(QPainter& graphics, const RectF& box)
{
    QPen pen(QColor(220, 0, 0), 0, Qt::DashLine);
    pen.setCosmetic(true);
    graphics.save();
    graphics.setPen(pen);
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(QRectF(box.x, box.y, box.width, box.height));
    graphics.restore();
}

}  // namespace morvak
