#pragma once
// The "基本" page of the 2-D editor: the horizontal and vertical module factors (1 to 100 dots);
// only PDF 417 has a vertical factor of its own.

#include <QWidget>

#include "designer/editors/Barcode2DSettings.h"

class QSpinBox;

namespace morvak {

class CBarcode2DEditor;

class CBarcode2DGeneral : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 13379;
    static constexpr int kWidthId = 14111;   // the edit 14107 with its arrows
    static constexpr int kHeightId = 14112;  // the edit 14108 with its arrows

    explicit CBarcode2DGeneral(CBarcode2DEditor* editor);

    void OnTypeChanged(const QString& symbology);
    void Collect(Barcode2DSettings& values) const;

private:
    QSpinBox* width_;
    QSpinBox* height_;
};

}  // namespace morvak
