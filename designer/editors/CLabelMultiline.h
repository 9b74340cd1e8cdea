#pragma once
// "多行文本向导": creates or edits a multi-line (wrapped) text: the text wizard without keyword,
// serial factor and edit kinds, with a vertical alignment and a line-height multiple ("行高缩放",
// two decimals; stored × 100, 0 = not set).
//
//   CLabelMultiline wizard(1, &fields, element, host);
//   if (wizard.exec() == QDialog::Accepted) ... read the values ...

#include <cstdint>

#include "designer/editors/TextWizardBase.h"

class QCheckBox;
class QRadioButton;

namespace morvak {

class CFloatEdit;
class DLabelMultiline;
class Stepper;

class CLabelMultiline : public TextWizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15016;
    static constexpr int kContentId = 13208;
    static constexpr int kLineScaleId = 15269;
    static constexpr int kLineHeightId = 15403;
    static constexpr int kLineHeightSpinId = 15404;
    static constexpr int kTopId = 13255;
    static constexpr int kBottomId = 13256;
    static constexpr int kMiddleId = 13257;

    CLabelMultiline(int localStore, const DataFieldList* dataFields, QWidget* parent);
    CLabelMultiline(int localStore, const DataFieldList* dataFields, const DLabelMultiline& element,
                    QWidget* parent);

    int32_t verticalAlign = 0;  // vAlign: 0 top, 1 centre, 2 bottom
    int32_t lineSpacing = 0;    // line-height multiple × 100; 0 = not set

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void EnableAlignment(bool enabled) override;

private:
    void BuildLineHeight();
    // "行高缩放" enabled unless "超长整体缩小" is checked; the box and arrows follow its check mark.
    void EnableLineScale();
    void EnableLineHeight(bool enabled);

    QCheckBox* lineScale_ = nullptr;
    CFloatEdit* lineHeight_ = nullptr;
    Stepper* lineHeightSpin_ = nullptr;
    QRadioButton* top_ = nullptr;
    QRadioButton* bottom_ = nullptr;
    QRadioButton* middle_ = nullptr;
};

}  // namespace morvak
