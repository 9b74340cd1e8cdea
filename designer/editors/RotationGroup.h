#pragma once
// The "旋转(R)" group of wizards and editors: an angle box (-360 to 360, digits only, id 15007,
// which stands for both the edit 15006 and its up-down) and the preset buttons "0°" (15008),
// "90°" (15009), "180°" (15010) and "270°" (15011).

#include <QGroupBox>

class QSpinBox;

namespace morvak {

class RotationGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kAngleId = 15007;
    static constexpr int kFirstPresetId = 15008;

    explicit RotationGroup(QWidget* parent = nullptr);

    // The angle is kept within -360 to 360.
    void SetAngle(int angle);
    int Angle() const;

    QSpinBox* AngleBox() const { return angle_; }

private:
    QSpinBox* angle_;
};

}  // namespace morvak
