#pragma once
// The "基本" page of the 1-D editor: bar height (mm), narrow bar width (dots) and the
// wide-to-narrow ratio, which only some symbologies offer.

#include <QWidget>

#include "designer/editors/Barcode1DSettings.h"

class QComboBox;
class QSpinBox;

namespace morvak {

class CBarcodeEditor;
class CFloatEdit;

class CBarcodeGeneral : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 13375;
    static constexpr int kHeightId = 14108;
    static constexpr int kWidthId = 14111;  // the width edit 14107 with its arrows
    static constexpr int kRatioId = 15038;

    explicit CBarcodeGeneral(CBarcodeEditor* editor);

    void OnTypeChanged(const QString& symbology);
    // Height, width and ratio as the controls show them.
    void Collect(Barcode1DSettings& values) const;

private:
    void OnHeight();
    void OnWidth(int width);
    void OnRatio();

    CBarcodeEditor* editor_;
    CFloatEdit* height_;
    QSpinBox* width_;
    QComboBox* ratio_;
};

}  // namespace morvak
