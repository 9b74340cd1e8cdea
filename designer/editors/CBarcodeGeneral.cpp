/*
 * Builds the "基本" page of the 1-D editor: bar height in a scaled number edit with a millimetre
 * unit, narrow-bar width in dots, and the wide-to-narrow ratio. The controls are set from the
 * editor's values before being connected. Each change handler writes into the values and redraws
 * the preview only when the value differs. Collect reads all three again at OK; OnTypeChanged
 * enables the ratio list only where LinearTypeRules allows it.
 */
#include "designer/editors/CBarcodeGeneral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/editors/CBarcodeEditor.h"
#include "designer/editors/CFloatEdit.h"
#include "designer/editors/LinearTypeRules.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Puts the box and its unit label in a zero-margin row, the box taking the extra width.
QWidget* WithUnit(QWidget* box, const QString& unit, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(new QLabel(unit, row));
    return row;
}

}  // namespace

CBarcodeGeneral::CBarcodeGeneral(CBarcodeEditor* editor) : editor_(editor)
{
    SetControlId(this, kPageId);
    auto* group = new QGroupBox(QStringLiteral("尺寸"), this);
    auto* form = new QFormLayout(group);
    height_ = WithControlId(new CFloatEdit(group), kHeightId);
    // Scale 100 matches barHeight in hundredths of a millimetre, the unit the editor converts with
    // 2540 per inch; the range then spans 0.01 to 300 mm.
    height_->SetScale(100);
    height_->SetStep(10);
    height_->SetRange(1, 30000);
    width_ = WithControlId(new QSpinBox(group), kWidthId);
    width_->setRange(1, 100);
    ratio_ = WithControlId(new QComboBox(group), kRatioId);
    ratio_->addItems({QStringLiteral("2:1"), QStringLiteral("3:1")});
    // Disabled until the OnTypeChanged call below applies the symbology's rule.
    ratio_->setEnabled(false);
    form->addRow(QStringLiteral("条码高度(&M)："), WithUnit(height_, QStringLiteral("毫米"), group));
    form->addRow(QStringLiteral("窄条宽度(&N)："), WithUnit(width_, QStringLiteral("点"), group));
    form->addRow(QStringLiteral("宽窄比例(&R)："), ratio_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    const Barcode1DSettings& values = editor_->values;
    // Any ratio of 2.5 or more shows "3:1" and anything lower "2:1"; e.g. 2.8 shows "3:1", and
    // Collect then stores exactly 3.0.
    ratio_->setCurrentIndex(values.wideRatio >= 2.5f ? 1 : 0);
    height_->SetValue(values.barHeight);
    width_->setValue(values.moduleWidth);
    OnTypeChanged(values.symbology);

    // Connected after the values are set, so filling the controls does not redraw; textChanged
    // fires on every keystroke.
    connect(height_, &QLineEdit::textChanged, this, &CBarcodeGeneral::OnHeight);
    connect(width_, &QSpinBox::valueChanged, this, &CBarcodeGeneral::OnWidth);
    connect(ratio_, &QComboBox::currentIndexChanged, this, &CBarcodeGeneral::OnRatio);
}

void CBarcodeGeneral::OnTypeChanged(const QString& symbology)
{
    ratio_->setEnabled(LinearTypeRules::For(symbology).ratio);
}

void CBarcodeGeneral::Collect(Barcode1DSettings& values) const
{
    values.barHeight = height_->GetValue();
    values.moduleWidth = width_->value();
    values.wideRatio = ratio_->currentIndex() == 1 ? 3.0f : 2.0f;
}

void CBarcodeGeneral::OnHeight()
{
    const int height = height_->GetValue();
    // Edits that parse to the stored height, such as adding a trailing zero, cause no redraw.
    if (height == editor_->values.barHeight) return;
    editor_->values.barHeight = height;
    editor_->UpdatePreview();
}

void CBarcodeGeneral::OnWidth(int width)
{
    if (width == editor_->values.moduleWidth) return;
    editor_->values.moduleWidth = width;
    editor_->UpdatePreview();
}

void CBarcodeGeneral::OnRatio()
{
    // Index 1 is "3:1"; every other index, including a cleared list, counts as 2:1.
    const float ratio = ratio_->currentIndex() == 1 ? 3.0f : 2.0f;
    if (ratio == editor_->values.wideRatio) return;
    editor_->values.wideRatio = ratio;
    editor_->UpdatePreview();
}

}  // namespace morvak
