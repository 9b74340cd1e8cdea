#pragma once
// The CPCL encoder ("CPCL") and the base of its dialects. ASCII command lines ending in CR LF: a
// header with the resolution, the sheet height and the copies, solid lines and plain boxes as LINE
// and BOX, the common 1-D barcodes, QR Code and PDF 417 as B commands, and everything else as an
// EG picture in hex (bit 1 black). Texts and data go out in the ANSI code page. Field data never
// ends a command line early: a text or 1-D barcode holding a byte below 0x20, and a 2-D code whose
// data holds its own terminator line, go as pictures. The dialects add resident-font texts.

#include <QImage>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printing/engine/BaseEncoder.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

// Text keywords for net angles 0, 90, 180 and 270.
using CpclTextKeywords = std::array<std::string_view, 4>;

class CPCLEncoder : public BaseEncoder {
public:
    explicit CPCLEncoder(const EncoderSetup& setup);

    // LINE for a solid level or upright line (the part on the sheet); a picture otherwise.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    // "! 0 200 200 height copies" and "PW width" of the sheet as it lies on the printer.
    void BeginLabel() override;
    // FORM and PRINT.
    void EndLabel() override;
    // BOX for a solid, unfilled, square-cornered, unturned box on the sheet; a picture otherwise.
    void EncodeBox(const KBox& box) override;
    void EncodeEllipse(const KEllipse& ellipse) override;
    // EncodeNativeText, else a picture.
    void EncodeText(const KLabel& text) override;
    void EncodeImage(const KImage& image) override;
    void EncodeBarcode(const KBarcode& barcode) override;
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void EncodeWordArt(const KWordArt& wordArt) override;
    // The rules through DrawLine, the names and cell texts as pictures.
    void EncodeGrid(const KGrid& grid) override;
    void EncodeTriangle(const KTriangle& triangle) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

    // True when the text was written in a resident font; the plain CPCL encoder has none.
    virtual bool EncodeNativeText(const KLabel& text);
    // B with the symbology's command for a barcode of a supported symbology whose own turn and the
    // label's add up to none, at its first bar (right of an EAN or UPC leading digit), with BT
    // around it for human-readable text. Code 39 and Codabar carry the ratio code of the preview's
    // wide bars; false for a picture when none makes them.
    virtual bool EncodeNativeBarcode(const KBarcode& barcode);
    // B QR at the element's level, or B PDF-417 with the preview's columns and level, as the
    // barcode, for a code without logo or stretching; false for a picture, and for a QR Code whose
    // version is chosen (the printer picks the smallest).
    virtual bool EncodeNativeBarcode2D(const KBarcode2D& code);

protected:
    // What a dialect needs to write a text in a resident font.
    struct NativeText {
        std::string keyword;   // "TEXT ", "TEXT90 ", … for the net angle
        int32_t x = 0, y = 0;  // the placed corner
        int32_t height = 0;    // the font's line height in dots
        bool bold = false, underline = false, reversed = false;
        std::string bytes;  // the text in the ANSI code page
    };
    // Keywords for net angles 0, 90, 180 and 270.
    using TextKeywords = CpclTextKeywords;
    static constexpr TextKeywords kTextKeywords = {"TEXT ", "TEXT90 ", "TEXT180 ", "TEXT270 "};
    static constexpr TextKeywords kCrossedTextKeywords = {"TEXT ", "TEXT270 ", "TEXT180 ", "TEXT90 "};

    // False when the text is not a single auto-sized line without shrinking, is reversed (unless
    // reverseAllowed), is turned by other than a quarter turn, does not lie on the sheet as the
    // preview draws it, or holds a byte below 0x20. The text
    // starts at PivotOrigin.
    bool PrepareNativeText(const KLabel& text, bool reverseAllowed, const TextKeywords& keywords,
                           NativeText& native) const;
    // before, the keyword, the numbers, the text, CR LF, after.
    void AppendNativeText(std::string_view before, const NativeText& native, std::string_view numbers,
                          std::string_view after);
    // A text in the font of the table's row nearest its height ("font size x y"), with SETBOLD
    // around it when bold; false, with nothing written, when PrepareNativeText refuses it.
    bool EncodeTableFontText(const KLabel& text, std::span<const CpclFont> fonts, const TextKeywords& keywords);
    void Append(std::string_view bytes) { out_ += bytes; }
    // The element's turn plus the label's, 0 to 359.
    int32_t NetAngle(int32_t elementRotation) const;

private:
    // picture turned by angle, packed and written as EG at corner (sheet dots) placed, plus the
    // picture's offset turned with it, cut to the sheet; reverse prints its light pixels. Nothing
    // for a null picture or one wholly off the sheet.
    void PlacePicture(const QImage& picture, int32_t angle, Point corner, Point offset, bool reverse = false);

    std::string out_;
};

// "%d %d %d %d " of the numbers.
std::string CpclNumbers(std::initializer_list<int64_t> numbers);

}  // namespace morvak
