#pragma once
// What a PPLA printer prints from a command stream, read from the language's public manuals:
//
// - the PPLA programming manual (the printer maker's public PPLA reference, section A1 "Coordinates
//   system" and the command groups it names), for the coordinates: the origin at the label's lower
//   left corner, rows counted up and columns to the right, in hundredths of an inch or (after
//   <STX>m) tenths of a millimetre; negative coordinates are not allowed;
// - for the records and system commands, the programmer's manual of the language PPLA reproduces,
//   the DPL "Class Series Programmer's Manual": "System-Level Command Functions" (<STX>I, <STX>L,
//   <STX>m, <STX>n, <STX>M, <STX>KW, <STX>V, <STX>q, <STX>x), "Immediate Command Functions"
//   (<SOH>D), "Label Formatting Command Functions" (A, D, E, H, Q, ^), "Generating Label Formats"
//   (the record a b c d eee ffff gggg data, lines "l" and boxes "b" of the graphic record X, images
//   Y) and Appendix G for the bar codes and the QR Code W1d / W1D.
//
// The reader needs the printer's resolution: every record is in tenths of a millimetre or
// hundredths of an inch, and a dot is 25.4 / dpi mm. A distance becomes dots rounded to the nearest.
//
// Where the manuals leave something open the reader says so here and takes one reading:
// - <STX>M sets the longest label the printer takes; the reader takes it as the label's length, and
//   <STX>KW as its width.
// - <STX>I with format P stores a PCX "flipped", p "as received": a flipped picture prints upside
//   down (its lines in reverse order). A 0 bit is black, as a monochrome PCX shows (PcxFile.h).
// - A field turns clockwise (rotation 1 to 4: 0, 90, 180, 270) about its reference point, the lower
//   left corner of the unturned field.
// - A bar code's row is the lower edge of its bars and its column the left edge of its first bar
//   (an EAN or UPC leading digit lies left of it); the interpretation line of the upper-case
//   selections is not drawn (no font cell is given for it); all bars are eee tall. The first data letter of Code 128 (E)
//   chooses the start code set when it is A, B or C.
// - The manual gives both 1 (XOR) and 2 (transparent) as the format attribute a label starts with:
//   a field drawn before an A command is a problem. A1 makes later fields XOR.
// - W1D (manual formatting) reads its model, level, mask and input mode fields and takes the rest
//   as the data when the input is automatic; W1d is model 2 at level M.
// - Resident-font texts (font records 0–9) are not read: our streams send text as pictures.
//
// Problems: commands and records the manuals do not have, values out of their range, positions
// below 0 or past the label, ink past the label's edge, units or label size never set, a wide bar
// width of 0 for a two-width symbology (left to the printer), a module-based bar code whose wide
// width c is not its narrow width d (the manual asks them equal for the same print at every
// rotation), 8-bit picture data sent before <SOH>D (the manual asks for it, so that no picture byte
// is taken for an immediate command), and QR Code data not ended by two CRs.

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

Printout ReadPpla(std::string_view stream, int dpi);

}  // namespace printout
