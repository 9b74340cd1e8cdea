#pragma once
// A sunken one-line text field of a status bar, on #D4D0C8. The owner assigns text and then
// invalidates the control.

#include <QString>

#include "addin/controls/TextMeasurer.h"
#include "ui/UIControl.h"

namespace morvak {

class UIStatusLabel : public UIControl {
public:
    explicit UIStatusLabel(UIBaseManager* manager);

    // The sunken frame, then the text in labelFont, cut at the right edge of rect.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // Where the text goes in rect: 5 pixels in, centred vertically at its measured height, its right
    // edge no further than rect's.
    Rect TextRect(const Rect& rect) const;

    QString text;
    LOGFONTW labelFont;  // height 14, weight 400, "Arial"
    const TextMeasurer* measurer = &TextMeasurer::Screen();
};

}  // namespace morvak
