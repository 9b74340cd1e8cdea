#pragma once
// "艺术字向导": creates or edits a word art: its text, font, colour, effect (chosen in
// CWordArtStyleDlg), the arc angle of the circle effect, hollow letters with their outline
// thickness, and the rotation. No data binding; the only check is a non-empty text.
//
//   CLabelArtWizard wizard(element, host);
//   if (wizard.exec() == QDialog::Accepted) ... read the values ...

#include <QString>
#include <cstdint>
#include <optional>

#include "designer/editors/WizardBase.h"
#include "platform/LOGFONTW.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace morvak {

class CFloatEdit;
class ColorButton;
class DWordArt;
class FontGroup;
class RotationGroup;

class CLabelArtWizard : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15209;
    static constexpr int kContentId = 13204;
    static constexpr int kNotPrintedId = 13210;
    static constexpr int kHollowId = 15220;
    static constexpr int kArcAngleId = 15017;
    static constexpr int kStyleBoxId = 13207;
    static constexpr int kStyleChooseId = 13208;
    static constexpr int kThicknessId = 13213;
    static constexpr int kThicknessSpinId = 13223;
    static constexpr int kCircleEffect = 1;

    explicit CLabelArtWizard(QWidget* parent);
    // The element's values, its font converted for the dialog.
    CLabelArtWizard(const DWordArt& element, QWidget* parent);

    // The values; element field names in comments. After Accepted, font holds a line height.
    bool printable = true;
    bool hollow = false;          // outline
    int32_t angle = 0;
    int32_t textColor = 0;        // color
    int32_t effect = 0;           // 0 to 7
    int32_t arcAngle = 20;        // circleStep, 1 to 100
    int32_t outlineThickness = 10;  // outlineWidth, 0.01 mm
    QString text;
    LOGFONTW font;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void Build();
    void OnChooseStyle();
    void ShowEffect();
    void EnableThickness();

    std::optional<LOGFONTW> storedFont_;  // the edited element's
    QLineEdit* content_;
    QCheckBox* notPrinted_;
    QCheckBox* hollow_;
    FontGroup* fontGroup_;
    ColorButton* color_;
    QSpinBox* arcAngle_;
    RotationGroup* rotation_;
    QLineEdit* styleBox_;
    CFloatEdit* thickness_;
    Stepper* thicknessSpin_;
};

}  // namespace morvak
