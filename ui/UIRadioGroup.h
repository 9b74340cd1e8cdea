#pragma once
// A container whose UIRadioButton children check one at a time; it reports the checked index.

#include <vector>

#include "ui/UIControl.h"

namespace morvak {

class UIRadioButton;

class UIRadioGroup : public UIControl, public OnCheckChangedListener {
public:
    explicit UIRadioGroup(UIBaseManager* manager);

    // Accepts every child; a radio button is also registered, with the group as its check listener.
    bool AcceptChild(UIControl* child) override;
    // Forgets the checked button and the registered buttons, then deletes the children.
    void RemoveAllChildren() override;
    // A button reports itself checked: the others are unchecked; a newly checked button is reported
    // with its zero-based position among the registered buttons.
    void OnCheckChanged(UIControl* sender, bool checked) override;

    // Checks the button at position n and unchecks every other one, repainting each, without telling
    // indexListener. For n outside the buttons every button ends unchecked and none is the checked
    // button, so that the next click on any of them is reported. Returns the number of buttons.
    int SetCheckedIndex(int n);

    // Drops a button that is going away on its own.
    void ForgetButton(UIRadioButton* button);

    int CheckedIndex() const { return checkedIndex_; }
    UIControl* CheckedButton() const { return checkedButton_; }

    OnCheckIndexChangedListener* indexListener = nullptr;

private:
    int checkedIndex_ = -1;
    UIControl* checkedButton_ = nullptr;
    std::vector<UIRadioButton*> buttons_;  // also children, owned as such
};

}  // namespace morvak
