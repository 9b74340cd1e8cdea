/*
 * Flips kChecked in state on mouse down, so release and click play no part; hook, listener, then
 * repaint follow.
 */
#include "ui/UICheckBox.h"

namespace morvak {

UICheckBox::UICheckBox(UIBaseManager* manager) : UIImageButton(manager) {}

void UICheckBox::OnMouseDown(Point /*point*/)
{
    state ^= kChecked;
    const bool checked = IsChecked();
    OnCheckedChanged(checked);
    if (checkListener) checkListener->OnCheckChanged(this, checked);
    Invalidate();
}

}  // namespace morvak
