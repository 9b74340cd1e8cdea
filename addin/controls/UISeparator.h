#pragma once
// An etched vertical line down the middle of the control: grey, with white just right of it.

#include "ui/UIControl.h"

namespace morvak {

class UISeparator : public UIControl {
public:
    explicit UISeparator(UIBaseManager* manager) : UIControl(manager) {}

    void DrawContent(QPainter& dc, const Rect& rect) override;
};

}  // namespace morvak
