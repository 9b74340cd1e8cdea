#pragma once
// Glyph outlines for text layout.

#include <QList>
#include <QPainterPath>
#include <QRawFont>

// The outlines of glyphs of one raw font at its pixel size, origin on the baseline. When bold is
// asked of a face whose weight class is below 600, each outline is widened by 1/24 em (as font
// engines simulate bold). Outlines are cached for the process, per face, style and glyph;
// thread-safe.
QList<QPainterPath> GlyphOutlines(const QRawFont& raw, const QList<quint32>& glyphs, bool bold);

// Moves every point of a closed outline outwards by offset (inwards for holes), keeping its
// elements: the emboldening of simulated bold.
void EmboldenOutline(QPainterPath& outline, qreal offset);
