#pragma once
// The working picture (RasterPictures.h) of each element kind at the element's own size, unturned,
// black on white, for every language that sends the kind as a graphic. A null picture means nothing
// to print.

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"

namespace morvak {

class KBox;
class KDiamond;
class KEllipse;
class KImage;
class KLabel;
class KPath;
class KShape;
class KTriangle;
class KWordArt;

QImage BoxPicture(const KBox& box);
QImage EllipsePicture(const KEllipse& ellipse);
// Where a box's, ellipse's, diamond's or triangle's picture lies relative to the element's corner:
// its stroke straddles the outline, so half a pen width (toward zero) up and left.
Point ShapePictureOffset(const KShape& shape);
// The text as drawn before packing; a reversed text is finished by packing it inverted. offset
// (when given) receives the picture's corner from the element's (RasterizeText).
QImage TextPicture(const KLabel& text, Point* offset = nullptr);
// Everything TextPicture reads of the text, as bytes: equal bytes give equal pictures.
std::string TextPictureInputs(const KLabel& text);
// The stored picture decoded and stretched to the element's size.
QImage ImagePicture(const KImage& image);
QImage PathPicture(const KPath& path);
QImage WordArtPicture(const KWordArt& wordArt);
// The outline through the middles of the four sides, drawn as the preview draws it (ShapeOutline.h),
// its stroke whole: placed at ShapePictureOffset, as boxes and ellipses.
QImage DiamondPicture(const KDiamond& diamond);
// Apex at the left edge for triangle kinds 2 and 3, else at the middle of the top edge; placed as
// the diamond.
QImage TrianglePicture(const KTriangle& triangle);
// The line on a picture of its extent, placed at LinePictureCorner; a level or upright line is a
// bar as long as the line and width thick, centred on the line as the preview strokes it.
QImage LinePicture(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle);
// Where LinePicture's picture goes: (min x, min y), less half the thickness across a level or
// upright line.
Point LinePictureCorner(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
// A grid cell's text as the grid draws it, on a white picture of the text box: aligned by align (1
// centre, 2 right, else left), centred vertically.
QImage GridCellPicture(const QString& text, const GdiFont& font, int32_t width, int32_t height, int32_t align,
                       bool multiline);

}  // namespace morvak
