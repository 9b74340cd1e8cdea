#pragma once
// What the 1-D and 2-D barcode wizards share: the content box with its data binding, the
// colours, the border thickness with its arrows, the symbology box with its "定义(D)..." button
// and the rotation. Each wizard adds its own controls and runs its own editor.

#include <QString>
#include <cstdint>

#include "designer/editors/BindingBlock.h"
#include "designer/editors/BindingValues.h"
#include "designer/editors/WizardBase.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvak {

class CFloatEdit;
class ColorButton;
class RotationGroup;

class BarcodeWizardBase : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kContentId = 13221;
    static constexpr int kBorderId = 13213;
    static constexpr int kBorderArrowsId = 13223;
    static constexpr int kTypeBoxId = 13219;

    BindingValues binding;
    int32_t angle = 0;
    int32_t foreColor = 0;
    int32_t backColor = -1;  // -1 none
    int32_t border = 0;      // 0.01 mm

protected:
    struct BarcodeDesign {
        int dialogId;
        QString caption;
        QString title;
        QString subtitle;
        QString foreColorGroup;
        int typeButtonId;
        bool keepFormatUnbound;
    };
    // content: the content box (a QLineEdit or QPlainTextEdit), which the wizard takes over.
    BarcodeWizardBase(const BarcodeDesign& design, QWidget* content, int localStore,
                      const DataFieldList* dataFields);

    // The binding values, colours, border and angle of an element of either kind.
    template <class Element>
    void CopyCommon(const Element& element)
    {
        binding.dataSource = element.dataSource;
        binding.formatKind = element.formatType;
        binding.formatText = element.format;
        binding.content = element.rawContent;
        binding.autoSerial = element.autoSerial;
        binding.flowId = element.serialFactorId;
        binding.flowName = element.serialFactorName;
        binding.previewEditable = element.previewEditable;
        binding.keyword = element.keyword;
        angle = element.angle;
        foreColor = element.foreColor;
        backColor = element.backColor;
        border = element.margin;
    }

    // After the content box shows its text: border, symbology, check marks, binding, rotation and
    // colours.
    void InitCommon(const QString& symbology);
    // The OK steps after the content: factor, data source and format, then the check marks,
    // angle, colours and border. False after telling the user.
    bool TakeCommon();
    void ShowSymbology(const QString& symbology);

    // The controls of the "条码数据(B)" group, for a wizard's own check boxes.
    QGridLayout* DataChecks() const { return checks_; }
    // The right column, for a wizard's own groups.
    QVBoxLayout* SideColumn() const { return side_; }
    QPushButton* TypeButton() const { return typeButton_; }

    BindingBlock* binding_;
    QWidget* content_;

private:
    void Build(const BarcodeDesign& design);

    QGridLayout* checks_ = nullptr;
    QVBoxLayout* side_ = nullptr;
    QLineEdit* typeBox_ = nullptr;
    QPushButton* typeButton_ = nullptr;
    CFloatEdit* border_ = nullptr;
    ColorButton* foreButton_ = nullptr;
    ColorButton* backButton_ = nullptr;
    RotationGroup* rotation_ = nullptr;
};

}  // namespace morvak
