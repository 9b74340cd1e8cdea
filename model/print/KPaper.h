#pragma once
// The print-time paper: label size, margins, gaps and offsets in tenths and in dots, the sheet
// layout, the background, and the frame of a label's SVG document.

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/file/PaperRecord.h"
#include "model/print/KElement.h"

namespace morvak {

// The lengths the paper keeps in both units.
struct PaperLengths {
    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowGap = 0;
    int32_t columnGap = 0;
    int32_t horizontalOffset = 0;
    int32_t verticalOffset = 0;

    friend bool operator==(const PaperLengths&, const PaperLengths&) = default;
};

class KPaper : public KElement {
public:
    // Unloaded: every number 0 except rows and columns (1) and the scales (1.0); empty texts.
    KPaper();

    // Sets every field from the paper record at the print resolution dpi. Margins, sizes, gaps and
    // the radius are clamped as lengths, the offsets as positions; the dot values take the paper's
    // 64-bit form (ToPaperDots); the rotation is reduced into 0..359. Rows, columns, design dpi,
    // background colour and pattern are kept as stored.
    void LoadRecord(int32_t dpi, const PaperRecord& record);

    // Fills the label's background shape with the background colour (MonochromeColor of it when
    // monochrome). Radius 0: exactly the rectangle (0, 0, W, H), the rest untouched. Otherwise the
    // whole device is first cleared to transparent white (transparentCorners) or opaque silver, then
    // the rounded rectangle (0, 0, W − 2, H − 2) with corner diameter 2r is filled.
    void DrawBackground(bool monochrome, bool transparentCorners, QPainter& graphics) const;
    // The label's border in black, one dot wide on the label's outermost dots: the rectangle
    // (0, 0, W, H), or with a radius the outline of the rounded background.
    void DrawBorder(QPainter& graphics) const;

    // "<svg" with the SVG 1.1 namespaces, version and preserveAspectRatio, then extraAttributes as
    // given (each starting with a space), then viewBox "0,0,DW,DH", data-width DW and data-height
    // DH, then ">". DW is the sheet width for more than one column (columns × W, the gaps between
    // and both side margins), else W; DH likewise with rows; rows and columns below 1 count as 1.
    void WriteSvgHeader(std::string& out, std::string_view extraAttributes = {}) const;
    // "</svg>".
    void WriteSvgFooter(std::string& out) const;
    // The sheet outline: a rect (0, 0, W, H), stroke-width 1 in rgb(204,204,204), filled with the
    // background colour when it is above 0, else fill="none".
    void WriteSvg(std::string& out) const override;

    int64_t SvgDataWidth() const;
    int64_t SvgDataHeight() const;

    double scaleX = 1.0;      // dots per 0.01 mm
    double scaleY = 1.0;      // dots per 0.01 mm
    double pointScale = 1.0;  // dots per typographic point
    PaperLengths tenths;      // 0.1 mm
    int32_t printDpi = 0;
    PaperLengths dots;
    int32_t designDpi = 0;
    int32_t backgroundColor = 0;
    int32_t cornerRadius = 0;  // dots
    int32_t backgroundPattern = 0;
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t rotation = 0;
    QString labelId;
    QString languageName;  // chooses the printer command language

private:
    // The rounded rectangle (0, 0, W − 2, H − 2) with corner diameter 2r.
    QPainterPath RoundedOutline() const;
};

}  // namespace morvak
