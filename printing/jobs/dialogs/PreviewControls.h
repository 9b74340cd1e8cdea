#pragma once
// Small builders of the preview windows' settings column: each control is made on the manager,
// placed, and added to its parent (which owns it).

#include <cstdint>

#include "ui/UIControl.h"

namespace morvak {

class UICheckBox;
class UIImageButton;
class UILabel;
class UINumericUpDown;
class OnClickListener;
class OnValueChangedListener;

namespace previewui {

// Check box pictures: clear and set.
inline constexpr uint32_t kCheckClear = 13435;
inline constexpr uint32_t kCheckSet = 13434;

template <typename T>
T* Add(UIControl* parent, UIBaseManager* manager)
{
    auto* control = new T(manager);
    parent->AddChild(control);
    return control;
}

UIControl* Panel(UIControl* parent, UIBaseManager* manager, int32_t dock, uint32_t background);
// A label 20 pixels high.
UILabel* Text(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y, const char* utf8, uint32_t color = 0,
              int32_t width = 80);
// disabled 0: no picture of its own for the disabled state.
UIImageButton* ImageButton(UIControl* parent, UIBaseManager* manager, int32_t id, Rect rect, uint32_t normal,
                           uint32_t pressed, uint32_t disabled, OnClickListener* listener);
// 21 × 21 with the clear and set pictures.
UICheckBox* CheckBox(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y);
// 78 × 30.
UINumericUpDown* NumberBox(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y, int32_t maximum,
                           int32_t minimum, OnValueChangedListener* listener);
// Sets or clears the checked bit without telling the listener; repaints.
void SetChecked(UICheckBox* box, bool checked);

}  // namespace previewui
}  // namespace morvak
