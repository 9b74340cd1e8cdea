#pragma once
// Fields that a command turns about the point it gives: a picture of the unturned field, its
// upper-left corner at the point, turned clockwise about that point by a quarter turn, and stamped
// on the label; a native symbol recorded with its ink box.

#include <QImage>
#include <string>

#include "platform/Geometry.h"
#include "tests/printing/readers/Printout.h"

namespace printout {

// Where a width × height field lies after turning clockwise by 0, 90, 180 or 270 degrees about
// pivot, its upper-left corner at pivot before the turn.
Rect TurnedBox(Point pivot, int width, int height, int clockwise);

// The picture turned and stamped so (Stamp, clipped to the label); its ink box on the label.
Rect StampTurned(Printout& out, const QImage& picture, Point pivot, int clockwise);

// symbol drawn by SymbolPicture, turned about pivot and stamped, recorded with its ink box; a
// problem naming the command when zint refuses it. False then.
bool DrawSymbol(Printout& out, PrintedSymbol symbol, const SymbolRequest& request, Point pivot);

// A problem when the box (e.g. a field's ink) is not wholly on the label.
void CheckOnLabel(Printout& out, const Rect& box, const std::string& command);

}  // namespace printout
