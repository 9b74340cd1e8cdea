/*
 * Stacks the visible children in two passes. The first sums what the margins and the fixed
 * children claim and counts the fill children. The second places each child at a running y and
 * lays it out.
 */
#include "addin/controls/UISplitH.h"

#include <algorithm>

namespace morvak {

void UISplitH::Layout()
{
    const int32_t innerLeft = padding.left, innerTop = padding.top;
    const int32_t innerRight = width - padding.right, innerBottom = height - padding.bottom;
    if (Children().empty()) return;

    // Summed in 64 bits so that many large preferred heights and margins cannot overflow before
    // the division.
    int64_t taken = 0;
    int32_t fillCount = 0;
    for (const UIControl* child : Children()) {
        if (!child->visible) continue;
        taken += int64_t{child->margin.top} + child->margin.bottom;
        if (child->dock == kDockFill)
            ++fillCount;
        else
            taken += child->preferredHeight;
    }
    // Inner height 200, one fixed child of 50 with margins 2 and 2, and two fill children without
    // margins: taken 54, share (200 − 54) / 2 = 73.
    const int32_t share = fillCount > 0 ? static_cast<int32_t>((innerBottom - innerTop - taken) / fillCount) : 0;

    int32_t y = innerTop;
    for (UIControl* child : Children()) {
        if (!child->visible) continue;
        const Edges& m = child->margin;
        const int32_t band = child->dock == kDockFill ? share : child->preferredHeight;
        child->x = innerLeft + m.left;
        child->y = y + m.top;
        child->SetSize(innerRight - innerLeft - m.left - m.right, std::min(innerBottom - y, band) - m.top - m.bottom);
        child->Layout();
        // y advances by the full band even when the child was cut, so later children start at or
        // below the inner bottom.
        y += band;
    }
}

}  // namespace morvak
