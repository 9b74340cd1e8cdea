#include "ui/UIRadioButton.h"

#include "ui/UIRadioGroup.h"

namespace morvak {

UIRadioButton::UIRadioButton(UIBaseManager* manager) : UIImageButton(manager) {}

UIRadioButton::~UIRadioButton()
{
    // A group being destroyed is no longer a UIRadioGroup here, and RemoveAllChildren unparents first.
    if (auto* group = dynamic_cast<UIRadioGroup*>(Parent())) group->ForgetButton(this);
}

void UIRadioButton::OnMouseDown(Point /*point*/)
{
    if (autoCheck && !IsChecked()) {
        state |= kChecked;
        if (checkChangedListener) checkChangedListener->OnCheckChanged(this, true);
    }
    Invalidate();
}

}  // namespace morvak
