#pragma once
// The PPLA encoder: records in tenths of a millimetre, rows counted up from the bottom edge of the
// sheet. Element geometry comes in printer dots, already at its place on the sheet and turned with
// the label, and is converted to 0.1 mm (× 254 / dpi, half away from zero). Solid level and upright
// lines, square unturned boxes, 1-D barcodes with a letter on an unturned label and QR codes are
// records; everything else is a PCX picture stored as received (IAp) and placed with a 1Y record.
// Immediate commands are off (SOH D) before the first picture byte, and the fields are laid over
// each other transparently (A2).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/engine/PplEncoder.h"

namespace morvak {

class PPLAEncoder : public PplEncoder {
public:
    explicit PPLAEncoder(const EncoderSetup& setup);

    // The system commands with the sheet size (width and height traded at 90 and 270) and the
    // format settings.
    void BeginLabel() override;
    // The quantity (at least 1) and end records.
    void EndLabel() override;
    // A box record for a square unturned box wholly on the sheet; a picture otherwise.
    void EncodeBox(const KBox& box) override;
    // A record for a symbology with a letter at a quarter turn on an unturned label, Code 128 with
    // the code sets our encoder chose (PplaCode128Data), its wide bars as wide as the preview's
    // (module-based symbologies repeat the narrow width), placed at the bars' lower-left corner,
    // about which the printer turns them; a picture otherwise, when it is to be printed as one, when
    // it does not lie wholly on the sheet, or when its text stands above the bars (the printer puts
    // it below).
    void EncodeBarcode(const KBarcode& barcode) override;
    // A manually formatted QR record (model 2, the element's level) for an unturned QR code wholly on
    // an unturned label without logo or stretching, whose module is a whole number of 0.1 mm the
    // printer turns back into the same dots; a picture otherwise.
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

    // The narrow-bar character of a module width in dots: 0–9 the digit, 10–24 "A"–"O", else "1".
    static char NarrowBarCharacter(int32_t moduleWidth);
    // The QR size character of a module size in dots: 1–9 the digit, 10–25 "A"–"P", else "1".
    static char QrSizeCharacter(int32_t moduleSize);

protected:
    void WriteRule(const Rect& ink) override;
    void WritePicture(const PcxGraphic& graphic, Point at) override;

private:
    // Dots to 0.1 mm at the label's resolution.
    int32_t Tenths(int64_t dots) const;
    // dots in 0.1 mm when the printer turns that back into the same dots (rounding to the nearest).
    std::optional<int32_t> TenthsKeepingDots(int32_t dots) const;
    // A bar width the record can carry: 1 to 24 dots.
    static bool IsBarWidth(int32_t dots);
    // The row (0.1 mm up from the bottom edge) of a point y dots down from the top.
    int32_t Row(int64_t y) const;

    std::string system_;
    std::string format_;
    std::string records_;
    int32_t pictures_ = 0;
    int32_t sheetHeight_ = 0;  // 0.1 mm, after the turn
};

}  // namespace morvak
