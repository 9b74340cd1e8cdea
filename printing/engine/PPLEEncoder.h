#pragma once
// The PPLE encoder. Solid lines are LO or LS, plain boxes X, Code 39/93/128, EAN, UPC, Codabar and
// Interleaved 2 of 5 B, QR Code b, the RFID tag RF1 and RZ3; everything else, texts, PDF 417 and
// Data Matrix included, goes as a GW graphic of raw rows. On a turned label barcodes and 2-D codes
// go as graphics too, so that they turn with it.
#include <cstdint>
#include <string>

#include "printing/engine/RawRowEncoder.h"

namespace morvak {

class PPLEEncoder : public RawRowEncoder {
public:
    explicit PPLEEncoder(const EncoderSetup& setup);

    // LO for a solid level or upright line, LS for a solid slanted one, a graphic otherwise.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    // N, q and Q with the sheet in dots (turned by a quarter: swapped) and the gap, I8,G, R0,0, ZT.
    void BeginLabel() override;
    // W with the copies.
    void EndLabel() override;
    // X for a solid, unfilled, square, unturned box; a graphic otherwise.
    void EncodeBox(const KBox& box) override;
    void EncodeEllipse(const KEllipse& ellipse) override;
    // Always a graphic.
    void EncodeText(const KLabel& text) override;
    // Eight hexadecimal digits, else the default.
    void SetRfidLockPassword(const std::string& setting) override;
    // RF1 with the content, then RZ3 with the lock password when the tag is read-only.
    void EncodeRfid(const RfidObject& rfid, const std::string& content) override;

    // Quote, backslash, CR and LF as \", \\, \r and \n.
    void EscapeText(const char16_t* text, int64_t length) override;
    // T in resident font 6 for a single-line, auto-size text that is neither reversed nor shrunk,
    // at a quarter turn.
    bool EncodeNativeText(const KLabel& text) override;
    // B on an unturned label, its rotation in quarter turns; Code 128 only in one code set
    // (OneSetCode128Data); content with line breaks goes as a picture.
    bool EncodeNativeBarcode(const KBarcode& barcode) override;
    // False: the b command's options (the QR Code's error level among them) are not known for
    // certain, so every 2-D code goes as its picture.
    bool EncodeNativeBarcode2D(const KBarcode2D& code) override;

    // The resident font's magnification for a text height in dots: height / 24, rounded half up,
    // 1 to 24.
    static int32_t ResidentFontMagnification(int32_t height);

protected:
    void AppendGraphic(int32_t x, int32_t y, const RawRows& rows) override;

private:
    std::string lockPassword_;
};

}  // namespace morvak
