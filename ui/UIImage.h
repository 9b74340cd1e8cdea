#pragma once
// A control that shows one resource bitmap chosen by its state bits.

#include <cstdint>
#include <unordered_map>

#include "ui/UIControl.h"

namespace morvak {

class UIImage : public UIControl {
public:
    // State bits; the normal state is 0.
    static constexpr int32_t kHovered = 0x2;
    static constexpr int32_t kPressed = 0x4;
    static constexpr int32_t kChecked = 0x8;
    static constexpr int32_t kDisabled = 0x10;

    explicit UIImage(UIBaseManager* manager);

    // Binds (or rebinds) a bitmap resource to an exact state value.
    void SetStateImage(uint32_t state, uint32_t bitmapId);

    // Stores the flag and sets or clears the disabled bit; repaints.
    void SetEnabled(bool enable) override;
    // The state's bitmap stretched over rect, or as a nine-grid with imageNineGrid.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // The bitmap bound to exactly the state (even 0); else the disabled, checked or pressed image in
    // that order of precedence when bound to a non-zero id; else the normal image (0 when none).
    // Hovering has no fallback of its own.
    virtual uint32_t GetStateImage() const;

    int32_t state = 0;
    Rect imageNineGrid;  // empty: stretched whole

private:
    std::unordered_map<uint32_t, uint32_t> stateImages_;
};

}  // namespace morvak
