#pragma once
// Glyph outlines for text layout.

#include <QPainterPath>
#include <QRawFont>

// The outline of a glyph at the raw font's pixel size, origin on the baseline. When bold is asked of
// a face whose weight class is below 600, the outline is widened by 1/24 em (as font engines
// simulate bold). Outlines are cached for the process, per face, style and glyph; thread-safe.
QPainterPath GlyphOutline(const QRawFont& raw, quint32 glyph, bool bold);

// Moves every point of a closed outline outwards by offset (inwards for holes), keeping its
// elements: the emboldening of simulated bold.
void EmboldenOutline(QPainterPath& outline, qreal offset);
