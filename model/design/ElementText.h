#pragma once
// Steps shared by the designer's text elements (single-line and multi-line text, serial numbers):
// their initial font, their font at a scale and the measuring of their text. Colours, the stored
// font height and the placing of text in a box are shared with the print-time texts in platform/.

#include <QString>
#include <cstdint>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"
#include "platform/LogFont.h"
#include "platform/StringFormat.h"
#include "platform/TextBlock.h"

namespace morvak {

// The initial font of a text element: a 9-point line height (318), weight 400, face "宋体".
LOGFONTW DefaultTextFont();

// A text font as a record stores it, made usable: its height becomes the line height that
// StoredLineHeight gives (negative em heights converted, then kept within 1 to 100,000).
LOGFONTW FontFromRecord(const LOGFONTW& stored);

// The font whose line spacing is lfHeight × k: k is 1 for layout in 0.01 mm, the drawing scale
// (device pixels per 0.01 mm) for drawing.
GdiFont ElementFont(const LOGFONTW& font, float k);

// The extent of text laid out with font in rect.
RectF MeasureText(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format);

// A device box as floats.
RectF ToRectF(int32_t x, int32_t y, int32_t width, int32_t height);

// The inputs that a text element's drawn layout depends on, so that a draw with the same inputs
// reuses the layout (LayoutCache). Fields an element does not use stay at their defaults.
struct TextDrawKey {
    QString text;
    LOGFONTW font;
    RectF box;  // device units
    float scale = 0;
    TextBlockStyle style;
    int32_t effect = 0;
    int32_t circleStep = 0;
};
bool operator==(const TextDrawKey& a, const TextDrawKey& b);

}  // namespace morvak
