#pragma once
// Texts and word art as black-on-white working pictures (RasterPictures.h), drawn by the same text
// engine as the print-time elements (platform/TextBlock.h, foundation/WordArtLayout.h), so that a
// text sent as a graphic prints as the direct raster draws it. A font is a LOGFONTW whose lfHeight
// is the line height in dots, as KLabel and KWordArt keep it. Null means nothing to print.

#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"
#include "platform/TextBlock.h"

namespace morvak {

// The text of an element of width × height placed as the preview places it (PlaceTextBlock;
// boxBackground is "reverse the whole box"):
// - auto-size: a picture of the text's measured extent (truncated to whole dots), the text from its
//   corner, lines broken only at line breaks; null when the text measures nothing;
// - otherwise a picture of the box: single-line texts unwrapped, aligned by hAlign, squeezed from
//   the left when shrinkToFit and too wide; multi-line texts wrapped, aligned both ways, shrunk or
//   spaced; a spaced text with an unpaired surrogate gives null. Text that runs past the box is
//   drawn in full, as the preview draws it: the picture grows to hold it, and offset (when given)
//   receives the picture's corner from the box's.
// reverse is finished by the packing, which inverts the picture. So a reversed text is drawn on
// black with the area the preview blackens left white (the box with boxBackground, else the
// text's extent, a single line's as high as the box; the picture grows to hold it when it runs past
// the box), and only that area prints black; null when it is empty.
QImage RasterizeText(const QString& text, const LOGFONTW& font, int32_t width, int32_t height,
                     const TextBlockStyle& style, bool reverse, Point* offset = nullptr);

// Word art as LayOutWordArt shapes it in a width × height picture, filled, or stroked with a pen of
// penWidth when outlineOnly. Null for an empty text or a size below 1; blank when the text has no
// outline to shape.
QImage RasterizeWordArt(const QString& text, const LOGFONTW& font, int32_t width, int32_t height, int32_t effect,
                        int32_t circleStep, int32_t penWidth, bool outlineOnly);

}  // namespace morvak
