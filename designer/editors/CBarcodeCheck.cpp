/*
 * Builds the "选项" page of the 1-D editor with the check-digit and asterisk boxes. Their states
 * start from the editor's values, and OnTypeChanged then applies the LinearTypeRules of the
 * symbology. Clicks write straight into the values and redraw the preview; Collect reads both
 * boxes again at OK.
 */
#include "designer/editors/CBarcodeCheck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "designer/editors/CBarcodeEditor.h"
#include "designer/editors/LinearTypeRules.h"
#include "ui/ControlId.h"

namespace morvak {

CBarcodeCheck::CBarcodeCheck(CBarcodeEditor* editor) : editor_(editor)
{
    SetControlId(this, kPageId);
    auto* group = new QGroupBox(QStringLiteral("选项"), this);
    auto* column = new QVBoxLayout(group);
    checkDigit_ = WithControlId(new QCheckBox(QStringLiteral("包括校验位(&C)"), group), kCheckDigitId);
    // Starts disabled and the asterisk box hidden; the OnTypeChanged call below sets their real
    // state.
    checkDigit_->setEnabled(false);
    asterisks_ = WithControlId(new QCheckBox(QStringLiteral("包括星号(&I)"), group), kAsterisksId);
    asterisks_->hide();
    column->addWidget(checkDigit_);
    column->addWidget(asterisks_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    asterisks_->setChecked(editor_->values.startStopInText);
    checkDigit_->setChecked(editor_->values.checkDigit);
    // Runs after the boxes are checked, so a type with checkAlways shows the box checked even when
    // the stored flag is false.
    OnTypeChanged(editor_->values.symbology);

    // clicked fires only on user action, not on setChecked, so OnTypeChanged never writes into
    // values.
    connect(checkDigit_, &QCheckBox::clicked, this, [this](bool on) {
        editor_->values.checkDigit = on;
        editor_->UpdatePreview();
    });
    connect(asterisks_, &QCheckBox::clicked, this, [this](bool on) {
        editor_->values.startStopInText = on;
        editor_->UpdatePreview();
    });
}

void CBarcodeCheck::OnTypeChanged(const QString& symbology)
{
    const LinearTypeRules rules = LinearTypeRules::For(symbology);
    checkDigit_->setEnabled(rules.checkEnabled);
    // values.checkDigit is left alone here, so switching to a type without checkAlways shows the
    // stored choice again; only Collect turns the forced check into a stored true.
    checkDigit_->setChecked(rules.checkAlways || editor_->values.checkDigit);
    asterisks_->setVisible(rules.asterisks);
}

void CBarcodeCheck::Collect(Barcode1DSettings& values) const
{
    values.checkDigit = checkDigit_->isChecked();
    // The asterisk box is read even while hidden, which keeps the state it was given from the
    // values.
    values.startStopInText = asterisks_->isChecked();
}

}  // namespace morvak
