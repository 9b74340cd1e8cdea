/*
 * Builds the "基本" page of the 2-D editor: two spin boxes for the horizontal and vertical module
 * factors, started from the editor's values. Unlike the "细节" page, changes are not stored as they
 * happen; Collect copies both boxes into the settings at OK. OnTypeChanged enables the vertical
 * factor only for PDF 417.
 */
#include "designer/editors/CBarcode2DGeneral.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/editors/CBarcode2DEditor.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

QSpinBox* Factor(int id, int value, QWidget* parent)
{
    auto* box = WithControlId(new QSpinBox(parent), id);
    // QSpinBox clamps setValue into this range, so a stored 0 shows as 1.
    box->setRange(1, 100);
    box->setValue(value);
    return box;
}

}  // namespace

CBarcode2DGeneral::CBarcode2DGeneral(CBarcode2DEditor* editor)
{
    SetControlId(this, kPageId);
    auto* group = new QGroupBox(QStringLiteral("尺寸"), this);
    auto* form = new QFormLayout(group);
    width_ = Factor(kWidthId, editor->values.moduleWidth, group);
    height_ = Factor(kHeightId, editor->values.moduleHeight, group);
    form->addRow(QStringLiteral("横向放大因子(&H)："), width_);
    form->addRow(QStringLiteral("纵向放大因子(&V)："), height_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CBarcode2DGeneral::OnTypeChanged(const QString& symbology)
{
    if (symbology.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0) {
        height_->setEnabled(true);
    } else if (symbology.compare(QStringLiteral("QR Code"), Qt::CaseInsensitive) == 0 ||
               symbology.compare(QStringLiteral("Data Matrix"), Qt::CaseInsensitive) == 0) {
        // Any other name leaves the height box in its current state.
        height_->setEnabled(false);
    }
}

void CBarcode2DGeneral::Collect(Barcode2DSettings& values) const
{
    values.moduleWidth = width_->value();
    // The height is collected even while its box is disabled; the wizard replaces it with the
    // width for non-PDF 417 types.
    values.moduleHeight = height_->value();
}

}  // namespace morvak
