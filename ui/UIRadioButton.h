#pragma once
// An image button that a press checks but never unchecks; its radio group unchecks the others.

#include "ui/UIImageButton.h"

namespace morvak {

class UIRadioButton : public UIImageButton {
public:
    explicit UIRadioButton(UIBaseManager* manager);
    // Leaves its group's button list.
    ~UIRadioButton() override;

    bool IsChecked() const { return (state & kChecked) != 0; }

    // When autoCheck is set and the button is not checked: checks it and tells the listener (true).
    // Repaints either way; the pressed bit is never set.
    void OnMouseDown(Point point) override;

    bool autoCheck = true;
    OnCheckChangedListener* checkChangedListener = nullptr;  // the group, once added to one
};

}  // namespace morvak
