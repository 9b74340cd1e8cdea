#pragma once
// Where to click a spin box's arrows (QSpinBox, ui/Stepper …) in the current style.

#include <QAbstractSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace qdktest {

// The centre of the up (SC_SpinBoxUp) or down (SC_SpinBoxDown) arrow, in the box's coordinates.
inline QPoint SpinArrowCentre(QAbstractSpinBox* box, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.frame = true;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box).center();
}

}  // namespace qdktest
