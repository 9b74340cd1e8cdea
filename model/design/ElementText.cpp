#include "model/design/ElementText.h"

#include "model/file/RecordClamp.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"

namespace morvak {

LOGFONTW DefaultTextFont()
{
    LOGFONTW font;
    font.lfHeight = MulDiv(9, 2540, 72);
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("宋体"));
    return font;
}

LOGFONTW FontFromRecord(const LOGFONTW& stored)
{
    LOGFONTW font = stored;
    font.lfHeight = StoredLineHeight(stored);
    return font;
}

GdiFont ElementFont(const LOGFONTW& font, float k)
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight) * k);
}

RectF MeasureText(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format)
{
    return TextLayout(text, font, rect, format).Bounds();
}

RectF ToRectF(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace morvak
