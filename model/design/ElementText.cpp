#include "model/design/ElementText.h"

#include "platform/FontStyle.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

constexpr float kScreenDpi = 96.0f;
constexpr float kUnitsPerInch = 2540.0f;

}  // namespace

LOGFONTW DefaultTextFont()
{
    LOGFONTW font;
    font.lfHeight = MulDiv(9, 2540, 72);
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("宋体"));
    return font;
}

LOGFONTW WithLineHeight(const LOGFONTW& font)
{
    if (font.lfHeight >= 0) return font;
    const GdiFont pixels(FaceName(font), FontStyleOf(font), -static_cast<float>(font.lfHeight));
    LOGFONTW converted = font;
    converted.lfHeight = RoundToInt(pixels.LineSpacing() * kUnitsPerInch / kScreenDpi);
    return converted;
}

GdiFont ElementFont(const LOGFONTW& font, float k)
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight) * k);
}

QString MeasuredText(const QString& content)
{
    return content.isEmpty() ? QStringLiteral("i") : content;
}

RectF MeasureText(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format)
{
    return TextLayout(text, font, rect, format).Bounds();
}

TextColors TextColorsOf(int32_t textColor, int32_t backColor, bool invert)
{
    if (!invert) return TextColors{textColor, backColor};
    return TextColors{backColor & 0x00FFFFFF, textColor & 0x00FFFFFF};
}

RectF ToRectF(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace morvak
