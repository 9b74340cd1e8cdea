/*
 * Builds the new-table dialog. The left side holds a size group (thickness, row and column counts,
 * column width, row height) and the rotation group. The right side holds the border colour, fill
 * colour and line style. The constructor proposes cell sizes from the default 2 rows and 3
 * columns, and OnInitDialog shows the public fields. Each change of a count proposes the matching
 * size again from the cached usable length. OnOK copies every control back without checks.
 */
#include "designer/editors/CTableWizard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CPenStyleComboBox.h"
#include "designer/editors/CountEdit.h"
#include "designer/editors/EditRow.h"
#include "designer/editors/RotationGroup.h"
#include "designer/editors/TableSpace.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"
#include "ui/Stepper.h"

namespace morvak {

namespace {

// Upper limit of both count editors; the lower limit is 1.
constexpr int kMaxCellCount = 100;

}  // namespace

CTableWizard::CTableWizard(int32_t labelWidth, int32_t labelHeight, QWidget* parent)
    : WizardBase({kDialogId, QStringLiteral("表格"), Band::Painted, QStringLiteral("表格对象"),
                  QStringLiteral("定义表格对象的内容和样式。")},
                 parent),
      columnWidth(UsableTableLength(labelWidth) / columns),
      rowHeight(UsableTableLength(labelHeight) / rows),
      usableWidth_(UsableTableLength(labelWidth)),
      usableHeight_(UsableTableLength(labelHeight))
{
    Build();
}

void CTableWizard::Build()
{
    auto* columnsLayout = new QHBoxLayout;
    Body()->addLayout(columnsLayout);
    auto* main = new QVBoxLayout;
    auto* side = new QVBoxLayout;
    columnsLayout->addLayout(main);
    columnsLayout->addLayout(side);

    auto* size = new QGroupBox(QStringLiteral("尺寸(&S)"), this);
    auto* grid = new QGridLayout(size);
    thickness_ = AddLengthRow(grid, QStringLiteral("厚度(&T)："), kThicknessId, kThicknessSpinId);
    rows_ = AddCountRow(grid, QStringLiteral("行(&R)："), kRowsId, kRowsSpinId);
    columns_ = AddCountRow(grid, QStringLiteral("列(&C)："), kColumnsId, kColumnsSpinId);
    columnWidth_ = AddLengthRow(grid, QStringLiteral("列宽(&W)："), kColumnWidthId, kColumnWidthSpinId);
    rowHeight_ = AddLengthRow(grid, QStringLiteral("行高(&H)："), kRowHeightId, kRowHeightSpinId);
    main->addWidget(size);
    rotation_ = new RotationGroup(this);
    main->addWidget(rotation_);

    lineColor_ = MakeTextColorButton();
    fillColor_ = MakeBackColorButton();
    style_ = WithControlId(new CPenStyleComboBox(this), kStyleId);
    side->addWidget(GroupBoxOf(QStringLiteral("边框颜色(&C)"), lineColor_, this));
    side->addWidget(GroupBoxOf(QStringLiteral("填充颜色(&F)"), fillColor_, this));
    side->addWidget(GroupBoxOf(QStringLiteral("边框样式(&B)"), style_, this));
    side->addStretch(1);

    connect(rows_, &CountEdit::positionChanged, this, &CTableWizard::OnRows);
    connect(columns_, &CountEdit::positionChanged, this, &CTableWizard::OnColumns);
}

CFloatEdit* CTableWizard::AddLengthRow(QGridLayout* grid, const QString& label, int editId, int spinId)
{
    Stepper* stepper = MakeStepper(spinId);
    // Every length row takes values from 0 to 100000.
    CFloatEdit* edit = MakeHundredthsBox(editId, 0, 100000, stepper);
    AddEditRow(grid, label, edit, stepper, QStringLiteral("毫米"));
    return edit;
}

CountEdit* CTableWizard::AddCountRow(QGridLayout* grid, const QString& label, int editId, int spinId)
{
    auto* edit = WithControlId(new CountEdit(1, kMaxCellCount, this), editId);
    auto* stepper = WithControlId(new Stepper(this), spinId);
    edit->AttachStepper(stepper);
    AddEditRow(grid, label, edit, stepper);
    return edit;
}

void CTableWizard::OnInitDialog()
{
    // The shown counts are set before SetPosition, so any positionChanged it emits matches them
    // and is ignored. The stored column width and row height are shown last in any case.
    shownRows_ = rows;
    shownColumns_ = columns;
    rows_->SetPosition(rows);
    columns_->SetPosition(columns);
    ShowHundredths(thickness_, lineWidth);
    lineColor_->SetColor(lineColor);
    fillColor_->SetColor(fillColor);
    style_->clear();
    style_->AddLineStyles();
    style_->SelectStyle(lineStyle);
    rotation_->SetAngle(angle);
    ShowHundredths(columnWidth_, columnWidth);
    ShowHundredths(rowHeight_, rowHeight);
}

bool CTableWizard::OnOK()
{
    angle = rotation_->Angle();
    lineWidth = thickness_->GetValue();
    rows = rows_->Position();
    columns = columns_->Position();
    lineColor = lineColor_->GetColor();
    fillColor = fillColor_->GetColor();
    lineStyle = style_->currentIndex();
    columnWidth = columnWidth_->GetValue();
    rowHeight = rowHeight_->GetValue();
    // Always accepts; no field is checked.
    return true;
}

void CTableWizard::OnRows(int count)
{
    // An unchanged count keeps a size typed by hand. Example: a usable height of 3800 with the
    // count moved to 4 proposes 950, that is 9.5 mm. The count comes from an editor built with the
    // range 1 to 100.
    if (count == shownRows_) return;
    shownRows_ = count;
    ShowHundredths(rowHeight_, usableHeight_ / count);
}

void CTableWizard::OnColumns(int count)
{
    if (count == shownColumns_) return;
    shownColumns_ = count;
    ShowHundredths(columnWidth_, usableWidth_ / count);
}

}  // namespace morvak
