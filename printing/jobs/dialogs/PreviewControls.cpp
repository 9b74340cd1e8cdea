/*
 * Builders for preview controls. Each one creates a control through Add, which parents it, then
 * sets its place, size and look, and returns it for further setup.
 */
#include "printing/jobs/dialogs/PreviewControls.h"

#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"

namespace morvak::previewui {

UIControl* Panel(UIControl* parent, UIBaseManager* manager, int32_t dock, uint32_t background)
{
    UIControl* panel = Add<UIControl>(parent, manager);
    panel->dock = dock;
    panel->backgroundColor = background;
    return panel;
}

UILabel* Text(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y, const char* utf8, uint32_t color,
              int32_t width)
{
    // The height is fixed at 20. The width defaults to 80, so longer text needs an explicit width.
    UILabel* label = Add<UILabel>(parent, manager);
    label->x = x;
    label->y = y;
    label->width = width;
    label->height = 20;
    label->textColor = color;
    label->SetText(QString::fromUtf8(utf8));
    return label;
}

// The rect's left and top become the position, and its width and height the size. State 0 takes
// the normal picture.
UIImageButton* ImageButton(UIControl* parent, UIBaseManager* manager, int32_t id, Rect rect, uint32_t normal,
                           uint32_t pressed, uint32_t disabled, OnClickListener* listener)
{
    auto* button = Add<UIImageButton>(parent, manager);
    button->id = id;
    button->x = rect.left;
    button->y = rect.top;
    button->width = rect.Width();
    button->height = rect.Height();
    button->SetStateImage(0, normal);
    button->SetStateImage(UIImage::kPressed, pressed);
    // When disabled is 0, no disabled picture is set.
    if (disabled != 0) button->SetStateImage(UIImage::kDisabled, disabled);
    button->clickListener = listener;
    return button;
}

UICheckBox* CheckBox(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y)
{
    auto* box = Add<UICheckBox>(parent, manager);
    box->x = x;
    box->y = y;
    box->width = 21;
    box->height = 21;
    box->SetStateImage(0, kCheckClear);
    box->SetStateImage(UIImage::kChecked, kCheckSet);
    return box;
}

UINumericUpDown* NumberBox(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y, int32_t maximum,
                           int32_t minimum, OnValueChangedListener* listener)
{
    auto* box = Add<UINumericUpDown>(parent, manager);
    box->x = x;
    box->y = y;
    box->width = 78;
    box->height = 30;
    // Note the parameter order: maximum comes before minimum.
    box->minimum = minimum;
    box->maximum = maximum;
    box->valueListener = listener;
    return box;
}

void SetChecked(UICheckBox* box, bool checked)
{
    // Only the checked bit changes, so other state bits such as pressed or disabled are kept.
    box->state = checked ? (box->state | UIImage::kChecked) : (box->state & ~UIImage::kChecked);
    box->Invalidate();
}

}  // namespace morvak::previewui
