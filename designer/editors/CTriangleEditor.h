#pragma once
// "三角形": a triangle's border, fill, rotation and kind (DTriangle::Kind: 0 "等边", 1 "等腰",
// 2 "直角", 3 "直角等腰").

#include <array>

#include "designer/editors/CClosedShapeEditor.h"
#include "model/design/DTriangle.h"

class QRadioButton;

namespace morvak {

class CTriangleEditor : public CClosedShapeEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15390;
    static constexpr int kFirstKindId = 15425;  // 15425 to 15428, in kind order

    explicit CTriangleEditor(QWidget* parent = nullptr);

    int32_t triangleKind = DTriangle::kIsosceles;

protected:
    // Checks the radio of the kind; unknown kinds check "等边".
    void OnInitDialog() override;
    // The checked kind; none checked gives "等边".
    void OnOK() override;

private:
    std::array<QRadioButton*, 4> kinds_{};
};

}  // namespace morvak
