#pragma once
// The editors of closed shapes (box, ellipse, diamond, triangle): the shape editor's controls plus
// a fill colour ("无" = -1, no fill) and the rotation group.

#include "designer/editors/CShapeEditor.h"

namespace morvak {

class RotationGroup;

class CClosedShapeEditor : public CShapeEditor {
    Q_OBJECT
public:
    int32_t angle = 0;       // degrees, -360 to 360
    int32_t fillColor = -1;  // COLORREF; -1 = no fill

protected:
    CClosedShapeEditor(const Design& design, QWidget* parent);

    void OnInitDialog() override;
    void OnOK() override;

    ColorButton* fill_;
    RotationGroup* rotation_;
};

}  // namespace morvak
