#pragma once
// "表格": edits a table's border, fill, line style and rotation and, with "批量设置单元格大小",
// gives every column and row one size. The two split buttons propose the size that divides the
// label's usable area (label size less 2 mm) or the table's own size evenly.
//
//   CTableEditor editor(table, host);
//   if (editor.exec() == QDialog::Accepted) ... angle, colours, style; with batch the cell size ...

#include "designer/editors/CClosedShapeEditor.h"

class QCheckBox;
class QPushButton;

namespace morvak {

class DTable;
class Stepper;

class CTableEditor : public CClosedShapeEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13258;
    static constexpr int kBatchId = 15039;
    static constexpr int kCellWidthId = 14107;
    static constexpr int kCellHeightId = 14108;
    static constexpr int kCellWidthSpinId = 14111;
    static constexpr int kCellHeightSpinId = 14112;
    static constexpr int kPaperSplitId = 15040;
    static constexpr int kTableSplitId = 15041;

    // Takes the table's values, counts and size, and its label's size.
    CTableEditor(const DTable& table, QWidget* parent);

    bool batch = false;
    int32_t cellWidth = 1000;   // 0.01 mm, for every column when batch is set
    int32_t cellHeight = 1000;  // 0.01 mm, for every row when batch is set

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QWidget* BuildCells();
    CFloatEdit* AddCellRow(QGridLayout* grid, const QString& label, int editId, int spinId);
    void EnableCells();
    void Split(int32_t width, int32_t height);

    int32_t paperWidth_;
    int32_t paperHeight_;
    int32_t tableWidth_;
    int32_t tableHeight_;
    int32_t rows_;
    int32_t columns_;
    QCheckBox* batch_;
    CFloatEdit* cellWidth_;
    CFloatEdit* cellHeight_;
    QList<QWidget*> cellControls_;
};

}  // namespace morvak
