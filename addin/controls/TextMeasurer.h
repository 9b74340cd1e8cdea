#pragma once
// Text extents for control layout. Controls hold a non-owning pointer, by default to the screen
// measurer; tests swap in a fixed-width one so that layouts do not depend on installed fonts.

#include <QString>

#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"

namespace morvak {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height in pixels of text on one line in font.
    virtual Size Measure(const LOGFONTW& font, const QString& text) const = 0;

    // QFontMetrics of the font as LogFontToQFont resolves it; one shared instance.
    static const TextMeasurer& Screen();
};

}  // namespace morvak
