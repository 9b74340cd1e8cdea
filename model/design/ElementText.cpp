#include "model/design/ElementText.h"

#include <cstring>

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

bool operator==(const TextDrawKey& a, const TextDrawKey& b)
{
    const TextBlockStyle& s = a.style;
    const TextBlockStyle& t = b.style;
    return a.scale == b.scale && a.box == b.box && a.effect == b.effect && a.circleStep == b.circleStep &&
           s.singleLine == t.singleLine && s.autoSize == t.autoSize && s.shrinkToFit == t.shrinkToFit &&
           s.boxBackground == t.boxBackground && s.hAlign == t.hAlign && s.vAlign == t.vAlign &&
           s.lineSpacing == t.lineSpacing && std::memcmp(&a.font, &b.font, sizeof(LOGFONTW)) == 0 && a.text == b.text;
}

}  // namespace morvak
