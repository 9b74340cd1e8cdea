#pragma once
// Print-time word art (type 11): the text shaped by foundation/WordArtLayout.h inside the dot box,
// exactly as the designer's word art shapes it on screen, filled with color or stroked with a pen
// of outlineWidth dots.

#include <QPainterPath>
#include <QString>
#include <vector>

#include "model/file/WordArtRecord.h"
#include "model/print/KRectElement.h"
#include "platform/LOGFONTW.h"

namespace morvak {

class KWordArt : public KRectElement {
public:
    // Every field from the record, the text included (it never changes after loading).
    KWordArt(int32_t dpi, const WordArtRecord& record);

    // Turned by rotation about (X, Y): every path of the layout filled (or, with outline, stroked)
    // in color, black when monochrome. Nothing for an empty text.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<g" with the turn when rotation is not 0, ">", a "<path" for every glyph outline the drawing
    // paints (outline: stroke-width, stroke color, fill "none"; else stroke "none", fill color with
    // fill-rule "evenodd"), then "</g>", also when no path is written.
    void WriteSvg(std::string& out) const override;

    // The layout's paths in dots, before the turn; empty for an empty text.
    std::vector<QPainterPath> Paths() const;

    int32_t outlineWidthTenths = 0;  // 0.1 mm
    bool outline = false;            // stroke instead of fill
    int32_t effect = 0;              // 0–7, others as 0
    int32_t color = 0;
    int32_t circleStep = 0;    // degrees between the circle's glyphs
    int32_t outlineWidth = 0;  // pen width, dots
    LOGFONTW font;             // lfHeight: the line height in dots
    QString text;
};

}  // namespace morvak
