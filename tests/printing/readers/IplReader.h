#pragma once
// What an IPL printer prints from a stream, read from the IPL Programmer's Reference Manual (the
// 2004 edition): control records framed by STX and ETX (chapter 2), Advanced mode (ESC C), Program
// mode (ESC P ... R) with its format commands E, F and D (chapter 7: "Format, Create or Edit",
// "Field, Delete", "Program Mode, Exit"), the configuration commands SI L and SI W, ESC E (access a
// format), CAN, the quantity RS n and the print command ETB ("Quantity Count, Set"), and the
// direct graphics of appendix E ("Using Direct Graphics Mode", pages 241 to 246), read bit-exact:
//
// - ESC g0 enters direct graphics with 8-bit data (ESC g1, nibbled data, is not read); 0x28 ends
//   the bitmap and returns to IPL commands.
// - Numbers are one low byte 0x80 | n (0 to 127), or a high byte 0x40 | h followed by a low byte
//   for h × 128 + n (up to 8191). A high byte followed by anything but a low byte is ignored by the
//   printer; the reader reports it.
// - 0x21 x y moves the origin of the next column to (x, y); 0x22 ends a column and moves one column
//   right; 0x24 n repeats the last column n times; 0x25 and 0x26 give the column as alternating
//   runs starting black or white; 0x27 gives raw bytes of 7 cells each, the first cell in the
//   least significant bit. Cells not given in a column are white.
// - A column loads from its origin upwards: the manual's example starts at X0,Y450 and loads up to
//   Y425, so cell k of a column lies on label row y - k, rows counted down from the label's upper
//   left corner, the format origin.
//
// The label is SI W dots wide and SI L dots long (SI L is "Maximum Label Length, Set"; SI W is read
// as the label width). Dots off the label, a label size or quantity left to the printer, records
// outside STX and ETX, and commands this reader does not know are problems. The set-up commands
// SI F, S, d, T, c, t and g only configure the printer and change no dot here.

#include <string_view>

#include "tests/printing/readers/Printout.h"

namespace printout {

Printout ReadIpl(std::string_view stream);

}  // namespace printout
