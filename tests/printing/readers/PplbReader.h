#pragma once
// What a PPLB printer prints from a command stream, read from the language's public manuals:
//
// - the PPLB programming manual (the printer maker's public PPLB reference, sections B1 "Coordinate
//   system", B2 "Command syntax" and its command quick reference), for the coordinates (dots, origin
//   at the corner the head prints first with ZT, x across the head, y along the feed; negative
//   coordinates are not accepted), the syntax (one command a line ended by LF, CR before it ignored,
//   no spaces but in the data) and the command set;
// - for the details of each command, the programming manual of the language PPLB reproduces, the EPL2
//   programming manual (980009-001 Rev. F, chapter 2 "Command reference": B, b (QR Code options),
//   GG, GK, GM, LE, LO, LW, N, O, P, Q, q, R, X, Z and the bar code table).
//
// Where the manuals leave something open the reader says so here and takes one reading:
// - GM stores a "1-bit (black & white) PCX" without saying which bit is black: a 0 bit is black, as
//   a monochrome PCX shows (PcxFile.h); the padding bits of a line never print.
// - X draws its four edges inside the rectangle from (p1, p2) to the end position (p4, p5): the
//   manuals do not say on which side of the end position the lines lie.
// - B places the symbol's first bar at (p1, p2) and turns it clockwise about that point. The
//   interpretation line is not drawn (no font cell is given for it); the symbol's ink box is its
//   bars. B and the QR Code's modules start at their position without a quiet zone.
// - A (resident-font text) is not read: our streams send text as pictures; it is a problem.
//
// Set-up lines outside both manuals that our streams send and that draw nothing are passed over,
// not problems: ZN, ESC KIZZQ…, ESC KI9+…, ESC Arg ESC ESC label … and ESC ESC exit.
//
// Problems: commands the manuals do not have (other ESC sequences included), malformed commands (a
// quoted name without its quotes, a ninth parameter in B), positions below 0 or past the label,
// ink past the label's edge, a label size never sent, values outside a command's range, and a QR
// Code of model 1 (the reader draws model 2 modules for it, the preview's model).

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

Printout ReadPplb(std::string_view stream);

}  // namespace printout
