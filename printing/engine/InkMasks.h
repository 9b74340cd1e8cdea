#pragma once
// Text outlines filled from kept pixel masks. Label after label a text graphic mostly holds the same
// glyphs at the same places (only a few digits change), so the pixels each part of its outline covers
// are kept, per thread, keyed by the part's exact points, the transform and the picture, and written
// again instead of being filled. Without antialiasing a pixel is inked by its centre alone, so parts
// whose bounds lie a pixel apart are filled apart exactly as together.

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace morvak {

// Fills path with color, pixel for pixel as FillPathByFigures (platform/FigureFill.h) fills it. The
// kept masks serve an aliased painter on a 32-bit QImage (device pixel ratio 1) with no clip, full
// opacity, drawing over, an affine transform and an opaque color; other painters get
// FillPathByFigures. The masks of a thread are dropped together when they pass a fixed size.
void FillByInkMasks(QPainter& painter, const QPainterPath& path, const QColor& color);

// How many masks this thread keeps (for tests).
size_t KeptInkMaskCount();

}  // namespace morvak
