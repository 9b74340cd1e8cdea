#pragma once
// Texts and word art as black-on-white working pictures (RasterPictures.h), drawn by the same text
// engine as the print-time elements (platform/TextBlock.h, foundation/WordArtLayout.h), so that a
// text sent as a graphic prints as the direct raster draws it. A font is a LOGFONTW whose lfHeight
// is the line height in dots, as KLabel and KWordArt keep it. Null means nothing to print.

#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/LOGFONTW.h"
#include "platform/TextBlock.h"

namespace morvak {

// The text of an element of width × height laid out by style (boxBackground is "reverse the whole
// box"):
// - auto-size: a picture of the text's measured extent (truncated to whole dots), the text from its
//   corner, lines broken only at line breaks; null when the text measures nothing;
// - single-line: no wrapping, aligned by hAlign and vAlign; with shrinkToFit a text wider than the
//   box is squeezed into it from the left;
// - multi-line: wrapped, aligned both ways, with ShrunkTextFont when shrinking; spaced lines draw
//   each character alone, and a text with an unpaired surrogate gives null.
// reverse is finished by the packing, which inverts the picture. Without boxBackground a fixed-size
// text that is neither multi-line shrunk nor spaced is drawn on black with its measured area white
// (the whole box when squeezed), so that only that area prints black; null when the text measures
// nothing.
QImage RasterizeText(const QString& text, const LOGFONTW& font, int32_t width, int32_t height,
                     const TextBlockStyle& style, bool reverse);

// Word art as LayOutWordArt shapes it in a width × height picture, filled, or stroked with a pen of
// penWidth when outlineOnly. Null for an empty text or a size below 1; blank when the text has no
// outline to shape.
QImage RasterizeWordArt(const QString& text, const LOGFONTW& font, int32_t width, int32_t height, int32_t effect,
                        int32_t circleStep, int32_t penWidth, bool outlineOnly);

}  // namespace morvak
