/*
 * Builds the word-art wizard on WizardBase and moves values between its public fields and the
 * controls. The element constructor delegates to the plain one, so the controls exist before it
 * copies the element's fields and keeps the element's font aside. OnInitDialog loads the controls
 * from the fields. OnOK refuses an empty text and otherwise writes every field back. The style
 * choice and the hollow box keep the arc-angle spin and the thickness controls enabled only when
 * they apply.
 */
#include "designer/editors/CLabelArtWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CWordArtStyleDlg.h"
#include "designer/editors/FontGroup.h"
#include "designer/editors/RotationGroup.h"
#include "model/design/DWordArt.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"
#include "ui/Stepper.h"

namespace morvak {

namespace {

constexpr int kThicknessStepLimit = 10000000;

}  // namespace

CLabelArtWizard::CLabelArtWizard(QWidget* parent)
    : WizardBase({kDialogId, QStringLiteral("艺术字向导"), Band::Painted, QStringLiteral("艺术字对象"),
                  QStringLiteral("定义艺术字对象的内容和样式。")},
                 parent),
      font(FontGroup::NewFont())
{
    Build();
}

CLabelArtWizard::CLabelArtWizard(const DWordArt& element, QWidget* parent) : CLabelArtWizard(parent)
{
    printable = element.printable;
    hollow = element.outline;
    angle = element.angle;
    textColor = element.color;
    effect = element.effect;
    arcAngle = element.circleStep;
    outlineThickness = element.outlineWidth;
    text = element.text;
    font = FontGroup::FromElement(element.font);
    // Kept so that OnOK converts the edited font back onto the element's own font rather than from
    // scratch.
    storedFont_ = element.font;
}

void CLabelArtWizard::Build()
{
    auto* columns = new QHBoxLayout;
    Body()->addLayout(columns);
    auto* main = new QVBoxLayout;
    auto* side = new QVBoxLayout;
    columns->addLayout(main, 3);
    columns->addLayout(side, 2);

    auto* contentGroup = new QGroupBox(QStringLiteral("内容(&C)"), this);
    auto* contentLayout = new QGridLayout(contentGroup);
    content_ = WithControlId(new QLineEdit(contentGroup), kContentId);
    notPrinted_ = WithControlId(new QCheckBox(QStringLiteral("不打印"), contentGroup), kNotPrintedId);
    hollow_ = WithControlId(new QCheckBox(QStringLiteral("空心字"), contentGroup), kHollowId);
    contentLayout->addWidget(content_, 0, 0, 1, 2);
    contentLayout->addWidget(notPrinted_, 1, 0);
    contentLayout->addWidget(hollow_, 1, 1);
    main->addWidget(contentGroup);

    auto* styleGroup = new QGroupBox(QStringLiteral("样式(&S)"), this);
    auto* styleRow = new QHBoxLayout(styleGroup);
    styleBox_ = WithControlId(new QLineEdit(styleGroup), kStyleBoxId);
    styleBox_->setReadOnly(true);
    styleBox_->setEnabled(false);
    auto* choose = WithControlId(new QPushButton(QStringLiteral("选择(&S)..."), styleGroup), kStyleChooseId);
    choose->setAutoDefault(false);
    styleRow->addWidget(styleBox_, 1);
    styleRow->addWidget(choose);
    main->addWidget(styleGroup);

    auto* thicknessGroup = new QGroupBox(QStringLiteral("厚度(&T)"), this);
    auto* thicknessRow = new QHBoxLayout(thicknessGroup);
    thicknessSpin_ = MakeStepper(kThicknessSpinId, kThicknessStepLimit);
    // The thickness edit takes 1 to 100000 in 0.01 mm units and is driven by the stepper made on
    // the line above.
    thickness_ = MakeHundredthsBox(kThicknessId, 1, 100000, thicknessSpin_);
    thicknessRow->addWidget(thickness_, 1);
    thicknessRow->addWidget(thicknessSpin_);
    thicknessRow->addWidget(new QLabel(QStringLiteral("毫米"), thicknessGroup));
    main->addWidget(thicknessGroup);

    rotation_ = new RotationGroup(this);
    main->addWidget(rotation_);
    main->addStretch(1);

    fontGroup_ = new FontGroup(this);
    color_ = MakeTextColorButton();
    arcAngle_ = WithControlId(new QSpinBox(this), kArcAngleId);
    // Matches the arcAngle field's range of 1 to 100; setValue clamps any value outside it.
    arcAngle_->setRange(1, 100);
    side->addWidget(fontGroup_);
    side->addWidget(GroupBoxOf(QStringLiteral("字体颜色(&C)"), color_, this));
    side->addWidget(GroupBoxOf(QStringLiteral("文字角度(&A)"), arcAngle_, this));
    side->addStretch(1);

    connect(hollow_, &QCheckBox::clicked, this, &CLabelArtWizard::EnableThickness);
    connect(choose, &QPushButton::clicked, this, &CLabelArtWizard::OnChooseStyle);
}

void CLabelArtWizard::OnInitDialog()
{
    fontGroup_->SetLogFont(font);
    // The box shows the opposite of printable, so the value is inverted here and again in OnOK.
    notPrinted_->setChecked(!printable);
    hollow_->setChecked(hollow);
    // Runs after hollow is set, so the thickness controls start enabled only for hollow letters.
    EnableThickness();
    content_->setText(text);
    color_->SetColor(textColor);
    rotation_->SetAngle(angle);
    arcAngle_->setValue(arcAngle);
    ShowHundredths(thickness_, outlineThickness);
    ShowEffect();
}

bool CLabelArtWizard::OnOK()
{
    // An empty text is refused before any field is written, so the fields keep their earlier
    // values.
    if (content_->text().isEmpty()) {
        Balloon(content_, QStringLiteral("内容不能为空！"));
        return false;
    }
    printable = !notPrinted_->isChecked();
    hollow = hollow_->isChecked();
    angle = rotation_->Angle();
    arcAngle = arcAngle_->value();
    // GetValue does not check the range, so a typed value outside 1 to 100000 is stored as typed.
    outlineThickness = thickness_->GetValue();
    text = content_->text();
    textColor = color_->GetColor();
    // When an element font is stored, the dialog font is converted onto it; a new word art
    // converts the dialog font alone.
    font = storedFont_ ? FontGroup::ToElement(fontGroup_->LogFont(), *storedFont_)
                       : FontGroup::ToElement(fontGroup_->LogFont());
    return true;
}

void CLabelArtWizard::OnChooseStyle()
{
    CWordArtStyleDlg picker(this);
    // A cancelled picker, or a choice of the same code, changes nothing.
    if (picker.exec() != QDialog::Accepted || picker.code == effect) return;
    effect = picker.code;
    ShowEffect();
}

void CLabelArtWizard::ShowEffect()
{
    // Only kCircleEffect uses the arc angle, so the spin box is disabled for every other effect.
    arcAngle_->setEnabled(effect == kCircleEffect);
    styleBox_->setText(DWordArt::EffectName(effect));
}

void CLabelArtWizard::EnableThickness()
{
    // Outline thickness applies only to hollow letters; both the edit and its stepper follow the
    // box.
    thickness_->setEnabled(hollow_->isChecked());
    thicknessSpin_->setEnabled(hollow_->isChecked());
}

}  // namespace morvak
