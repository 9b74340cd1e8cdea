#pragma once
// The ZPL command of a 1-D barcode, by symbology name.

#include <cstdint>
#include <string>
#include <string_view>

namespace morvak {

struct ZplBarcodeField {
    std::string_view symbology;  // the barcode registry's name, compared exactly
    int32_t x = 0;               // field origin, dots
    int32_t y = 0;
    char orientation = 'N';   // N, R, I or B
    int32_t moduleWidth = 1;  // narrow bar, dots
    int32_t barHeight = 0;    // dots
    bool showText = false;
    bool textAbove = false;
    bool checkDigit = false;
    int32_t wideWidth = 0;  // the wide element of the label's symbol in dots, for two-width symbologies
    std::string_view data;  // UTF-8
};

// Appends "^FO…^BY…" with the symbology's command and its field data, and gives true; false with
// nothing appended when the printer cannot draw the field as the label shows it: a name without a
// command, Code 128 data our encoder refuses, Code 11 without check digits (the printer always
// adds them), and a wide element no ^BY ratio (2.0 to 3.0 in tenths, the wide bar the module
// times the ratio rounded to the nearest dot) gives. Two-width symbologies carry the ratio of the
// label's wide element, Code 11 and MSI their 2:1. Code 128 is written with the start code and
// code sets our encoder chose (ZplCode128Data), so that the printer draws the label's symbol; EAN
// and UPC data without its check digit, as the printer takes exactly 12, 7 or 11 digits and
// computes it; Codabar with the label's start A and stop B. "Plessey" is the MSI symbol and takes
// ^BM.
bool AppendZplBarcode(const ZplBarcodeField& field, std::string& out);

// The height of the interpretation line a ZPL printer prints beside EAN and UPC bars: font A (9
// dots) below the module width its guide gives for OCR-B (3 dots at 8 dots/mm, 5 at 12), else
// OCR-B (28 and 42 dots). 0 for other symbologies, whose line the printer draws in its own font.
int32_t ZplInterpretationLineHeight(std::string_view symbology, int32_t moduleWidth, int32_t dpi);

}  // namespace morvak
