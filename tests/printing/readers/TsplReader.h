#pragma once
// What a TSPL printer prints from a stream, read from the TSPL/TSPL2 Programming Manual (the 2013
// edition, "Label Formatting Commands" and "Setup and System Commands"), not from our encoder.
//
// Sections followed, and how this reader takes them:
// - SIZE: the label in millimetres ("m mm,n mm"), inches or dots ("m dot"); 1 mm is 8 dots at 203 dpi
//   and 12 dots at 300 dpi, as the manual counts them. GAP: both distances given. SPEED, DENSITY
//   and OFFSET change no dot. DIRECTION n[,m]: 0 or 1; the label reads the same way up either way
//   (only its way out of the printer changes), mirror images are not read. The direction is kept in
//   the printer's memory, so a stream without it is a problem. REFERENCE x,y moves the origin;
//   SHIFT [x,]y moves the image; both are kept in the printer's memory too, and missing is a problem. CLS clears the image buffer: drawing before it is a problem.
//   PRINT m[,n] prints.
// - BAR x,y,width,height: a filled rectangle. BOX x,y,x_end,y_end,thickness: a frame whose outer
//   edges are x..x_end and y..y_end, its lines growing inwards (the manual does not say whether
//   x_end is the last dot or the edge after it; this reader takes the edge, as for BAR's width).
//   ELLIPSE x,y,width,height,thickness: a ring inside that box. REVERSE flips and ERASE clears a
//   rectangle.
// - BITMAP x,y,width,height,mode,data: width in bytes, height in dots, rows top to bottom, the
//   leftmost dot in the high bit, a 0 bit printed and a 1 bit not; mode 0 OVERWRITE writes every bit
//   of the width × 8 dots (so white padding bits clear what lay under them), 1 OR only prints,
//   2 XOR flips.
// - BARCODE x,y,"type",height,human readable,rotation,narrow,wide,[alignment,]"content": the bars'
//   upper-left corner at (x,y), turned clockwise about it; narrow and wide in dots (the wide width
//   counts only for two-width symbologies; 39C adds the check character). The manual does not say
//   in which font or exactly where the human-readable line prints; the ink box here is the bars',
//   with the readable setting kept in the symbol's options. 128M content: !103/!104/!105 start in code set A/B/C,
//   !099/!100/!101 change to C/B/A. CODA content carries its own start and stop characters.
// - QRCODE x,y,ECC level,cell width,mode,rotation,[model,mask,]"content": the model defaults to M1
//   (the original model 1), which the preview never draws, so a QR Code without M2 is a problem.
// - PDF417 x,y,width,height,rotate,[options],"content": the rotation is counter-clockwise; options
//   E (level), W (module), H (row height), C (columns) and M (placement in the area) are read, and
//   each one omitted leaves the symbol's size or place to the printer.
// - DMATRIX x,y,width,height,[c#,x#,r#,a#,]row,col,"content": x# the module, r# a clockwise turn,
//   row and col the symbol size; a size or module left out is left to the printer.
// - TEXT x,y,"font",rotation,x-multiplication,y-multiplication,"content": a resident-font text is
//   not drawn dot for dot: its box is filled, from the font's cell (fonts "1" to "8" at 203 dpi from
//   the manual's table; "TSS24.BF2" 24 × 24 for a two-byte character and, as the manual does not
//   say, half that wide for a one-byte one) times the multiplication, turned about (x,y).
// Quoted texts use the manual's escapes \["], \[R] and \[A].

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

// The label a TSPL printer of dpi dots per inch prints from stream.
Printout ReadTspl(std::string_view stream, int dpi);

}  // namespace printout
