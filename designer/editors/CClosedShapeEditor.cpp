/*
 * Extends the shape editor with a fill colour button and a rotation group, both added through
 * AddGroup. OnInitDialog and OnOK call the base first, then move angle and fillColor between the
 * members and these two controls.
 */
#include "designer/editors/CClosedShapeEditor.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "designer/editors/RotationGroup.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"

namespace morvak {

CClosedShapeEditor::CClosedShapeEditor(const Design& design, QWidget* parent)
    : CShapeEditor(design, parent), fill_(new ColorButton(this)), rotation_(new RotationGroup(this))
{
    // The automatic choice, labelled 无, stands for -1, the value fillColor uses for no fill.
    fill_->SetAutomatic(QStringLiteral("无"), -1);
    SetControlId(fill_, kFillId);
    auto* fillGroup = new QGroupBox(QStringLiteral("填充颜色(&F)"), this);
    (new QVBoxLayout(fillGroup))->addWidget(fill_);
    AddGroup(rotation_, 0, 1);
    AddGroup(fillGroup, 1, 1);
}

void CClosedShapeEditor::OnInitDialog()
{
    CShapeEditor::OnInitDialog();
    fill_->SetColor(fillColor);
    rotation_->SetAngle(angle);
}

void CClosedShapeEditor::OnOK()
{
    CShapeEditor::OnOK();
    angle = rotation_->Angle();
    fillColor = fill_->GetColor();
}

}  // namespace morvak
