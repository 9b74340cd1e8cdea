#pragma once
// "表格": the shape of a new table. It proposes a cell size that divides the label's usable area
// (label size less 2 mm, at least 0) evenly, and proposes it again whenever the row or column
// count changes; a size typed by hand stays until then.
//
//   CTableWizard wizard(paper.width, paper.height, host);
//   if (wizard.exec() == QDialog::Accepted) DTable::CreateAt(paper, at, wizard.rows, ...);

#include <cstdint>

#include "designer/editors/WizardBase.h"

class QGridLayout;

namespace morvak {

class CountEdit;
class CPenStyleComboBox;
class RotationGroup;

class CTableWizard : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15017;
    static constexpr int kThicknessId = 13213;
    static constexpr int kThicknessSpinId = 13223;
    static constexpr int kRowsId = 14105;
    static constexpr int kColumnsId = 14106;
    static constexpr int kColumnWidthId = 14107;
    static constexpr int kRowHeightId = 14108;
    static constexpr int kRowsSpinId = 14109;
    static constexpr int kColumnsSpinId = 14110;
    static constexpr int kColumnWidthSpinId = 14111;
    static constexpr int kRowHeightSpinId = 14112;
    static constexpr int kStyleId = 14054;

    // Label size in 0.01 mm.
    CTableWizard(int32_t labelWidth, int32_t labelHeight, QWidget* parent);

    int32_t angle = 0;
    int32_t lineWidth = 20;  // 0.01 mm
    int32_t rows = 2;
    int32_t columns = 3;
    int32_t columnWidth;  // 0.01 mm
    int32_t rowHeight;    // 0.01 mm
    int32_t lineColor = 0;
    int32_t fillColor = -1;
    int32_t lineStyle = 0;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void Build();
    CFloatEdit* AddLengthRow(QGridLayout* grid, const QString& label, int editId, int spinId);
    CountEdit* AddCountRow(QGridLayout* grid, const QString& label, int editId, int spinId);
    void OnRows(int count);
    void OnColumns(int count);

    int32_t usableWidth_;
    int32_t usableHeight_;
    int32_t shownRows_ = 0;
    int32_t shownColumns_ = 0;
    RotationGroup* rotation_;
    CFloatEdit* thickness_;
    CountEdit* rows_;
    CountEdit* columns_;
    CFloatEdit* columnWidth_;
    CFloatEdit* rowHeight_;
    ColorButton* lineColor_;
    ColorButton* fillColor_;
    CPenStyleComboBox* style_;
};

}  // namespace morvak
