#pragma once
// The PPLB encoder: printer dots from the label's top-left corner. Solid level and upright lines,
// square unturned boxes, 1-D barcodes with a command letter and QR codes are commands; everything
// else goes as a PCX picture downloaded with GM and placed with GG. Quoted data escapes " and \;
// data with control bytes goes as a picture.

#include <cstdint>
#include <string>
#include <vector>

#include "printing/engine/PplEncoder.h"

namespace morvak {

class PPLBEncoder : public PplEncoder {
public:
    explicit PPLBEncoder(const EncoderSetup& setup);

    // The set-up commands with the sheet size, which trades width and height at 90 and 270.
    void BeginLabel() override;
    // P with the copies.
    void EndLabel() override;
    // X for a square unturned box wholly on the sheet; a picture otherwise.
    void EncodeBox(const KBox& box) override;
    // B for a named symbology at a quarter turn, placed at its first bar's corner, about which the
    // printer turns it (its code turned with the label); Code 128 only in one code set
    // (OneSetCode128Data: the printer cannot be told a change); Codabar with the start and stop
    // letters the preview draws. A picture otherwise, when it is to be printed as one, when it does
    // not lie wholly on the sheet, or when its text stands above the bars (the printer puts it
    // below).
    void EncodeBarcode(const KBarcode& barcode) override;
    // b (model 2, the element's error correction level) for an unturned QR code wholly on an unturned label
    // without logo or stretching; a picture otherwise.
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

    // The data between double quotes, with " and \ escaped by a backslash.
    static std::string Quoted(const std::string& utf8);

protected:
    // LO x,y,width,height.
    void WriteRule(const Rect& ink) override;
    void WritePicture(const PcxGraphic& graphic, Point at) override;

private:
    std::string header_;
    std::string graphics_;
    std::string body_;
    int32_t pictures_ = 0;
};

}  // namespace morvak
