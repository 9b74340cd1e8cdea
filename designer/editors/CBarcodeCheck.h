#pragma once
// The "选项" page of the 1-D editor: "包括校验位(C)" and, for Code 39, "包括星号(I)".

#include <QWidget>

#include "designer/editors/Barcode1DSettings.h"

class QCheckBox;

namespace morvak {

class CBarcodeEditor;

class CBarcodeCheck : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 13377;
    static constexpr int kCheckDigitId = 13249;
    static constexpr int kAsterisksId = 13250;

    explicit CBarcodeCheck(CBarcodeEditor* editor);

    // Symbologies that always add a check digit show the box checked (and OK reads it so).
    void OnTypeChanged(const QString& symbology);
    void Collect(Barcode1DSettings& values) const;

private:
    CBarcodeEditor* editor_;
    QCheckBox* checkDigit_;
    QCheckBox* asterisks_;
};

}  // namespace morvak
