#pragma once
// An integer cell editor: typed integers pass unbounded, while the step buttons (present only with
// a range) move the value and stay inside that range.

#include <QWidget>
#include <optional>

#include "app/properties/PropertyRow.h"

class QLineEdit;

namespace morvak {

class Stepper;

class PropertySpinEdit : public QWidget {
    Q_OBJECT
public:
    PropertySpinEdit(std::optional<SpinRange> range, QWidget* parent);

    QLineEdit* Line() const { return line_; }
    Stepper* Arrows() const { return arrows_; }
    // The value the text stands for; see ParseInteger.
    int32_t Value() const;
    void SetValue(int32_t value);
    void StepBy(int delta);

private:
    QLineEdit* line_;
    Stepper* arrows_ = nullptr;
    std::optional<SpinRange> range_;
};

// The leading integer of text as the grid reads a typed number: blanks first, then an optional sign
// and digits; no digits gives 0, and values beyond int32 saturate.
int32_t ParseInteger(const QString& text);
// The leading decimal number of text in single precision; no number gives 0, a number beyond
// float's range an infinity.
float ParseFloat(const QString& text);

}  // namespace morvak
