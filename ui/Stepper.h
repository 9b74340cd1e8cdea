#pragma once
// A pair of up/down arrows beside a neighbouring edit. Its position stays 0: each click, arrow key
// or wheel step reports only its delta (+1 up, -1 down, ±10 for Page Up/Down), and the neighbour
// applies it. The range (±1,000,000 by default) bounds a single delta.
//
//   connect(stepper, &Stepper::stepped, edit, &CFloatEdit::StepBy);

#include <QAbstractSpinBox>

namespace morvak {

class Stepper : public QAbstractSpinBox {
    Q_OBJECT
public:
    static constexpr int kDefaultLimit = 1000000;

    explicit Stepper(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    // Always 0: the stepper never moves.
    int Position() const { return 0; }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void stepped(int delta);

protected:
    StepEnabled stepEnabled() const override;

private:
    int min_ = -kDefaultLimit;
    int max_ = kDefaultLimit;
};

}  // namespace morvak
