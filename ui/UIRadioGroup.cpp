/*
 * Keeps the group's radio buttons in the order they were added and makes them exclusive. Each
 * button registered by AcceptChild reports its checks to the group; the group unchecks the rest,
 * records the index and tells indexListener only when the checked button changes. SetCheckedIndex
 * sets the state from outside without reporting. ForgetButton and RemoveAllChildren keep the list
 * free of departed buttons.
 */
#include "ui/UIRadioGroup.h"

#include "ui/UIRadioButton.h"

#include <algorithm>

namespace morvak {

UIRadioGroup::UIRadioGroup(UIBaseManager* manager) : UIControl(manager) {}

bool UIRadioGroup::AcceptChild(UIControl* child)
{
    if (auto* button = dynamic_cast<UIRadioButton*>(child)) {
        button->checkChangedListener = this;
        buttons_.push_back(button);
    }
    return true;
}

void UIRadioGroup::RemoveAllChildren()
{
    checkedButton_ = nullptr;
    checkedIndex_ = -1;
    buttons_.clear();
    UIControl::RemoveAllChildren();
}

void UIRadioGroup::ForgetButton(UIRadioButton* button)
{
    std::erase(buttons_, button);
    if (checkedButton_ == button) {
        checkedButton_ = nullptr;
        checkedIndex_ = -1;
    }
}

int UIRadioGroup::SetCheckedIndex(int n)
{
    checkedIndex_ = -1;
    checkedButton_ = nullptr;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        UIRadioButton* button = buttons_[i];
        // The comparison is done in 64 bits, so a negative n matches no position.
        if (static_cast<int64_t>(i) == n) {
            button->state |= UIImage::kChecked;
            checkedButton_ = button;
            checkedIndex_ = n;
        } else {
            button->state &= ~UIImage::kChecked;
        }
        button->Invalidate();
    }
    return static_cast<int>(buttons_.size());
}

void UIRadioGroup::OnCheckChanged(UIControl* sender, bool /*checked*/)
{
    checkedIndex_ = -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        UIRadioButton* button = buttons_[i];
        if (button == sender) {
            checkedIndex_ = static_cast<int>(i);
        } else {
            button->state &= ~UIImage::kChecked;
            button->Invalidate();
        }
    }
    // When the sender was already the checked button, the index is still refreshed but nothing is
    // reported.
    if (sender == checkedButton_) return;
    checkedButton_ = sender;
    if (indexListener) indexListener->OnCheckIndexChanged(this, checkedIndex_);
}

}  // namespace morvak
