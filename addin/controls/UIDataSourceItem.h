#pragma once
// The item control of the field-binding list: the element kind's picture and the bound field's name;
// drawn on the selected colour with the pressed picture while the mouse button holds it.

#include <QImage>

#include "addin/controls/TextMeasurer.h"
#include "foundation/FieldBinding.h"
#include "ui/UIControl.h"

namespace morvak {

class UIDataSourceItem : public UIControl {
public:
    explicit UIDataSourceItem(UIBaseManager* manager) : UIControl(manager) {}

    // The flag only; the grid repaints on every press and release of its items.
    void OnMouseDown(Point point) override;
    void OnMouseUp(Point point) override;
    // Only with a record: the ground (#0A246A pressed, else #EDEDED), a #808080 line along the
    // bottom row, the picture at (left + 2, top + 2) in its own size, then the field name.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // The field name in the control's font from x = left + height + 5, 2 below the top, no further
    // right than rect.
    Rect TextRect(const Rect& rect) const;

    bool pressed = false;
    QImage normalPicture;   // the adapter's, white already transparent; may be null
    QImage pressedPicture;  // the adapter's, black already transparent; may be null
    const FieldBinding* record = nullptr;
    const TextMeasurer* measurer = &TextMeasurer::Screen();
};

}  // namespace morvak
