#pragma once
// Stand-ins for the add-in control tests: a fixed-width text measurer and a panel whose content is
// a given size. The recording manager and painting helpers come from the control toolkit's tests.

#include <ostream>

#include "addin/controls/TextMeasurer.h"
#include "addin/controls/UIPanel.h"
#include "tests/ui/UITestSupport.h"

// Readable test failures for the geometry types (found by argument lookup).
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << r.toString();
}
inline void PrintTo(const Point& p, std::ostream* os)
{
    *os << p.toString();
}

namespace addintest {

// Every UTF-16 unit is 7 pixels wide; every text is 16 high.
class FixedWidthMeasurer : public morvak::TextMeasurer {
public:
    Size Measure(const LOGFONTW&, const QString& text) const override
    {
        return Size{static_cast<int32_t>(text.size()) * 7, 16};
    }
};

// A panel with content of a fixed size.
class SizedPanel : public morvak::UIPanel {
public:
    explicit SizedPanel(morvak::UIBaseManager* manager) : UIPanel(manager) {}
    void MeasureContent() override
    {
        contentRect.right = contentRect.left + content.cx;
        contentRect.bottom = contentRect.top + content.cy;
    }
    Size content;
};

// The colour of one pixel as 0xRRGGBB.
inline uint32_t PixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

}  // namespace addintest
