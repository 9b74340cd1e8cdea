#pragma once
// Ink put on a printout by a command, with the checks every reader makes of where it lands.

#include <QImage>
#include <string>

#include "platform/Geometry.h"
#include "tests/printing/readers/Printout.h"

namespace printout {

// A problem of the command when ink lies off the label or reaches past its edge.
void CheckOnLabel(Printout& out, const std::string& command, const Rect& ink);

// Stamps the picture's dark dots with its top-left corner at `at` (flipping them with exclusive),
// after CheckOnLabel; the ink box on the label.
Rect StampChecked(Printout& out, const std::string& command, Point at, const QImage& picture, bool exclusive = false);

}  // namespace printout
