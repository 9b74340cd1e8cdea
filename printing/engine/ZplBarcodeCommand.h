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
    std::string_view data;  // UTF-8
};

// Appends "^FO…^BY…" with the symbology's command and its field data, and gives true; false with
// nothing appended when the printer cannot draw the field as the label shows it: a name without a
// command, Code 128 data our encoder refuses, and Code 11 without check digits (the printer always
// adds them). Code 128 is written with the start code and code sets our encoder chose
// (ZplCode128Data), so that the printer draws the label's symbol. "Plessey" is the MSI symbol and
// takes ^BM.
bool AppendZplBarcode(const ZplBarcodeField& field, std::string& out);

}  // namespace morvak
