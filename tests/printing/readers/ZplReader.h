#pragma once
// What a ZPL II printer prints from a command stream, read as the ZPL II Programming Guide
// (45541L-004 Rev. A) describes its commands; the sections followed are these commands' pages:
// - prefixes and delimiter (^CC ~CC, ^CT ~CT, ^CD ~CD) and formats (^XA … ^XZ);
// - the label: ^PW, ^LL, ^LH, ^LS (fields shifted left), ^LT (moved down), ^PO, ^PM, ^LR;
// - fields: ^FO (0 to 32000), ^FS, ^FD, ^FH (hexadecimal escapes, "_" by default), ^FR (the field
//   inverts what it covers), ^FW;
// - graphics: ~DG with the alternative data compression scheme (G–Y and g–z repeat counts, ","
//   and "!" filling the row with 0 and 1, ":" repeating the previous row), every row w bytes
//   including the bits beyond the picture; ^XG with its magnification; ^GB (the border inside the
//   box, sides below the thickness raised to it, corner rounding index / 8 × half the shorter
//   side); ^GE (the border inside the ellipse);
// - bar codes: ^BY (the wide bar the module times the ratio, rounded to the nearest dot), ^B1 ^B2
//   ^B3 ^B8 ^B9 ^BA ^BC (start codes and invocation codes of Table 6) ^BE ^BJ ^BK ^BM ^BP ^BU,
//   ^B7, ^BQ (its ^FD switches), ^BX (ECC 200, square only: "the ability to create a rectangular
//   Datamatrix bar code is not available"). EAN and UPC data is truncated or padded on the left
//   to its length, and their interpretation line is font A below the OCR-B modulus the bar code
//   pages give (3 dots at 8 dots/mm, 5 at 12), 9 dots high, else OCR-B (28 and 42 dots).
// - settings that change nothing on a label: ^MM ^MN ^MT ^JM ^PR ~SD ^JU ^CI ~TA ~JS ^PQ ^RF ^RL.
//
// A field's origin is the upper-left corner of the field as printed, turned or not. Native symbols
// are drawn by zint (Printout.h) from the command's own parameters, bars only: an interpretation
// line keeps its place in the field (so turned fields start where the printer starts them) but
// is not drawn. ^BQ draws its symbol the ^BY bar height below the field origin; the guide is
// silent on this, printers do it.
//
// Problems: commands the guide does not list inside a format, values outside the accepted ones
// (a negative ^FO among them), fields that leave a value to the printer (an orientation left to
// ^FW, a height or module left to a ^BY the stream never gave, a QR magnification left to the
// printer's dpi, persistent settings the stream never set), graphics recalled but never
// downloaded, and data the symbology refuses. Bytes outside a format that start no command are
// skipped, as printers skip them.

#include <string>

#include "tests/printing/readers/Printout.h"

namespace printout {

// dpi: the printer's, 203 (8 dots/mm) or 300 (12 dots/mm).
Printout ReadZpl(const std::string& stream, int dpi);

}  // namespace printout
