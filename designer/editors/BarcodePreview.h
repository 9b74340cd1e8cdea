#pragma once
// The sample symbol of the barcode editors: a symbol path scaled to fit the preview area, filled
// black on the dialog grey. The picture is the symbol's size times the scale, not the area's.

#include <QImage>
#include <QPainterPath>
#include <QSize>

#include "platform/Geometry.h"

namespace morvak {

constexpr QRgb kPreviewBackground = 0xFFD4D0C8;

// A null image when the symbol or the area is empty.
QImage RenderBarcodePreview(const QPainterPath& path, const Size& symbol, const QSize& area);

}  // namespace morvak
