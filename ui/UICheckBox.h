#pragma once
// An image button that toggles its checked bit on every press (not on release) and reports it.

#include "ui/UIImageButton.h"

namespace morvak {

class UICheckBox : public UIImageButton {
public:
    explicit UICheckBox(UIBaseManager* manager);

    bool IsChecked() const { return (state & kChecked) != 0; }

    // Toggles the checked bit, then OnCheckedChanged, then the check listener; repaints.
    void OnMouseDown(Point point) override;
    virtual void OnCheckedChanged(bool /*checked*/) {}

    OnCheckChangedListener* checkListener = nullptr;
};

}  // namespace morvak
