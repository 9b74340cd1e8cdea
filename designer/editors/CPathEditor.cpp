/*
 * Symbol dialog: border and fill colour buttons stacked on the left, a rotation group on the
 * right. OnInitDialog copies angle and colours into the controls, and OnOK copies them back.
 */
#include "designer/editors/CPathEditor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "designer/editors/RotationGroup.h"
#include "ui/ColorButton.h"
#include "ui/GroupBoxOf.h"

namespace morvak {

CPathEditor::CPathEditor(QWidget* parent)
    : WizardBase({kDialogId, QStringLiteral("符号向导"), Band::Painted, QStringLiteral("符号对象"),
                  QStringLiteral("定义符号对象的内容和样式。")},
                 parent),
      border_(MakeTextColorButton()),
      fill_(MakeBackColorButton()),
      rotation_(new RotationGroup(this))
{
    auto* row = new QHBoxLayout;
    auto* colors = new QVBoxLayout;
    colors->addWidget(GroupBoxOf(QStringLiteral("边框颜色(&B)"), border_, this));
    colors->addWidget(GroupBoxOf(QStringLiteral("填充颜色(&F)"), fill_, this));
    row->addLayout(colors);
    row->addWidget(rotation_);
    Body()->addLayout(row);
}

void CPathEditor::OnInitDialog()
{
    border_->SetColor(borderColor);
    fill_->SetColor(fillColor);
    rotation_->SetAngle(angle);
}

bool CPathEditor::OnOK()
{
    // Nothing is validated, so OK always accepts.
    angle = rotation_->Angle();
    borderColor = border_->GetColor();
    fillColor = fill_->GetColor();
    return true;
}

}  // namespace morvak
