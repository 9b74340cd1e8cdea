#pragma once
// The TSPL encoder. Solid level and upright lines are BAR, plain boxes and ellipses BOX and
// ELLIPSE, Code 39/93/128, EAN, UPC and Codabar BARCODE, QR Code, PDF 417 and Data Matrix their own
// commands; everything else goes as a BITMAP of raw rows. Texts are graphics here; the dialects in
// TSPLEncoderSPRT/GPRT/HPRT change the header, the ellipses and the texts.
#include <cstdint>

#include "printing/engine/RawRowEncoder.h"

namespace morvak {

class TSPLEncoder : public RawRowEncoder {
public:
    explicit TSPLEncoder(const EncoderSetup& setup);

    // BAR for a solid level or upright line; a graphic otherwise.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    // SIZE in whole millimetres where they give the sheet's dots exactly, else in dots, and GAP in
    // millimetres (height first on paper turned by a quarter), then the set-up.
    void BeginLabel() override;
    // PRINT with the copies.
    void EndLabel() override;
    // BOX for a solid, unfilled, square, unturned box; a graphic otherwise.
    void EncodeBox(const KBox& box) override;
    // ELLIPSE for a solid, unfilled, unturned ellipse; a graphic otherwise.
    void EncodeEllipse(const KEllipse& ellipse) override;

    // Quote, CR and LF as \["], \[R] and \[A].
    void EscapeText(const char16_t* text, int64_t length) override;
    // No resident-font text.
    bool EncodeNativeText(const KLabel& text) override;
    // BARCODE; Code 128 as "128M" with the code sets our encoder chose (TsplCode128Content).
    bool EncodeNativeBarcode(const KBarcode& barcode) override;
    // QRCODE, PDF417 and DMATRIX with every size the preview's symbol has, for a code without logo,
    // stretching or print-as-graphic at a quarter turn; false for one the command cannot size so.
    bool EncodeNativeBarcode2D(const KBarcode2D& code) override;

protected:
    // The header after SIZE: GAP and the set-up commands.
    virtual void AppendSetup(int32_t gapAcross, int32_t gapDown);
    // TEXT in the resident font "TSS24.BF2" for a single-line, auto-size text that is neither
    // reversed nor shrunk, at a quarter turn, whose preview the font's magnified cells cover within
    // 3 dots; false, writing nothing, otherwise.
    bool ResidentFontText(const KLabel& text);
    void AppendGraphic(int32_t x, int32_t y, const RawRows& rows) override;
    void AppendEllipseCommand(const KEllipse& ellipse);
    // The 2-D commands up to the opening quote of the content; false, writing nothing, when the
    // command cannot give the symbol the preview draws.
    bool AppendQrCode(const KBarcode2D& code, Point at, int32_t angle);
    bool AppendPdf417(const KBarcode2D& code, Point at, int32_t angle);
    bool AppendDataMatrix(const KBarcode2D& code, Point at, int32_t angle);
    void AppendEllipseGraphic(const KEllipse& ellipse);
};

}  // namespace morvak
