/*
 * Turns press and hover into the pressed and hovered state bits of UIImage, repainting after each
 * change so the image for the new state shows.
 */
#include "ui/UIImageButton.h"

namespace morvak {

UIImageButton::UIImageButton(UIBaseManager* manager) : UIImage(manager) {}

void UIImageButton::SetStateBit(int32_t bit, bool on)
{
    state = on ? (state | bit) : (state & ~bit);
    Invalidate();
}

void UIImageButton::OnMouseDown(Point /*point*/)
{
    SetStateBit(kPressed, true);
}

void UIImageButton::OnMouseUp(Point /*point*/)
{
    SetStateBit(kPressed, false);
}

void UIImageButton::OnMouseEnter(Point /*point*/)
{
    SetStateBit(kHovered, true);
}

void UIImageButton::OnMouseLeave(Point /*point*/)
{
    SetStateBit(kHovered, false);
}

}  // namespace morvak
