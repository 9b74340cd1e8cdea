#pragma once
// What a CPCL printer prints from a stream, read from the Mobile Printer CPCL Programming Manual
// (PROMAN-CPCL, revision P, April 2005), and for the resident fonts of the dialects from a
// CPCL-compatible thermal printer technical manual (its TEXT, font and SETBOLD pages):
//
// - Lines end in CR LF. "! offset 200 200 height qty" opens the session (section 2, P2-2): every
//   field moves right by offset; height is the label's height; the two resolutions are read but
//   change nothing (fields are in dots). PW gives the label's width. FORM and PRINT close the
//   session; GAP-SENSE only selects the sensor.
// - EG (EXPANDED-GRAPHICS, section 7): width in bytes, height in dots, x, y, then the hexadecimal
//   rows; bit 1 prints, the most significant bit is the leftmost dot, and every bit of a row's last
//   byte prints, padding included.
// - BOX (section 7, P7-1): x0 y0 is the top-left and x1 y1 the bottom-right corner, the lines lie
//   inside, width thick. LINE: x0 y0 is the top-left corner of the line, x1 y1 its top-right corner
//   when horizontal and its bottom-left corner when vertical, so the width grows down or right.
//   Corners are read as points between dots: BOX 0 0 200 200 covers dots 0 to 199. The manual has
//   no drawing of a slanted line's width; this reader grows it down (mostly level lines) or right.
// - B (BARCODE, section 5): type, narrow width, ratio, height, x, y, data; the symbol's top-left
//   corner at x, y. Ratio codes 0 to 4 are 1.5:1 to 3.5:1 by halves and 20 to 30 are 2.0:1 to
//   3.0:1 by tenths; a ratio that does not make a whole wide width is left to the printer's
//   rounding and reported. 39C is Code 39 with its modulo 43 check character. Codabar data
//   carries its start and stop characters (P5-11). BT font size offset (BARCODE-TEXT) prints the
//   data offset dots below the bars; the manual does not say where across, this reader centres it
//   under the bars. EAN and UPC bars start at x.
// - B QR x y M n U n, then "level mask? input-mode,data" lines up to ENDQR (section 6): model 2
//   and unit 6 when omitted; B PDF-417 x y XD n YD n C n S n, data lines, ENDPDF (P6-4): XD 2, YD 6,
//   C 3 and S 1 when omitted.
// - TEXT (or T) font size x y data, and TEXT90, TEXT180, TEXT270 (T90 ...) turned counter-
//   clockwise about x, y. Text dots cannot be matched dot for dot: the reader blackens the text's
//   cell box (characters × cell width by cell height, times the magnification). Cells come from the
//   fonts whose sizes the manuals give: font 7 of the CPCL manual (12 × 24 at size 0, 24 × 48 at
//   size 1), and, for the dialects that write their sizes in its form (HM, SP-T11/L21 and
//   IZM-ID332), fonts 24 (12 × 24, 24 × 24 for a double-byte character) and 55 (8 × 16, 16 × 16) of
//   the compatible manual, whose size is two digits: tens for the width and units for the height
//   magnification, less one. SETMAG w h multiplies (0 counts as 1); SETBOLD and UNDERLINE do not
//   move the box. Any other font, or a size outside the table, is a problem: its cell is the
//   printer's.
//
// Negative positions, dots off the label, omitted label sizes, malformed numbers or data and every
// command not listed here are problems; the ID322 dialect's IT and UT lines appear in none of the
// manuals and are reported too.

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

// The CPCL language names of the label files and the dialect whose resident fonts they use.
enum class CpclDialect { Plain, Zprt, Hprt, HprtA300S, Sprt, Zicox, Id322 };

// "CPCL", "CPCL-ZPRT", ...; Plain for any other name.
CpclDialect CpclDialectOf(std::string_view languageName);

Printout ReadCpcl(std::string_view stream, CpclDialect dialect = CpclDialect::Plain);

}  // namespace printout
