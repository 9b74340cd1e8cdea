#pragma once
// Print-time text (type 3), single-line or multi-line: the shown text placed in its box in printer
// dots exactly as the designer's texts place it (platform/TextBlock.h), drawn and written as
// outlines. The print context sets the texts after construction and `content` per data record.

#include <QString>
#include <cstdint>
#include <string>

#include "model/file/TextRecord.h"
#include "model/print/KRectElement.h"
#include "platform/GdiFont.h"
#include "platform/LOGFONTW.h"
#include "platform/TextBlock.h"

namespace morvak {

class KLabel : public KRectElement {
public:
    // The record of a label file of the given version (7 or 6; version 6 has no shrinking, format
    // type or line spacing). The font's line height (a negative stored height converted first, then
    // clamped) becomes fontHeight in tenths and font.lfHeight in dots; the texts but dataSource
    // start empty.
    KLabel(int32_t dpi, const TextRecord& record, int version = 7);

    // The font whose line spacing is font.lfHeight dots.
    GdiFont Font() const;
    // The placement of the text; a single line's vertical alignment is top.
    TextBlockStyle BlockStyle() const;
    // What the text paints in (X, Y, W, H), unturned.
    TextBlock Block() const;

    // Turned by rotation about (X, Y): the background, then the text. Monochrome draws black text
    // without background, inverted white on black.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<g" with the turn, the background as "<rect" (rounded to whole dots) when there is one, the
    // outlines as one "<path", "</g>": the drawn text in the stored colours.
    void WriteSvg(std::string& out) const override;

    int32_t fontHeight = 0;  // line height, 0.1 mm
    bool invert = false;
    bool autoSize = false;
    bool singleLine = false;
    bool boxBackground = false;
    bool shrinkToFit = false;
    uint8_t formatType = 0;  // FormatType of `format`
    bool keyword = false;    // read by the print context
    int32_t hAlign = 0;      // 0 left, 1 centre, 2 right
    int32_t vAlign = 0;      // 0 top, 1 centre, 2 bottom (multi-line)
    int32_t foreColor = 0;
    int32_t backColor = -1;   // negative = none
    int32_t lineSpacing = 0;  // per cent (multi-line); 0 and 100 = normal
    LOGFONTW font;            // lfHeight: the line height in dots
    QString dataSource;
    QString format;      // set by the print context
    QString content;     // the text drawn; set by the print context
    QString rawContent;  // the text as stored; set by the print context
};

}  // namespace morvak
