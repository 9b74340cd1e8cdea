/*
 * Lays out the shared page of the text wizards and moves a text element's looks between the
 * element, the wizard's public fields and the controls. CopyLooks fills the fields from an
 * element, and InitLooks shows the fields in the controls. TakeLooks and TakeColorsAndFont read
 * the controls back into the fields. The binding block owns the content, format and data-source
 * controls and works on the binding field. The area-inverse, alignment and shrink controls follow
 * the auto-size and inverse checks through EnableAreaInverse and EnableAlignment.
 */
#include "designer/editors/TextWizardBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/editors/FontGroup.h"
#include "designer/editors/RotationGroup.h"
#include "model/design/DLabel.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"

namespace morvak {

namespace {

QWidget* MakeContentBox(bool multiline, int id, QWidget* parent)
{
    // A single-line edit or the shared multiline box; either way it carries the design's content
    // id.
    if (!multiline) return WithControlId(new QLineEdit(parent), id);
    return WithControlId(WizardBase::MultilineContentBox(parent), id);
}

}  // namespace

TextWizardBase::TextWizardBase(const TextDesign& design, int localStore, const DataFieldList* dataFields,
                               QWidget* parent)
    : WizardBase({design.dialogId, design.caption, Band::Bitmap, {}, {}}, parent),
      font(FontGroup::NewFont()),
      binding_(new BindingBlock(this, design.binding, binding, localStore, dataFields)),
      content_(MakeContentBox(design.multiline, design.contentId, this))
{
    // The content box is handed to the binding block before Build asks that block for the content
    // group.
    binding_->SetContentBox(content_);
    Build();
}

void TextWizardBase::Build()
{
    auto* columns = new QHBoxLayout;
    Body()->addLayout(columns);
    auto* main = new QVBoxLayout;
    side_ = new QVBoxLayout;
    // The stretch factors give the main column three fifths of the width and the side column two
    // fifths.
    columns->addLayout(main, 3);
    columns->addLayout(side_, 2);

    // This call receives checks_, and AddCheck adds into checks_, so this must come before the
    // AddCheck calls.
    QGroupBox* contentGroup = binding_->MakeContentGroup(QStringLiteral("内容(&C)"), checks_);
    autoSize_ = AddCheck(QStringLiteral("自适应大小"), kAutoSizeId, 0, 0);
    notPrinted_ = AddCheck(QStringLiteral("不打印"), kNotPrintedId, 0, 1);
    inverse_ = AddCheck(QStringLiteral("反色"), kInverseId, 0, 2);
    areaInverse_ = AddCheck(QStringLiteral("区域反色"), kAreaInverseId, 1, 0);
    // Area inverse and shrink start disabled; InitLooks and the click handlers enable them as the
    // other checks allow.
    areaInverse_->setEnabled(false);
    shrink_ = AddCheck(QStringLiteral("超长整体缩小"), kShrinkId, 1, 1);
    shrink_->setEnabled(false);
    checks_->addWidget(binding_->formatCheck, 1, 2);
    checks_->addWidget(binding_->previewEditableCheck, 2, 0);
    // The keyword and serial checks exist only when the binding block made them, so their grid
    // cells may stay empty.
    if (binding_->keywordCheck) checks_->addWidget(binding_->keywordCheck, 2, 1);
    if (binding_->serialCheck) checks_->addWidget(binding_->serialCheck, 2, 2);
    main->addWidget(contentGroup);
    main->addWidget(RowGroup(QStringLiteral("格式串(&F)"), {binding_->formatBox, binding_->formatButton}, this));
    // The factor row is shown only when the binding block offers the serial-number check.
    if (binding_->serialCheck) {
        main->addWidget(RowGroup(QStringLiteral("流水因子(&F)"), {binding_->factorBox, binding_->factorButton}, this));
    }

    fontGroup_ = new FontGroup(this);
    textColor_ = MakeTextColorButton();
    backColor_ = MakeBackColorButton();
    auto* colors = new QHBoxLayout;
    colors->addWidget(GroupBoxOf(QStringLiteral("字体颜色(&C)"), textColor_, this));
    colors->addWidget(GroupBoxOf(QStringLiteral("背景颜色(&B)"), backColor_, this));
    rotation_ = new RotationGroup(this);
    auto* alignGroup = new QGroupBox(QStringLiteral("对齐(&A)"), this);
    alignment_ = new QGridLayout(alignGroup);
    auto* horizontal = new QButtonGroup(this);
    left_ = WithControlId(new QRadioButton(QStringLiteral("左对齐"), alignGroup), kLeftId);
    right_ = WithControlId(new QRadioButton(QStringLiteral("右对齐"), alignGroup), kRightId);
    centre_ = WithControlId(new QRadioButton(QStringLiteral("水平居中"), alignGroup), kCentreId);
    int column = 0;
    // The three radios share one QButtonGroup, so checking one unchecks the others; they sit in
    // columns 0 to 2.
    for (QRadioButton* radio : {left_, right_, centre_}) {
        horizontal->addButton(radio);
        alignment_->addWidget(radio, 0, column++);
    }
    side_->addWidget(fontGroup_);
    side_->addLayout(colors);
    main->addWidget(rotation_);
    main->addWidget(alignGroup);
    main->addStretch(1);

    // The handlers are connected to clicked rather than toggled, so the setChecked calls in
    // InitLooks do not fire them; InitLooks calls the enablers itself.
    connect(autoSize_, &QCheckBox::clicked, this, [this] {
        EnableAreaInverse();
        EnableAlignment(!autoSize_->isChecked());
    });
    connect(inverse_, &QCheckBox::clicked, this, &TextWizardBase::EnableAreaInverse);
}

QCheckBox* TextWizardBase::AddCheck(const QString& text, int id, int row, int column)
{
    auto* check = WithControlId(new QCheckBox(text, this), id);
    checks_->addWidget(check, row, column);
    return check;
}

void TextWizardBase::CopyLooks(const DLabel& element)
{
    printable = element.printable;
    inverse = element.invert;
    autoSize = element.autoSize;
    // The element's box-background flag is what the area-inverse check edits.
    areaInverse = element.boxBackground;
    shrinkToFit = element.shrinkToFit;
    horizontalAlign = element.hAlign;
    angle = element.angle;
    textColor = element.foreColor;
    backColor = element.backColor;
    // The font is converted to an em height for the dialog, and the element's own font is kept so
    // that an unchanged font can be written back exactly.
    font = FontGroup::FromElement(element.font);
    // storedFont_ is set only here. Without CopyLooks, TakeColorsAndFont always converts the
    // chosen font afresh.
    storedFont_ = element.font;
    binding.dataSource = element.dataSource;
    binding.formatKind = element.formatType;
    binding.formatText = element.format;
    binding.content = element.rawContent;
    binding.previewEditable = element.previewEditable;
}

void TextWizardBase::InitLooks()
{
    fontGroup_->SetLogFont(font);
    autoSize_->setChecked(autoSize);
    EnableAlignment(!autoSize);
    // The check shows "不打印", so it is the opposite of printable.
    notPrinted_->setChecked(!printable);
    inverse_->setChecked(inverse);
    // This call reads both inverse_ and autoSize_, so it must follow their setChecked calls.
    EnableAreaInverse();
    shrink_->setChecked(shrinkToFit);
    // The saved state is shown even when the check is disabled.
    areaInverse_->setChecked(areaInverse);
    binding_->SetContentText(binding.content);
    (horizontalAlign == 1 ? centre_ : horizontalAlign == 2 ? right_ : left_)->setChecked(true);
    textColor_->SetColor(textColor);
    backColor_->SetColor(backColor);
    rotation_->SetAngle(angle);
}

void TextWizardBase::TakeLooks()
{
    autoSize = autoSize_->isChecked();
    printable = !notPrinted_->isChecked();
    inverse = inverse_->isChecked();
    areaInverse = areaInverse_->isChecked();
    shrinkToFit = shrink_->isChecked();
    angle = rotation_->Angle();
    // horizontalAlign uses 0 for left, 1 for centre and 2 for right. InitLooks shows any other
    // stored value as left.
    horizontalAlign = right_->isChecked() ? 2 : centre_->isChecked() ? 1 : 0;
    binding.content = binding_->ContentText();
}

void TextWizardBase::TakeColorsAndFont()
{
    textColor = textColor_->GetColor();
    backColor = backColor_->GetColor();
    // With an element's font at hand, a font the user did not change comes back byte for byte as
    // stored.
    font = storedFont_ ? FontGroup::ToElement(fontGroup_->LogFont(), *storedFont_)
                       : FontGroup::ToElement(fontGroup_->LogFont());
}

void TextWizardBase::EnableAreaInverse()
{
    // Area inverse is enabled only when inverse is on and auto size is off. With inverse checked
    // and auto size checked, it stays disabled.
    areaInverse_->setEnabled(inverse_->isChecked() && !autoSize_->isChecked());
}

void TextWizardBase::EnableAlignment(bool enabled)
{
    // Turning auto size on disables all three alignments and the shrink check together.
    for (QRadioButton* radio : {left_, right_, centre_}) radio->setEnabled(enabled);
    shrink_->setEnabled(enabled);
}

}  // namespace morvak
