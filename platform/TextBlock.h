#pragma once
// A text element's text placed in its box, in device units (screen pixels or printer dots). The
// designer's texts and the print-time texts both place their text here, so that what is designed
// is what prints: single-line and multi-line placement, auto-size, shrink to fit, spaced lines and
// the area the background colour fills.

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"

class QPainter;

// Text and background colours (0x00BBGGRR; negative = no background). Inverted, they swap and
// lose their top byte, so an inverted text without background is white on its text colour.
struct TextColors {
    int32_t ink = 0;
    int32_t paper = -1;
};
TextColors TextColorsOf(int32_t textColor, int32_t backColor, bool invert);

// The text that layout measures: "i" stands in for an empty text.
QString MeasuredText(const QString& content);

struct TextBlockStyle {
    bool singleLine = true;
    bool autoSize = false;       // at the box's top-left corner, unbounded
    bool shrinkToFit = false;    // single-line: squeezed to the box width; multi-line: smaller em sizes
    bool boxBackground = false;  // the background fills the box, not only the text
    int32_t hAlign = 0;          // 0 left, 1 centre, 2 right; other values left
    int32_t vAlign = 0;          // multi-line: 0 top, 1 centre, 2 bottom; other values top
    int32_t lineSpacing = 0;     // multi-line: per cent of the line distance; 0 and 100 normal

    // Multi-line, not shrunk, lineSpacing neither 0 nor 100 (negative values included).
    bool SpacesLines() const;
};

// One character of spaced-lines drawing: one UTF-16 unit, or a surrogate pair, and its cell as laid
// out in the box.
struct TextCharCell {
    char16_t first = 0;
    char16_t second = 0;  // 0 for a single unit
    RectF bounds;
};

// What a text element paints: the background area (filled only when there is a background colour),
// then the outlines, each filled on its own in order.
struct TextBlock {
    RectF background;
    std::vector<QPainterPath> ink;

    // The outlines as one path, for output that takes a single path.
    QPainterPath InkPath() const;
    // Fills the background with paper (when it is 0 or above), then the outlines with ink.
    void Paint(QPainter& painter, const TextColors& colors) const;
};

// content placed in box with font (whose line spacing is the line height in device units):
// - single-line, auto-size: at the box's corner; the background is the text's width, box high;
// - single-line, shrink to fit, wider than the box: squeezed horizontally into the box, which the
//   background fills;
// - single-line otherwise: aligned by hAlign in the box without wrapping; the background is the
//   box, or the text's width box high;
// - multi-line, auto-size: at the box's corner, breaking only at line breaks; the background is
//   the text's extent ("i" for an empty text);
// - multi-line otherwise: wrapped at the box width, aligned both ways, with ShrunkTextFont when
//   shrinking; the background is the box, or the text's extent (with spaced lines its height
//   times lineSpacing / 100), and spaced lines draw each character on its own, its line moved
//   from the box's top edge by lineSpacing / 100.
TextBlock PlaceTextBlock(const QString& content, const TextBlockStyle& style, const GdiFont& font, const RectF& box);

// The font multi-line shrink to fit draws with: font while the wrapped text fits the box height,
// else the largest em size font − 1, font − 2, … above 5 that fits, else 5.
GdiFont ShrunkTextFont(const QString& content, const TextBlockStyle& style, const GdiFont& font, float boxWidth,
                       float boxHeight);

// The characters of content with their cells laid out in box (wrapping, hAlign, top-aligned);
// characters whose cell is empty (line breaks) are left out. Empty for a text with an unpaired
// surrogate, of which spaced lines draw nothing.
std::vector<TextCharCell> TextCharCells(const QString& content, const GdiFont& font, const RectF& box, int32_t hAlign);
