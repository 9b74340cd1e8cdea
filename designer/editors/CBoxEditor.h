#pragma once
// "矩形向导": a rectangle's border, fill, rotation and corner radius (0.01 mm).

#include "designer/editors/CClosedShapeEditor.h"

namespace morvak {

class CBoxEditor : public CClosedShapeEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13255;
    static constexpr int kRadiusId = 14052;
    static constexpr int kRadiusSpinId = 14053;

    explicit CBoxEditor(QWidget* parent = nullptr);

    int32_t cornerRadius = 0;  // 0.01 mm

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CFloatEdit* radius_;
};

}  // namespace morvak
