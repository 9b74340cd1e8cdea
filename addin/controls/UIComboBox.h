#pragma once
// The closed face of a drop-down box: white field, grey frame, arrow and the current text in the
// control's font. It has no list; the owner opens one from its mouse-down listener. The owner
// assigns text and then invalidates the control.

#include <QString>

#include "ui/UIControl.h"

namespace morvak {

class UIComboBox : public UIControl {
public:
    explicit UIComboBox(UIBaseManager* manager) : UIControl(manager) {}

    void DrawContent(QPainter& dc, const Rect& rect) override;

    QString text;
};

}  // namespace morvak
