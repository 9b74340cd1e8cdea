#pragma once
// The item control of property lists: the name, cut at 85 pixels, and the value 95 pixels from the
// left, on the list's own ground.

#include "addin/controls/PropRecord.h"
#include "addin/controls/TextMeasurer.h"
#include "ui/UIControl.h"

namespace morvak {

class UIPropItem : public UIControl {
public:
    static constexpr int32_t kNameWidth = 85;
    static constexpr int32_t kValueLeft = 95;

    explicit UIPropItem(UIBaseManager* manager);

    // Only with a record: name and value in black, each cut at its rectangle; no ground.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // From (left + 5, top + 2), at most 85 wide, as high as the name.
    Rect NameRect(const Rect& rect) const;
    // From left + 95 on the name's top and bottom, no further right than rect.
    Rect ValueRect(const Rect& rect) const;

    LOGFONTW nameFont;   // height 14, weight 0, "Arial"
    LOGFONTW valueFont;  // height 13, weight 700, "Arial"
    const PropRecord* record = nullptr;
    const TextMeasurer* measurer = &TextMeasurer::Screen();
};

}  // namespace morvak
