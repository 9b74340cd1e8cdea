#pragma once
// What the PPLE and TSPL encoders share: one output, elements sent as raw-row graphics (RawRows.h)
// where no command of the language draws them, the grid, and the four operations each language
// supplies for its own commands: EscapeText, EncodeNativeText, EncodeNativeBarcode and
// EncodeNativeBarcode2D. A native operation writes its element's command and returns true, or
// writes nothing and returns false, and the element goes as a graphic.
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "printing/engine/AppendParts.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/RawRows.h"

namespace morvak {


// A symbology's model name and the language's code for it in a barcode command; checkedCode for a
// symbol whose element asks for a check character (null: the language cannot add it).
struct SymbologyCode {
    const char* name;
    const char* code;
    const char* checkedCode;
};

// A character EscapeText replaces, and what it writes instead.
struct TextEscape {
    char16_t character;
    const char16_t* replacement;
};

class RawRowEncoder : public BaseEncoder {
public:
    using BaseEncoder::BaseEncoder;

    // A native text command when EncodeNativeText takes the text, else a graphic.
    void EncodeText(const KLabel& text) override;
    void EncodeImage(const KImage& image) override;
    // A native barcode command when EncodeNativeBarcode takes it, else its symbol as a graphic.
    void EncodeBarcode(const KBarcode& barcode) override;
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void EncodeWordArt(const KWordArt& wordArt) override;
    // The rules through DrawLine; header names and cell texts as graphics, turned with the label.
    void EncodeGrid(const KGrid& grid) override;
    void EncodeTriangle(const KTriangle& triangle) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

    // The text (UTF-16 units), made safe inside a quoted argument, in the ANSI code page.
    virtual void EscapeText(const char16_t* text, int64_t length) = 0;
    virtual bool EncodeNativeText(const KLabel& text) = 0;
    virtual bool EncodeNativeBarcode(const KBarcode& barcode) = 0;
    virtual bool EncodeNativeBarcode2D(const KBarcode2D& code) = 0;

protected:
    // The graphic command with its rows at (x, y) on the printer.
    virtual void AppendGraphic(int32_t x, int32_t y, const RawRows& rows) = 0;

    // picture turned by angle, placed at corner (sheet dots) turned by the label rotation plus the
    // picture's offset (its corner relative to the element's, before turning), cut to the sheet
    // (CutToLabel) and packed with a dark dot as a 0 bit (reverse prints the light ones). Nothing
    // when any step gives no picture.
    void PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool reverse = false);
    // The text's picture (blank columns at the right cut off unless it is reversed) as a graphic.
    void EncodeTextGraphic(const KLabel& text);
    // A line's graphic, placed at (min x, min y) and turned with the label.
    void PlaceLineGraphic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle);
    // The element's own turn plus the label's, in 0..359.
    int32_t NetAngle(int32_t elementRotation) const;
    // The ink of a solid level or upright line (LineInk) on the printer, cut to the sheet: empty
    // when none of it lies on the sheet.
    Rect LineRule(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) const;
    void Escape(const QString& text) { EscapeText(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }
    // The escaped content, then the closing quote and the line end.
    void AppendQuotedEnd(const QString& content);

    // What a native barcode command takes: where its bars start (PivotOrigin of BarsBox inside the
    // code's margin: past the margin and the digit the drawing puts left of EAN and UPC bars), the net angle, the language's code, and the
    // narrow and wide widths in dots (the wide one as the drawing makes it, the narrow one again for
    // symbologies without wide elements).
    struct NativeBarcode {
        Point at;
        int32_t angle = 0;
        const char* code = nullptr;
        int32_t narrow = 0, wide = 0;
    };
    // False for a barcode sent as a graphic, not at a quarter turn, of a symbology codes lacks, or
    // with a check character its language cannot add.
    bool NativeBarcodeOf(const KBarcode& barcode, std::span<const SymbologyCode> codes, NativeBarcode& native) const;
    // The field's corner (PivotOrigin of the symbol inside the code's margin) and the net angle of a
    // 2-D code that a command can write: no logo, stretching or print-as-graphic, at a quarter turn.
    // False otherwise.
    bool Native2DOf(const KBarcode2D& code, Point& at, int32_t& angle) const;
    // The field's corner (PivotOrigin) of a text a resident font can write at angle: single-line,
    // auto-size, neither reversed nor shrunk, at a quarter turn. False otherwise.
    bool ResidentFontCorner(const KLabel& text, int32_t angle, Point& at) const;
    // Bytes in the ANSI code page appended to the output.
    void AppendAnsi(const std::u16string& text);
    // The text with each character of escapes replaced, in the ANSI code page.
    void AppendEscaped(const char16_t* text, int64_t length, std::span<const TextEscape> escapes);

    std::string out_;
};

}  // namespace morvak
