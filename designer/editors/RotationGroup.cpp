/*
 * Builds a rotation group: a spin box spanning the first grid row, with four preset buttons below
 * it, two per row, each setting the spin box to its angle. The spin box itself holds the angle, so
 * Angle reads it back, and SetAngle relies on QSpinBox to clamp to the range.
 */
#include "designer/editors/RotationGroup.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>

#include "ui/ControlId.h"

namespace morvak {

namespace {

constexpr int kLimit = 360;
constexpr int kPresets[] = {0, 90, 180, 270};

}  // namespace

RotationGroup::RotationGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("旋转(&R)"), parent), angle_(new QSpinBox(this))
{
    angle_->setRange(-kLimit, kLimit);
    // With no group separator, an angle such as 360 never shows a thousands separator.
    angle_->setGroupSeparatorShown(false);
    SetControlId(angle_, kAngleId);
    auto* layout = new QGridLayout(this);
    layout->addWidget(angle_, 0, 0, 1, 2);
    int id = kFirstPresetId;
    int slot = 0;
    for (int preset : kPresets) {
        auto* button = new QPushButton(QStringLiteral("%1°").arg(preset), this);
        // The presets take consecutive ids, 15008 to 15011.
        SetControlId(button, id++);
        connect(button, &QPushButton::clicked, this, [this, preset] { SetAngle(preset); });
        // Slots 0 to 3 land at rows 1, 1, 2, 2 and columns 0, 1, 0, 1.
        layout->addWidget(button, 1 + slot / 2, slot % 2);
        ++slot;
    }
}

void RotationGroup::SetAngle(int angle)
{
    angle_->setValue(angle);
}

int RotationGroup::Angle() const
{
    return angle_->value();
}

}  // namespace morvak
