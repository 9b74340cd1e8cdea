/*
 * Adds a corner-radius length row to the closed-shape editor; the radius is shown after the base
 * class fills its controls and read back after the base class stores its values.
 */
#include "designer/editors/CBoxEditor.h"

#include "designer/editors/CFloatEdit.h"

namespace morvak {

CBoxEditor::CBoxEditor(QWidget* parent)
    : CClosedShapeEditor({kDialogId, QStringLiteral("矩形向导"), QStringLiteral("矩形对象"),
                          QStringLiteral("定义矩形对象的内容和样式。"), QStringLiteral("边框颜色(&B)")},
                         parent),
      radius_(AddLengthRow(QStringLiteral("半径(&R)："), kRadiusId, kRadiusSpinId))
{
}

void CBoxEditor::OnInitDialog()
{
    CClosedShapeEditor::OnInitDialog();
    radius_->clear();
    radius_->SetValue(cornerRadius);
}

void CBoxEditor::OnOK()
{
    CClosedShapeEditor::OnOK();
    cornerRadius = radius_->GetValue();
}

}  // namespace morvak
