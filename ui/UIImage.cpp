/*
 * Picks and draws one bitmap resource by the state bits, from a map of exact state values to
 * bitmap ids.
 */
#include "ui/UIImage.h"

#include "ui/BitmapResource.h"

namespace morvak {

UIImage::UIImage(UIBaseManager* manager) : UIControl(manager) {}

void UIImage::SetStateImage(uint32_t forState, uint32_t bitmapId)
{
    stateImages_[forState] = bitmapId;
}

void UIImage::SetEnabled(bool enable)
{
    UIControl::SetEnabled(enable);
    // Keeps the disabled bit in step with the enabled flag so GetStateImage can choose the
    // disabled image.
    state = enable ? (state & ~kDisabled) : (state | kDisabled);
    Invalidate();
}

uint32_t UIImage::GetStateImage() const
{
    const auto exact = stateImages_.find(static_cast<uint32_t>(state));
    if (exact != stateImages_.end()) return exact->second;
    for (const int32_t bit : {kDisabled, kChecked, kPressed}) {
        if (!(state & bit)) continue;
        const auto fallback = stateImages_.find(static_cast<uint32_t>(bit));
        if (fallback != stateImages_.end() && fallback->second != 0) return fallback->second;
        // Only the first set bit in precedence order is tried. For state 0xC with no exact entry
        // and no checked image, the pressed image is skipped and the normal one returned.
        break;
    }
    const auto normal = stateImages_.find(0);
    return normal != stateImages_.end() ? normal->second : 0;
}

void UIImage::DrawContent(QPainter& dc, const Rect& rect)
{
    const uint32_t bitmap = GetStateImage();
    if (bitmap != 0) DrawBitmapResourceNineGrid(dc, rect, imageNineGrid, bitmap);
}

}  // namespace morvak
