#pragma once
// "符号向导": a symbol's border and fill colours ("无" = -1) and its rotation.

#include <cstdint>

#include "designer/editors/WizardBase.h"

namespace morvak {

class RotationGroup;

class CPathEditor : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13016;

    explicit CPathEditor(QWidget* parent);

    int32_t angle = 0;
    int32_t borderColor = 0;  // COLORREF
    int32_t fillColor = -1;   // COLORREF; -1 = no fill

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    ColorButton* border_;
    ColorButton* fill_;
    RotationGroup* rotation_;
};

}  // namespace morvak
