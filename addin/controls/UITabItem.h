#pragma once
// The tab button of a UITab: a radio button whose state picture is stretched as a nine-grid behind
// its centred caption. It is as wide as the caption plus 16 and 18 high.

#include <QString>

#include "addin/controls/TextMeasurer.h"
#include "ui/UIRadioButton.h"

namespace morvak {

class UITabItem : public UIRadioButton {
public:
    // Measures text in captionFont with measurer and sizes the item to it.
    UITabItem(UIBaseManager* manager, const QString& text, const TextMeasurer& measurer = TextMeasurer::Screen());

    // The state picture, then the caption at its measured size centred in rect, cut at that size,
    // in the painter's current pen colour.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    Rect CaptionRect(const Rect& rect) const;

    LOGFONTW captionFont;  // height 14, weight 0, "Arial"
    Size textSize;
    QString caption;
};

}  // namespace morvak
