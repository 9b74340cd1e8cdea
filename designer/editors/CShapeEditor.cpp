/*
 * Builds the common shape dialog: a header band over a grid whose column 0 holds the size group
 * with the thickness row, the colour group and the line style group. Subclasses add more groups
 * through AddGroup and more rows through the protected controls. exec() shows the public fields
 * through OnInitDialog before the modal loop starts. accept() stores the controls back through
 * OnOK before closing, so overriders extend both steps by calling the base first.
 */
#include "designer/editors/CShapeEditor.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CPenStyleComboBox.h"
#include "designer/editors/EditRow.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/HeaderBand.h"
#include "ui/Stepper.h"

namespace morvak {

CShapeEditor::CShapeEditor(const Design& design, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(design.caption);
    SetControlId(this, design.dialogId);
    QVBoxLayout* body = HeaderBand::AddTo(this, design.title, design.description);
    // The dialog takes its size from its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    groups_ = new QGridLayout;
    body->addLayout(groups_);

    auto* size = new QGroupBox(QStringLiteral("尺寸(&S)"), this);
    sizeRows_ = new QGridLayout(size);
    AddGroup(size, 0, 0);
    thickness_ = AddLengthRow(QStringLiteral("厚度(&T)："), kThicknessId, kThicknessSpinId);

    color_ = new ColorButton(this);
    SetControlId(color_, kColorId);
    AddGroup(GroupBoxOf(design.colorGroup, color_, this), 1, 0);

    style_ = new CPenStyleComboBox(this);
    SetControlId(style_, kStyleId);
    AddGroup(GroupBoxOf(QStringLiteral("边框样式(&B)"), style_, this), 2, 0);

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    body->addWidget(buttons);
}

int CShapeEditor::exec()
{
    // Runs on each exec, so the controls show the fields as they are at that moment.
    OnInitDialog();
    return QDialog::exec();
}

void CShapeEditor::accept()
{
    OnOK();
    QDialog::accept();
}

void CShapeEditor::OnInitDialog()
{
    thickness_->clear();
    thickness_->SetValue(lineWidth);
    color_->SetColor(lineColor);
    // The list is cleared first so repeated runs do not append the styles twice.
    style_->clear();
    style_->AddLineStyles();
    style_->SelectStyle(lineStyle);
}

void CShapeEditor::OnOK()
{
    lineWidth = thickness_->GetValue();
    lineColor = color_->GetColor();
    // The style code is the list position, or -1 when nothing is selected.
    lineStyle = style_->currentIndex();
}

CFloatEdit* CShapeEditor::AddLengthRow(const QString& label, int editId, int spinId)
{
    auto* edit = new CFloatEdit(this);
    SetControlId(edit, editId);
    auto* stepper = new Stepper(this);
    SetControlId(stepper, spinId);
    edit->AttachStepper(stepper);
    AddEditRow(sizeRows_, label, edit, stepper, QStringLiteral("毫米"));
    return edit;
}

void CShapeEditor::AddGroup(QWidget* group, int row, int column)
{
    groups_->addWidget(group, row, column);
}

}  // namespace morvak
