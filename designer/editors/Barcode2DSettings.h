#pragma once
// What the 2-D code editor edits: the symbology, its module size and the QR Code parameters.

#include <QString>
#include <cstdint>

namespace morvak {

struct Barcode2DSettings {
    QString symbology = QStringLiteral("QR Code");
    bool printAsGraphics = false;
    int32_t moduleWidth = 3;  // printer dots, 1 to 100
    int32_t moduleHeight = 3;
    int32_t qrLevel = 1;    // 0 to 3
    int32_t qrVersion = 0;  // 0 = the smallest that fits
    int32_t qrMask = -1;    // -1 = the lowest penalty
};

}  // namespace morvak
