#pragma once
// "菱形": the ellipse editor under the diamond's caption, header texts included.

#include "designer/editors/CEllipseEditor.h"

namespace morvak {

class CDiamondEditor : public CEllipseEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 14040;

    explicit CDiamondEditor(QWidget* parent = nullptr);
};

}  // namespace morvak
