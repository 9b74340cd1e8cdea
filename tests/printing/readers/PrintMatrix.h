#pragma once
// The print-equals-preview matrix: labels of one element each, made in code, encoded by the print
// context in one printer language, read back by that language's reader, and compared with the
// label's preview (RenderLabelBitmap), turned as the printer turns the paper when the label itself
// is turned.
//
// Axes: every element kind (texts, multi-line texts within and past their box, reversed texts
// within and past their box, word art, picture, table, grid, lines, a thick line, boxes, ellipse,
// diamond, triangle, icon, 1-D codes, QR Code, Data Matrix, PDF417 at modules 2 and 3) × element
// turns 0, 90, 180 and 270; each kind's four turns take four pairings of 203 / 300 dpi, on the
// label / partly off it (a third of the element past the left or top edge of the upright label,
// past the right or bottom edge of the turned one) and the label turned 0 / 90, so that every kind
// meets every value of every axis.
//
// A case passes when the reader reports no problem, the label has the preview's size, and the ink
// box of the print is within 3 dots of the preview's on every side. A symbol the printer draws
// itself must also carry the element's data, module (and wide element) widths, QR level and 2-D
// columns and rows; a symbol with an interpretation line is compared by its bars: the side of the
// bars away from the line and their extent across.
//
// Another language plugs in with one call: RunPrintMatrix("<the paper's language name>", reader),
// its reader taking the stream and the printer's dpi.

#include <functional>
#include <string>
#include <vector>

#include "tests/printing/readers/Printout.h"

namespace printout {

using StreamReader = std::function<Printout(const std::string& stream, int dpi)>;

struct MatrixReport {
    int run = 0;
    int passed = 0;
    std::vector<std::string> failures;  // each with its case, the stream lines and both ink boxes

    // "<language>: <run> cases, <passed> passed" and every failure.
    std::string Text(const std::string& language) const;
};

// The whole matrix in language; only the cases whose name contains filter when it is not empty.
MatrixReport RunPrintMatrix(const std::string& language, const StreamReader& read, const std::string& filter = {});

}  // namespace printout
