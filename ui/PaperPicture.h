#pragma once
// The label's paper as the design surface draws it on screen and into PNG pictures: its outline
// (rounded when the paper has a corner radius) and its background (plain colour or texture).

#include <QPainter>
#include <QPainterPath>
#include <cstdint>

#include "model/design/DPaper.h"

namespace morvak {

// Texture pictures of the paper backgrounds 1 to 3, and the RFID mark.
constexpr uint32_t kBoxGrainTexture = 12519;
constexpr uint32_t kClothTexture = 12520;
constexpr uint32_t kWallTexture = 12518;
constexpr uint32_t kRfidMark = 12535;

// The outline of a width × height paper from (0, 0) with corners of radius pixels: arcs at the four
// corners of the box up to (width − 1, height − 1), joined by straight edges. A radius below 1 gives
// plain, which is the caller's rectangle. The radius is held to half the shorter side.
QPainterPath PaperOutline(int32_t width, int32_t height, int32_t radius, const QRectF& plain);

// Fills (0, 0, width, height) with the paper's texture from the painter's origin, or with its
// background colour (opaque); a texture that cannot be loaded leaves the paper as it is.
void DrawPaperBackground(QPainter& painter, const DPaper& paper, int32_t width, int32_t height);

// Strokes the outline with a black 1-pixel pen, each line on the pixels it runs through.
void StrokePaperOutline(QPainter& painter, const QPainterPath& outline);

}  // namespace morvak
