#pragma once
// An image whose press and hover set its pressed and hovered bits. Clicks reach the owner through
// the click listener; the id tells which button it was.

#include "ui/UIImage.h"

namespace morvak {

class UIImageButton : public UIImage {
public:
    explicit UIImageButton(UIBaseManager* manager);

    void OnMouseDown(Point point) override;
    void OnMouseUp(Point point) override;
    void OnMouseEnter(Point point) override;
    void OnMouseLeave(Point point) override;

protected:
    void SetStateBit(int32_t bit, bool on);
};

}  // namespace morvak
