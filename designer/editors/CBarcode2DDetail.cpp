/*
 * Builds the "细节" page of the 2-D editor from three lists: QR Code version, mask and
 * error-correction level. The lists are filled from the editor's values and written back the
 * moment a choice changes. Each write goes through Store, which redraws the editor's preview only
 * when the stored number really changes. OnTypeChanged enables the lists for QR Code and disables
 * them for PDF 417 and Data Matrix; any other name leaves them as they are.
 */
#include "designer/editors/CBarcode2DDetail.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "designer/editors/CBarcode2DEditor.h"
#include "ui/ControlId.h"

namespace morvak {

CBarcode2DDetail::CBarcode2DDetail(CBarcode2DEditor* editor) : editor_(editor)
{
    SetControlId(this, kPageId);
    auto* group = new QGroupBox(QStringLiteral("细节"), this);
    auto* form = new QFormLayout(group);
    version_ = WithControlId(new QComboBox(group), kVersionId);
    version_->addItem(QStringLiteral("自动"));
    // Index 0 is "自动" and index n is version n, so the list index is the stored version itself and
    // needs no offset.
    for (int version = 1; version <= 39; ++version) version_->addItem(QString::number(version));
    mask_ = WithControlId(new QComboBox(group), kMaskId);
    mask_->addItem(QStringLiteral("自动"));
    // The mask list is shifted by one: index 0 "自动" stands for mask -1 and index m+1 for mask m,
    // which is why Store is given offset 1 for this list.
    for (int mask = 0; mask <= 7; ++mask) mask_->addItem(QString::number(mask));
    level_ = WithControlId(new QComboBox(group), kLevelId);
    level_->addItems({QStringLiteral("低"), QStringLiteral("中"), QStringLiteral("高"), QStringLiteral("超高")});
    form->addRow(QStringLiteral("版本号："), version_);
    form->addRow(QStringLiteral("掩码编号："), mask_);
    form->addRow(QStringLiteral("纠错等级："), level_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    const Barcode2DSettings& values = editor_->values;
    // A version outside 0..39 selects nothing (index -1); e.g. 40 leaves the list blank.
    version_->setCurrentIndex(values.qrVersion >= 0 && values.qrVersion <= 39 ? values.qrVersion : -1);
    // Mask -1 gives index 0 and mask 7 gives index 8; a value such as 8 selects nothing.
    mask_->setCurrentIndex(values.qrMask >= -1 && values.qrMask <= 7 ? values.qrMask + 1 : -1);
    // An unknown level falls back to the last item, "超高" (index 3), instead of a blank list.
    level_->setCurrentIndex(values.qrLevel >= 0 && values.qrLevel < level_->count() ? values.qrLevel
                                                                                    : level_->count() - 1);

    // Connected only after the initial indexes are set, so filling the lists neither writes values
    // nor redraws.
    connect(version_, &QComboBox::currentIndexChanged, this,
            [this] { Store(version_, 0, editor_->values.qrVersion); });
    connect(mask_, &QComboBox::currentIndexChanged, this, [this] { Store(mask_, 1, editor_->values.qrMask); });
    connect(level_, &QComboBox::currentIndexChanged, this, [this] { Store(level_, 0, editor_->values.qrLevel); });
}

void CBarcode2DDetail::OnTypeChanged(const QString& symbology)
{
    bool enabled;
    if (symbology.compare(QStringLiteral("QR Code"), Qt::CaseInsensitive) == 0) {
        enabled = true;
    } else if (symbology.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0 ||
               symbology.compare(QStringLiteral("Data Matrix"), Qt::CaseInsensitive) == 0) {
        enabled = false;
    } else {
        // An unrecognised symbology keeps the lists' current enabled state.
        return;
    }
    for (QComboBox* list : {version_, mask_, level_}) list->setEnabled(enabled);
}

void CBarcode2DDetail::Store(QComboBox* list, int offset, int32_t& value)
{
    // E.g. mask index 3 minus offset 1 gives mask 2. A cleared list (index -1) is never stored.
    const int chosen = list->currentIndex() - offset;
    if (list->currentIndex() < 0 || chosen == value) return;
    value = chosen;
    editor_->UpdatePreview();
}

}  // namespace morvak
