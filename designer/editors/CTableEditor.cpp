/*
 * Extends the closed-shape editor with a group for batch cell sizing. A check box enables the
 * width and height rows and two buttons. The buttons fill the rows with an even split of either
 * the label's usable area or the table's current size. The constructor copies the table's style
 * fields and caches the sizes and counts that Split divides. Each run starts unbatched with the
 * paper split proposed, and OnOK reads the cell size only when the box is checked.
 */
#include "designer/editors/CTableEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <algorithm>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/EditRow.h"
#include "designer/editors/TableSpace.h"
#include "model/design/DTable.h"
#include "ui/ControlId.h"
#include "ui/Stepper.h"

namespace morvak {

CTableEditor::CTableEditor(const DTable& table, QWidget* parent)
    : CClosedShapeEditor({kDialogId, QStringLiteral("表格"), QStringLiteral("表格对象"),
                          QStringLiteral("定义表格对象的内容和样式。"), QStringLiteral("边框颜色(&C)")},
                         parent),
      paperWidth_(UsableTableLength(table.paper->width)),
      paperHeight_(UsableTableLength(table.paper->height)),
      tableWidth_(std::max<int32_t>(0, table.TotalWidth())),
      tableHeight_(std::max<int32_t>(0, table.TotalHeight())),
      rows_(std::max<int32_t>(1, table.RowCount())),
      columns_(std::max<int32_t>(1, table.ColumnCount()))
{
    angle = table.angle;
    lineWidth = table.lineWidth;
    lineColor = table.lineColor;
    fillColor = table.fillColor;
    lineStyle = table.lineStyle;
    // Placed in column 1, beside the style group.
    AddGroup(BuildCells(), 2, 1);
}

QWidget* CTableEditor::BuildCells()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    batch_ = WithControlId(new QCheckBox(QStringLiteral("批量设置单元格大小"), group), kBatchId);
    grid->addWidget(batch_, 0, 0, 1, 4);
    cellWidth_ = AddCellRow(grid, QStringLiteral("宽度(&W)："), kCellWidthId, kCellWidthSpinId);
    cellHeight_ = AddCellRow(grid, QStringLiteral("高度(&H)："), kCellHeightId, kCellHeightSpinId);
    auto* paperSplit = WithControlId(new QPushButton(QStringLiteral("按纸张大小均分"), group), kPaperSplitId);
    auto* tableSplit = WithControlId(new QPushButton(QStringLiteral("按表格大小均分"), group), kTableSplitId);
    // Taken after both rows are added, so the buttons go on the row below them.
    const int row = grid->rowCount();
    grid->addWidget(paperSplit, row, 0, 1, 2);
    grid->addWidget(tableSplit, row, 2, 1, 2);
    // The batch box is not in cellControls_, so it stays enabled while it disables the rest.
    cellControls_ << paperSplit << tableSplit;
    for (QPushButton* button : {paperSplit, tableSplit}) button->setAutoDefault(false);

    // clicked fires only on user clicks, not on setChecked, which is why OnInitDialog calls
    // EnableCells itself.
    connect(batch_, &QCheckBox::clicked, this, &CTableEditor::EnableCells);
    connect(paperSplit, &QPushButton::clicked, this, [this] { Split(paperWidth_, paperHeight_); });
    connect(tableSplit, &QPushButton::clicked, this, [this] { Split(tableWidth_, tableHeight_); });
    return group;
}

CFloatEdit* CTableEditor::AddCellRow(QGridLayout* grid, const QString& label, int editId, int spinId)
{
    auto* edit = WithControlId(new CFloatEdit(this), editId);
    auto* stepper = WithControlId(new Stepper(this), spinId);
    edit->AttachStepper(stepper);
    AddEditRow(grid, label, edit, stepper, QStringLiteral("毫米"));
    cellControls_ << edit << stepper;
    return edit;
}

void CTableEditor::OnInitDialog()
{
    CClosedShapeEditor::OnInitDialog();
    batch_->setChecked(false);
    EnableCells();
    cellWidth_->clear();
    cellHeight_->clear();
    // cellWidth and cellHeight are not shown; each run proposes the paper split instead.
    Split(paperWidth_, paperHeight_);
}

void CTableEditor::OnOK()
{
    CClosedShapeEditor::OnOK();
    batch = batch_->isChecked();
    // Without batch, cellWidth and cellHeight keep their previous values.
    if (!batch) return;
    cellWidth = cellWidth_->GetValue();
    cellHeight = cellHeight_->GetValue();
}

void CTableEditor::EnableCells()
{
    for (QWidget* control : cellControls_) control->setEnabled(batch_->isChecked());
}

void CTableEditor::Split(int32_t width, int32_t height)
{
    // Integer division drops the remainder: a width of 5000 (50 mm) over 3 columns gives 1666.
    cellWidth_->SetValue(width / columns_);
    cellHeight_->SetValue(height / rows_);
}

}  // namespace morvak
