#pragma once
// Word art: one line of text turned into glyph outlines and shaped by an effect inside a box, in
// device units (screen pixels for the designer, printer dots for printing). Both label models lay
// out through here, so the screen and the print agree.

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/GdiFont.h"

class QPainter;

namespace morvak {

// Effect codes as labels store them; every code outside 1–7 lays out as Stretch.
enum WordArtEffect : int32_t {
    kWordArtStretch = 0,   // the whole text stretched to the box
    kWordArtCircle = 1,    // glyphs over the top of an ellipse one em inside the box, each turned with it
    kWordArtSinkRight = 2, // the text fills the upper half and sinks by half the box towards the right
    kWordArtSinkLeft = 3,  // the same, sinking towards the left
    kWordArtNearFar = 4,   // height scaled by 0.5 at both ends and 1 in the middle
    kWordArtFarNear = 5,   // height scaled by 1 at both ends and 0.5 in the middle
    kWordArtArcUp = 6,     // glyphs along an arc bulging upwards, evenly spaced by arc length
    kWordArtArcDown = 7,   // the same bulging downwards
};

// The box the text is shaped into: top-left corner and size, device units.
struct WordArtBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The characters that the circle and the arcs place one by one: a surrogate pair is one character.
std::vector<QString> WordArtCharacters(const QString& text);

// The paths to draw, in drawing order, in device units before the element's own rotation: one path
// for the whole-text effects (none when the text has no extent, or when effects 2–5 get a box of
// zero width or height), one per character for the circle and the arcs (a space gives an empty path).
// font carries the em size in device units; circleStep is the circle's angle between characters
// in degrees.
std::vector<QPainterPath> LayOutWordArt(const QString& text, const GdiFont& font, int32_t effect,
                                        int32_t circleStep, const WordArtBox& box);

// Fills every path with colour, or with outline strokes it with a GDI+ pen of penWidth world units.
void DrawWordArtPaths(QPainter& painter, const std::vector<QPainterPath>& paths, const QColor& colour, bool outline,
                      float penWidth);

}  // namespace morvak
