#pragma once
// The edit for lengths and other values held in integer units but typed as decimals: a value of
// 1234 with scale 100 shows "12.34". Only digits, one ".", and a leading "-" (when negative values
// are allowed) can be typed or committed by an input method; pasted text is not filtered and
// GetValue reads the number it begins with.
//
//   auto* thickness = new CFloatEdit(this);
//   thickness->SetRange(0, 100000);
//   thickness->AttachStepper(stepper);         // its arrows step the value by ±step
//   thickness->SetValue(element.lineWidth);   // "0.20"
//   element.lineWidth = thickness->GetValue(); // on OK

#include <QLineEdit>

namespace morvak {

class Stepper;

class CFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFloatEdit(QWidget* parent = nullptr);

    // Units per shown unit; SetScale ignores values of 0 or less. Two decimals are shown, so only
    // a scale of 100 reads back every value it shows.
    virtual int GetScale() const { return scale_; }
    virtual void SetScale(int scale);
    // The change of one StepBy(1), in held units.
    virtual int GetStep() const { return step_; }
    virtual void SetStep(int step) { step_ = step; }
    // The values SetValue accepts. GetValue does not check them.
    virtual void GetRange(int& min, int& max) const;
    virtual void SetRange(int min, int max);

    // value + delta × step, kept within max and then min, shown through SetValue.
    virtual void StepBy(int delta);
    // Each delta the stepper reports goes to StepBy.
    void AttachStepper(Stepper* stepper);
    // Shows v as "[-]units.hundredths" and returns true; false with the text unchanged when v lies
    // outside the range.
    virtual bool SetValue(int v);
    // v as SetValue shows it, whatever the range.
    QString ValueText(int v) const;
    // The decimal number the text begins with (after blanks; sign, digits, ".", digits) times the
    // scale, rounded half away from zero and kept within int; 0 when the text begins with none.
    virtual int GetValue() const;

    // The characters of typed that the key filter passes, when typed is entered one by one at the
    // current selection.
    QString FilterTyped(const QString& typed) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int scale_ = 100;
    int step_ = 10;
    int min_ = 0;
    int max_ = 100000;
};

}  // namespace morvak
