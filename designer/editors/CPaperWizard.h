#pragma once
// "标签设置向导": the label's paper: size, labels across and down with their gaps, margins, print
// offsets, background picture and colour, corner radius, rotation, resolution and printer
// language. The resolution and size can be imported from a printer's defaults.
//
//   CPaperWizard wizard(1);                    // a new label: defaults and a fresh label id
//   CPaperWizard wizard(1, paper, owner);      // an existing label's paper
//   if (wizard.exec() == QDialog::Accepted) ... take wizard.paper ...

#include <QStringList>
#include <vector>

#include "designer/editors/WizardBase.h"
#include "model/design/DPaper.h"

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace morvak {

class CFloatEdit;
class ColorButton;
class PrinterDefaultsSource;

class CPaperWizard : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13259;
    static constexpr int kWidthId = 14107;
    static constexpr int kHeightId = 14108;
    static constexpr int kColumnsId = 13223;
    static constexpr int kRowsId = 14105;
    static constexpr int kColumnGapId = 13236;
    static constexpr int kRowGapId = 13239;
    static constexpr int kTopId = 13228;
    static constexpr int kBottomId = 13230;
    static constexpr int kLeftId = 13232;
    static constexpr int kRightId = 13234;
    static constexpr int kHorizontalOffsetId = 13241;
    static constexpr int kVerticalOffsetId = 13243;
    static constexpr int kRadiusId = 14052;
    static constexpr int kDpiId = 13218;
    static constexpr int kLanguageId = 13248;
    static constexpr int kImportId = 15322;
    static constexpr int kPatternIds[4] = {13003, 13004, 13005, 13252};  // 无, 箱纹, 布纹, 墙纹
    static constexpr int kRotationIds[4] = {15008, 15009, 15010, 15011};  // 0°, 90°, 180°, 270°

    // The printer languages in list order.
    static const QStringList& Languages();

    // A new label: 65.00 × 45.00 mm, one label, 203 dpi, white, "ZPLII", a new label id.
    explicit CPaperWizard(int localStore);
    // An existing label: every field of paper, label id, language and RFID text included.
    CPaperWizard(int localStore, const DPaper& paper, QWidget* owner);

    // Null: the spooler. The source must outlive the wizard.
    void SetPrinterSource(PrinterDefaultsSource* source) { printerSource_ = source; }

    DPaper paper;  // read after Accepted

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    struct Length {
        int32_t DPaper::*value;
        CFloatEdit* box;
        int32_t keptMin;  // what a label file keeps: a typed value beyond is refused on OK
        int32_t keptMax;
    };

    void BuildControls();
    QWidget* AddLength(int editId, int spinId, int32_t DPaper::*value, int min, int max);
    QSpinBox* MakeCount(int editId);
    void OnImport();

    std::vector<Length> lengths_;
    CFloatEdit* width_ = nullptr;
    CFloatEdit* height_ = nullptr;
    CFloatEdit* radius_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* rows_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QButtonGroup* patterns_ = nullptr;
    QButtonGroup* rotations_ = nullptr;
    ColorButton* color_ = nullptr;
    QComboBox* language_ = nullptr;
    PrinterDefaultsSource* printerSource_ = nullptr;
};

}  // namespace morvak
