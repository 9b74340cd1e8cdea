#pragma once
// The item control of font lists: the family name in the control's own font, highlighted while the
// mouse is over it.

#include "addin/controls/FontRecord.h"
#include "ui/UIControl.h"

namespace morvak {

class UIFontItem : public UIControl {
public:
    explicit UIFontItem(UIBaseManager* manager) : UIControl(manager) {}

    // The flag only; the manager repaints when the hovered control changes.
    void OnMouseEnter(Point point) override;
    void OnMouseLeave(Point point) override;
    // Only with a record: the ground (#0A246A while hot, else #EDEDED), then the name on one line,
    // centred vertically in the rectangle less 2 pixels at each side.
    void DrawContent(QPainter& dc, const Rect& rect) override;

    bool hot = false;
    const FontRecord* record = nullptr;
};

}  // namespace morvak
