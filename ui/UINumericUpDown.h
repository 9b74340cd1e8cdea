#pragma once
// An integer box, 78 × 30: a typed field with a blinking caret and increment and decrement buttons.
// Typing edits `value` directly (-1 while the field is empty); losing the focus or Enter commits it
// clamped to [minimum, maximum] and reports it when it differs from the value at focus gain.
// The buttons step on release and report at once.

#include <cstdint>

#include "ui/UIControl.h"

namespace morvak {

class UINumericUpDown : public UIControl {
public:
    // Background bitmaps by state, and the field overlay shown while editing (31 × 30).
    static constexpr uint32_t kBitmapAtMaximum = 13436;
    static constexpr uint32_t kBitmapAtMinimum = 13437;
    static constexpr uint32_t kBitmapNormal = 13438;
    static constexpr uint32_t kBitmapIncrementPressed = 13439;
    static constexpr uint32_t kBitmapDecrementPressed = 13440;
    static constexpr uint32_t kBitmapDisabled = 13441;
    static constexpr uint32_t kBitmapEditField = 13442;

    explicit UINumericUpDown(UIBaseManager* manager);

    // The value clamped: above the maximum the maximum, else below the minimum the minimum.
    int GetValue() const;
    // Tells the value listener GetValue().
    void NotifyValueChanged();

    void OnSetFocus() override;
    void OnKillFocus() override;
    // Only while focused, and then every key is taken: digits append (dropped when the result would
    // pass the maximum, ignored at the maximum), Backspace removes the last digit, Enter commits.
    bool OnKeyDown(uint32_t key, uint32_t shiftState) override;
    void OnMouseDown(Point point) override;
    void OnMouseUp(Point point) override;
    // Flips the caret every 501 ms.
    void OnTimer(uint32_t timerId, uint32_t tick) override;
    void DrawContent(QPainter& dc, const Rect& rect) override;

    int32_t maximum = 100;
    int32_t minimum = 0;
    int32_t value = 1;
    OnValueChangedListener* valueListener = nullptr;

    bool IsEditing() const { return editing_; }

private:
    void Commit();
    uint32_t BackgroundBitmap() const;

    bool caretVisible_ = false;
    int32_t committedValue_ = 1;
    int32_t pressedButton_ = 0;  // 1 increment, -1 decrement
    bool editing_ = false;
    uint32_t caretTick_ = 0;
    Rect incrementButton_{32, 0, 55, 30};  // local, fixed
    Rect decrementButton_{55, 0, 78, 30};
};

}  // namespace morvak
