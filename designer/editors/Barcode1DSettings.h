#pragma once
// What the 1-D barcode editor edits: the symbology and how its symbol is drawn. The wizard hands
// a copy to the editor and takes it back after OK.

#include <QString>
#include <cstdint>

#include "model/design/DBarcode.h"
#include "platform/LOGFONTW.h"

namespace morvak {

struct Barcode1DSettings {
    QString symbology = QStringLiteral("Code 128");
    bool printAsGraphics = false;
    int32_t moduleWidth = 2;  // printer dots
    int32_t barHeight = 500;  // 0.01 mm
    float wideRatio = 2.0f;
    bool showText = true;
    bool textAbove = false;
    bool customFont = false;
    int32_t textAlign = 1;  // 0 left, 1 centre, 2 right, 3 spread
    // lfHeight counts module widths (7 to 20).
    LOGFONTW font = DefaultBarcodeFont();
    bool startStopInText = false;
    bool checkDigit = true;
};

}  // namespace morvak
