#pragma once
// A container that stacks its visible children from top to bottom in the order they were added.
// A child whose dock is kDockFill shares the height the others leave with the other fill children;
// every other child gets its preferredHeight, whatever its dock. Each child spans the inner width
// less its left and right margins; its top and bottom margins lie inside its band.

#include "ui/UIControl.h"

namespace morvak {

class UISplitH : public UIControl {
public:
    // The dock value that marks a fill child; the base dock layout leaves such a child alone.
    static constexpr int32_t kDockFill = 7;

    explicit UISplitH(UIBaseManager* manager) : UIControl(manager) {}

    // Share of a fill child = (inner height − margins of all visible children − preferred heights
    // of the visible fixed ones) ÷ visible fill children, truncated; 0 without fill children.
    // Children that do not fit are cut at the inner bottom (down to zero or negative heights).
    // Hidden children keep their geometry. Each placed child then lays itself out.
    void Layout() override;
};

}  // namespace morvak
