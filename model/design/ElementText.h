#pragma once
// Steps shared by the text elements (single-line and multi-line text, serial numbers): their
// font at a scale, the stored font height, their colours and the measuring of their text.

#include <QString>
#include <cstdint>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"
#include "platform/StringFormat.h"

namespace morvak {

// The initial font of a text element: a 9-point line height (318), weight 400, face "宋体".
LOGFONTW DefaultTextFont();

// A font whose lfHeight is a line height in 0.01 mm. A negative lfHeight (an em height in pixels,
// as old files keep it) becomes the line height of that em size at 96 pixels per inch, in 0.01 mm.
LOGFONTW WithLineHeight(const LOGFONTW& font);

// The font whose line spacing is lfHeight × k: k is 1 for layout in 0.01 mm, the drawing scale
// (device pixels per 0.01 mm) for drawing.
GdiFont ElementFont(const LOGFONTW& font, float k);

// The text that layout measures: "i" stands in for an empty text.
QString MeasuredText(const QString& content);

// The extent of text laid out with font in rect.
RectF MeasureText(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format);

// Text and background colours (0x00BBGGRR; negative = no background). Inverted, they swap and
// lose their top byte, so an inverted text without background is white on its text colour.
struct TextColors {
    int32_t ink = 0;
    int32_t paper = -1;
};
TextColors TextColorsOf(int32_t textColor, int32_t backColor, bool invert);

// A device box as floats.
RectF ToRectF(int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace morvak
