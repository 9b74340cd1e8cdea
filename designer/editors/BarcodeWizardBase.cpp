/*
 * Builds the shared barcode wizard layout and moves the common fields between the public values
 * and the controls. The constructor reparents the content box, hands it to the BindingBlock and
 * lays out two columns. InitCommon fills the controls from the fields, and TakeCommon validates
 * through the binding block and copies the controls back.
 */
#include "designer/editors/BarcodeWizardBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/RotationGroup.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/Stepper.h"

namespace morvak {

namespace {

// Barcode wizard binding options; only keepFormatUnbound varies per wizard.
BindingBlock::Options BarcodeBinding(bool keepFormatUnbound)
{
    BindingBlock::Options options = BindingBlock::BarcodeWizard();
    options.keepFormatUnbound = keepFormatUnbound;
    return options;
}

}  // namespace

// The binding block holds a reference to the public binding member and writes the data source,
// format and factor straight into it.
BarcodeWizardBase::BarcodeWizardBase(const BarcodeDesign& design, QWidget* content, int localStore,
                                     const DataFieldList* dataFields)
    : WizardBase({design.dialogId, design.caption, Band::Painted, design.title, design.subtitle}, nullptr),
      binding_(new BindingBlock(this, BarcodeBinding(design.keepFormatUnbound), binding, localStore, dataFields)),
      content_(content)
{
    // The wizard becomes the content box's parent, so the box lives as long as the wizard.
    content_->setParent(this);
    SetControlId(content_, kContentId);
    // This comes before Build, because MakeContentGroup places the content box in the data group.
    binding_->SetContentBox(content_);
    Build(design);
}

void BarcodeWizardBase::Build(const BarcodeDesign& design)
{
    // The main column gets three parts of the width and the side column two.
    auto* columns = new QHBoxLayout;
    Body()->addLayout(columns);
    auto* main = new QVBoxLayout;
    side_ = new QVBoxLayout;
    columns->addLayout(main, 3);
    columns->addLayout(side_, 2);

    // MakeContentGroup creates checks_ through its reference parameter, so the grid exists only
    // from this line on.
    QGroupBox* data = binding_->MakeContentGroup(QStringLiteral("条码数据(&B)"), checks_);
    checks_->addWidget(binding_->formatCheck, 0, 0);
    checks_->addWidget(binding_->previewEditableCheck, 0, 1);
    checks_->addWidget(binding_->keywordCheck, 0, 2);
    checks_->addWidget(binding_->serialCheck, 1, 0);
    main->addWidget(data);
    main->addWidget(RowGroup(QStringLiteral("格式串(&F)"), {binding_->formatBox, binding_->formatButton}, this));
    main->addWidget(RowGroup(QStringLiteral("流水因子(&F)"), {binding_->factorBox, binding_->factorButton}, this));

    typeBox_ = WithControlId(new QLineEdit(this), kTypeBoxId);
    // The symbology box only displays text; ShowSymbology is the one place that sets it, and the
    // "定义(D)..." button is the way to change it.
    typeBox_->setReadOnly(true);
    typeBox_->setEnabled(false);
    typeButton_ = MakeCommandButton(QStringLiteral("定义(&D)..."), design.typeButtonId, this);
    side_->addWidget(RowGroup(QStringLiteral("条码类型(&T)"), {typeBox_, typeButton_}, this));
    foreButton_ = MakeTextColorButton();
    backButton_ = MakeBackColorButton();
    auto* colors = new QHBoxLayout;
    colors->addWidget(GroupBoxOf(design.foreColorGroup, foreButton_, this));
    colors->addWidget(GroupBoxOf(QStringLiteral("背景颜色(&B)"), backButton_, this));
    side_->addLayout(colors);
    Stepper* arrows = MakeStepper(kBorderArrowsId);
    // The border box accepts 0 to 100000, with the arrows tied to it.
    border_ = MakeHundredthsBox(kBorderId, 0, 100000, arrows);
    side_->addWidget(RowGroup(QStringLiteral("边框厚度(&T)"), {border_, arrows}, this));
    rotation_ = new RotationGroup(this);
    main->addWidget(rotation_);
    main->addStretch(1);
}

// The check marks are set before OnInitDialog, which only enables them when a data source is
// bound. OnInitDialog also disables the content box when the auto serial is on.
void BarcodeWizardBase::InitCommon(const QString& symbology)
{
    ShowHundredths(border_, border);
    ShowSymbology(symbology);
    binding_->previewEditableCheck->setChecked(binding.previewEditable);
    binding_->keywordCheck->setChecked(binding.keyword);
    binding_->OnInitDialog();
    rotation_->SetAngle(angle);
    foreButton_->SetColor(foreColor);
    backButton_->SetColor(backColor);
}

void BarcodeWizardBase::ShowSymbology(const QString& symbology)
{
    typeBox_->setText(symbology);
}

bool BarcodeWizardBase::TakeCommon()
{
    // Returning early on a failed factor or data source leaves the angle, colours and border
    // fields as they were.
    if (!binding_->TakeFactor() || !binding_->TakeDataSource()) return false;
    binding.previewEditable = binding_->previewEditableCheck->isChecked();
    binding.keyword = binding_->keywordCheck->isChecked();
    angle = rotation_->Angle();
    foreColor = foreButton_->GetColor();
    backColor = backButton_->GetColor();
    border = border_->GetValue();
    return true;
}

}  // namespace morvak
