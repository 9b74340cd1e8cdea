#pragma once
// What an ESC/POS printer prints from a raster stream, read as the ESC/POS command reference
// describes these commands:
// - ESC @ (initialize: the motion units and line spacing back to the printer's defaults);
// - GS v 0 m xL xH yL yH d1…dk (print raster bit image): rows of xL + xH × 256 bytes, the most
//   significant bit the leftmost dot, a 1 bit printed; m 0 or 48 normal, 1/49 double width, 2/50
//   double height, 3/51 quadruple; the command feeds the paper as far as the image needs,
//   whatever the line spacing, and leaves the print position at the beginning of the line;
// - ESC J n (print and feed n × the vertical motion unit) and GS P x y (the motion units 1/x and
//   1/y inch; 0 the printer's default);
// - ESC d n (print and feed n lines of the line spacing) and ESC 3 n (line spacing n × the motion
//   unit), ESC 2 (the printer's default spacing);
// - ESC r n (print colour: 0 or 48 the only colour of a thermal head).
//
// The label runs from the stream's start to the end of its last raster, one dot of the printer a
// dot of the picture, as wide as its widest raster; feeds after that raster are the gap to the
// next label, and ESC @ after a raster starts the next copy. Problems: bytes that are no such
// command, a raster that runs past the stream, feeds before or between rasters whose length is
// left to the printer (ESC J or ESC d without the unit or spacing the stream set) or that are no
// whole number of dots, and a colour other than the first.

#include <string>

#include "tests/printing/readers/Printout.h"

namespace printout {

// dpi: the printer's, which turns motion units into dots.
Printout ReadEsc(const std::string& stream, int dpi);

}  // namespace printout
