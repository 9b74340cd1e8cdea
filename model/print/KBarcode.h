#pragma once
// Print-time 1-D barcode (type 7): bars and human-readable text through DrawBarcode1D in dots.
// The element box is the record's; drawing, SVG and the rendered bitmap take their size from the
// symbol: the background box is the symbol plus the margin on every side, at (X, Y).

#include <optional>

#include "model/file/BarcodeRecord.h"
#include "model/file/PaperRecord.h"
#include "model/print/KCode.h"
#include "platform/LOGFONTW.h"

namespace morvak {

class KBarcode : public KCode {
public:
    // From a version-7 record; the module width follows the print resolution (PrintModuleSize with
    // the paper's design dpi). format, content and defaultContent start empty.
    KBarcode(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& record);
    // From a version-6 record: black bars, no background, no margin, format type 0.
    static KBarcode KBarcodeV6(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& record);
    QString Refusal() const override;

    int32_t moduleWidthTenths = 0;  // the record's module width / 10, for some printer languages
    int32_t barHeightTenths = 0;    // 0.1 mm
    int32_t moduleWidth = 1;        // narrow bar, dots
    int32_t barHeight = 0;          // dots
    int32_t textAlign = 1;          // passed to DrawBarcode1D unchanged
    float wideRatio = 2.0f;
    bool showText = false;
    bool textAbove = false;
    bool checkDigit = false;
    bool includeAsterisks = false;
    bool customFont = false;
    LOGFONTW font;  // as stored; its height counts module widths

protected:
    std::optional<Placed> Place(PointF origin) const override;

private:
    KBarcode(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& record, bool version7);
};

}  // namespace morvak
