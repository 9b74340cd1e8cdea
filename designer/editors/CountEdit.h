#pragma once
// A digits-only edit holding a count within a range, with arrows beside it. Position() is the
// count the text shows when it is one within the range, else the last such count, so that an
// empty or out-of-range text never yields a count outside the range.
//
//   auto* rows = new CountEdit(1, 100, this);
//   rows->AttachStepper(stepper);   // each arrow click moves the count by one
//   rows->SetPosition(2);
//   connect(rows, &CountEdit::positionChanged, this, ...);

#include <QLineEdit>

namespace morvak {

class Stepper;

class CountEdit : public QLineEdit {
    Q_OBJECT
public:
    CountEdit(int min, int max, QWidget* parent = nullptr);

    // Shows position, kept within the range.
    void SetPosition(int position);
    int Position() const { return position_; }
    void AttachStepper(Stepper* stepper);
    void StepBy(int delta);

signals:
    // The text became a count within the range other than the last one.
    void positionChanged(int position);

private:
    void OnText(const QString& text);

    int min_;
    int max_;
    int position_;
};

}  // namespace morvak
