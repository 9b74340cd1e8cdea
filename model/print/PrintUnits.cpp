#include "model/print/PrintUnits.h"

#include <algorithm>

#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "platform/BitmapCodec.h"
#include "platform/ColorRef.h"
#include "platform/GdiPen.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

int32_t SaturatedDots(double v)
{
    // Clamping in double before the cast keeps a huge product from leaving int32, however large
    // dpi is.
    return static_cast<int32_t>(std::clamp(RoundHalfAway(v), double{-kMaxDots}, double{kMaxDots}));
}

}  // namespace

int32_t ToTenths(int32_t v)
{
    return static_cast<int32_t>(RoundHalfAway(v / 10.0));
}

int32_t ToDots(int32_t v, int32_t dpi)
{
    const double factor = dpi / 2540.0;
    return SaturatedDots(v * factor);
}

int32_t ToPaperDots(int32_t v, int32_t dpi)
{
    // Widening dpi before the multiply keeps dpi × v exact; at 300 dpi, v = 127 gives 38100 / 2540
    // = 15 dots.
    const int64_t product = static_cast<int64_t>(dpi) * v;
    return SaturatedDots(static_cast<double>(product) / 2540.0);
}

int32_t PrintModuleSize(int32_t v, int32_t dpi, int32_t designDpi)
{
    const int32_t stored = ClampModuleSize(v);
    // At the design resolution the clamped value is returned untouched, with no scaling round
    // trip.
    if (dpi == designDpi) return stored;
    return std::max(MulDiv(stored, dpi, designDpi), 1);
}

LOGFONTW ToDotFont(const LOGFONTW& font, int32_t dpi)
{
    LOGFONTW dots = font;
    dots.lfHeight = ToDots(StoredLineHeight(font), dpi);
    return dots;
}

QColor MonochromeColor(int32_t colorRef)
{
    return Luma(OpaqueColor(colorRef).rgb()) < 128 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QPen OutlinePen(bool monochrome, int32_t lineColor, int32_t lineWidth, int32_t lineStyle)
{
    const QColor color = monochrome ? QColor(0, 0, 0) : OpaqueColor(lineColor);
    return MakeGdiPen(color, static_cast<float>(lineWidth), lineStyle);
}

}  // namespace morvak
