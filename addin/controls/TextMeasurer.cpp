/*
 * Measures text through Qt font metrics of the converted font: the width is the text's horizontal
 * advance, the height the font's line height. Screen returns one instance, built on first use.
 */
#include "addin/controls/TextMeasurer.h"

#include <QFontMetrics>

#include "platform/LogFont.h"

namespace morvak {

namespace {

class ScreenMeasurer : public TextMeasurer {
public:
    Size Measure(const LOGFONTW& font, const QString& text) const override
    {
        const QFontMetrics metrics(LogFontToQFont(font));
        return Size{metrics.horizontalAdvance(text), metrics.height()};
    }
};

}  // namespace

const TextMeasurer& TextMeasurer::Screen()
{
    static const ScreenMeasurer measurer;
    return measurer;
}

}  // namespace morvak
