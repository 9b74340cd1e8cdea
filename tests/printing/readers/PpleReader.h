#pragma once
// What a PPLE printer prints from a stream, read from the PPLE Command Manual (V3.04, 2015), not
// from our encoder. Positions and sizes are dots, (0, 0) the label's upper-left corner (B4, the
// coordinate figure).
//
// Sections followed, and how this reader takes them:
// - B1: a command is one or two case-sensitive letters and its parameters, ended by LF or CR LF; in
//   a quoted string a backslash makes the next character literal (so "\r" is the letter r).
// - N clears the image buffer; q sets the label width and Q the form length and gap, and the label
//   is q × Q dots; R moves the reference point; ZT and ZB choose which end prints first (the label
//   reads the same); I chooses 7- or 8-bit data and the code page; W prints.
// - GW x,y,bytes,rows,data: rows top to bottom, the leftmost dot in the high bit, "0" prints a dot
//   and "1" does not: a 1 bit leaves what lies under it (the manual says it prints no dot; it does
//   not say that it clears one).
// - LO x,y,width,height: a filled rectangle; LS x,y,thickness,x_end,y_end: a line drawn black, here
//   thickness dots across, centred on the line from start to end (the manual does not say how the
//   thickness lies). X x,y,thickness,x_end,y_end: a frame whose outer edges are x..x_end and
//   y..y_end, its lines growing inwards.
// - B x,y,rotation,type,narrow,wide,height,human readable,"data": rotation 0 to 3 in quarter turns
//   clockwise about (x,y), the bars' upper-left corner at (x,y) unturned; narrow and wide in dots
//   (the wide width counts only for Code 39, Interleaved 2 of 5 and Codabar). The parameter list
//   describes the eighth parameter as N or R, while every example of the manual writes B; this
//   reader takes B as "human-readable line shown" and N as "none", keeps it in the symbol's options
//   and leaves the line out of the ink box (the manual does not say where it prints).
// - b x,y,type,...: the types P (PDF417), DX (Data Matrix ECC 200) and QR. The manual's pages on the
//   options of each type were not available to this reader; it reads the letters as the b command
//   of this language family uses them and as the manual's own option letters run: QR o (quarter
//   turns 0 to 3), r (module dots), g (error level 0 to 3: L, M, Q, H), m, s; PDF417 s (error level,
//   0 for none given), c, x (module dots), y (row dots), r, l (columns, 0 for none given), t, o; DX
//   o, m (module dots), and its two numbers after DX as the symbol's rows and columns (0 for none
//   given). Each value left open is a problem.
// - T x,y,rotation,font,x-multiplier,y-multiplier,N|R,"data": not drawn dot for dot: its box is
//   filled from the font's cell (fonts 1 to 5: the manual's characters per inch across and points
//   down at the printer's resolution; font "a" 24 × 24) times the multipliers, turned about (x,y).

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

// The label a PPLE printer of dpi dots per inch prints from stream.
Printout ReadPple(std::string_view stream, int dpi);

}  // namespace printout
