/*
 * Builds the multi-line text wizard on top of TextWizardBase by adding a line-height multiple (a
 * check box, a hundredths box and its stepper) and a row of three vertical-alignment radios. The
 * element constructor copies the element's looks, vAlign and lineSpacing into fields. OnInitDialog
 * shows those fields and OnOK writes them back. Whether the line-height controls are enabled is
 * worked out in a chain: shrink_ decides whether the scale check can be used, and that check
 * decides whether the box and arrows can be used. When the text auto-sizes or shrinks to fit, the
 * box shows 1.00 and lineSpacing is stored as 0.
 */
#include "designer/editors/CLabelMultiline.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/editors/CFloatEdit.h"
#include "model/design/DLabelMultiline.h"
#include "ui/ControlId.h"
#include "ui/Stepper.h"

namespace morvak {

namespace {

// A multiple of 1.00 in hundredths, shown whenever no line spacing applies.
constexpr int kOneLine = 100;
// Upper bound of the box in hundredths, so 1000.00 is the largest multiple that can be typed.
constexpr int kMaxLineHeight = 100000;

}  // namespace

CLabelMultiline::CLabelMultiline(int localStore, const DataFieldList* dataFields, QWidget* parent)
    : TextWizardBase({kDialogId, QStringLiteral("多行文本向导"), kContentId, true, BindingBlock::MultilineWizard()},
                     localStore, dataFields, parent)
{
    BuildLineHeight();
}

// The delegating call builds every control first; the element's values then only fill fields,
// which OnInitDialog shows later.
CLabelMultiline::CLabelMultiline(int localStore, const DataFieldList* dataFields, const DLabelMultiline& element,
                                 QWidget* parent)
    : CLabelMultiline(localStore, dataFields, parent)
{
    CopyLooks(element);
    verticalAlign = element.vAlign;
    lineSpacing = element.lineSpacing;
}

void CLabelMultiline::BuildLineHeight()
{
    lineScale_ = AddCheck(QStringLiteral("行高缩放"), kLineScaleId, 3, 0);
    // Starts disabled; OnInitDialog and EnableAlignment later decide its state.
    lineScale_->setEnabled(false);
    lineHeightSpin_ = MakeStepper(kLineHeightSpinId);
    lineHeight_ = MakeHundredthsBox(kLineHeightId, 0, kMaxLineHeight, lineHeightSpin_);
    EnableLineHeight(false);
    auto* group = new QGroupBox(QStringLiteral("行高倍数(&L)"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(lineHeight_, 1);
    row->addWidget(lineHeightSpin_);
    // Placed at the top of the side column; the stretch after it keeps the column packed upward.
    SideColumn()->insertWidget(0, group);
    SideColumn()->addStretch(1);

    // The group keeps the three vertical radios exclusive with each other; they sit in row 1 of
    // alignment_, beside the parent widget of left_.
    auto* vertical = new QButtonGroup(this);
    QWidget* alignGroup = left_->parentWidget();
    top_ = WithControlId(new QRadioButton(QStringLiteral("上对齐"), alignGroup), kTopId);
    bottom_ = WithControlId(new QRadioButton(QStringLiteral("下对齐"), alignGroup), kBottomId);
    middle_ = WithControlId(new QRadioButton(QStringLiteral("垂直居中"), alignGroup), kMiddleId);
    int column = 0;
    for (QRadioButton* radio : {top_, bottom_, middle_}) {
        vertical->addButton(radio);
        alignment_->addWidget(radio, 1, column++);
    }

    // Each click on shrink_ re-evaluates whether scaling is allowed.
    connect(shrink_, &QCheckBox::clicked, this, &CLabelMultiline::EnableLineScale);
    connect(lineScale_, &QCheckBox::clicked, this, [this] { EnableLineHeight(lineScale_->isChecked()); });
}

// The radios and lineScale_ stay null until BuildLineHeight runs, so each one is checked before
// use.
void CLabelMultiline::EnableAlignment(bool enabled)
{
    TextWizardBase::EnableAlignment(enabled);
    for (QRadioButton* radio : {top_, bottom_, middle_}) {
        if (radio) radio->setEnabled(enabled);
    }
    if (!lineScale_) return;
    if (enabled) {
        // Re-enabling follows shrink_ again instead of simply turning everything on.
        EnableLineScale();
    } else {
        lineScale_->setEnabled(false);
        EnableLineHeight(false);
    }
}

void CLabelMultiline::EnableLineScale()
{
    // For example, with shrink_ checked the scale check is disabled and the box stays disabled,
    // even if the check is still ticked.
    const bool scalable = !shrink_->isChecked();
    lineScale_->setEnabled(scalable);
    EnableLineHeight(scalable && lineScale_->isChecked());
}

void CLabelMultiline::EnableLineHeight(bool enabled)
{
    lineHeight_->setEnabled(enabled);
    lineHeightSpin_->setEnabled(enabled);
}

void CLabelMultiline::OnInitDialog()
{
    InitLooks();
    binding_->previewEditableCheck->setChecked(binding.previewEditable);
    binding_->OnInitDialog();
    (verticalAlign == 1 ? middle_ : verticalAlign == 2 ? bottom_ : top_)->setChecked(true);
    // Auto-size or shrink-to-fit overrides any stored spacing: the box shows 1.00 and every
    // line-height control stays disabled.
    if (autoSize || shrinkToFit) {
        ShowHundredths(lineHeight_, kOneLine);
        lineScale_->setEnabled(false);
        EnableLineHeight(false);
        return;
    }
    lineScale_->setEnabled(true);
    // A value of 0 or below counts as not set. For example, 150 ticks the check and shows 1.50,
    // while 0 leaves it unticked and shows 1.00.
    const bool scaled = lineSpacing >= 1;
    lineScale_->setChecked(scaled);
    EnableLineHeight(scaled);
    ShowHundredths(lineHeight_, scaled ? lineSpacing : kOneLine);
}

bool CLabelMultiline::OnOK()
{
    TakeLooks();
    binding.previewEditable = binding_->previewEditableCheck->isChecked();
    // Neither bottom nor middle checked means top, the reverse of the mapping used in
    // OnInitDialog.
    verticalAlign = bottom_->isChecked() ? 2 : middle_->isChecked() ? 1 : 0;
    // If the data source is refused, the dialog stays open, but the looks and alignment taken
    // above are already written to the fields.
    if (!binding_->TakeDataSource()) return false;
    TakeColorsAndFont();
    // Spacing is kept only when scaling can apply; for example, a box showing 1.25 stores 125, and
    // any other case stores 0.
    const bool scaled = !autoSize && !shrinkToFit && lineScale_->isChecked();
    lineSpacing = scaled ? lineHeight_->GetValue() : 0;
    return true;
}

}  // namespace morvak
