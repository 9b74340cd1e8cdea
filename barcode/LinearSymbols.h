#pragma once
// The 18 linear symbologies drawn from their content: encode, choose the human-readable text, draw.

#include "barcode/LinearSymbol.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

enum class LinearSymbology {
    Codabar, Code11, Code39, Code39Extended, Code93, Code93Extended, Code128, Code128A, Code128B, Code128C,
    Ean8, Ean13, Interleaved2of5, Standard2of5, MsiPlessey, UpcA, UpcE, Postnet,
};

// What the symbologies take besides the content; each one ignores what its drawer does not use.
struct LinearSymbolOptions {
    int32_t moduleWidth = 1;
    int32_t barHeight = 0;
    int32_t textAlign = 0;  // 0 left, 1 centre, 2 right, 3 spread
    bool checkDigit = false;  // check characters where optional; EAN/UPC: computed, not in the content
    bool includeAsterisks = false;  // Code 39 text between "*"
    bool showText = true;
    bool textAbove = false;
    float wideRatio = 2.0f;
    const LOGFONTW* font = nullptr;  // null: Arial, weight 400
};

// True when drawn. Content the encoder refuses gives false with its message as the last barcode
// error ("Parser Error" for any other failure or an empty pattern); the symbol (path and size) is
// then left as it was.
bool DrawLinearSymbol(LinearSymbology symbology, LinearSymbol& symbol, const QString& text,
                      const LinearSymbolOptions& options);
bool DrawLinearSymbol(LinearSymbology symbology, QPainterPath& path, Size& size, const QString& text,
                      const LinearSymbolOptions& options);

// The symbol values of a Code 128 symbology's encoder for the text (Code128Encoder::CodeValues);
// false for another symbology or content the encoder refuses.
bool Code128CodeValues(LinearSymbology symbology, const QString& text, std::vector<uint8_t>& values);

// Modules of the digit boxes the drawing puts left and right of the bars: EAN-13, UPC-A and UPC-E
// with the text shown; none otherwise.
struct DigitModules {
    int32_t before = 0;
    int32_t after = 0;
};
DigitModules DigitModulesBesideBars(LinearSymbology symbology, bool showText);

// Whether the symbology draws wide and narrow elements (the wide ones LinearSymbolOptions::wideRatio
// times the module).
bool HasWideElements(LinearSymbology symbology);

// Why the symbology's encoder refuses the text, with checkDigit as DrawLinearSymbol hands it on:
// the message DrawLinearSymbol would keep as the last barcode error; empty when it encodes.
QString LinearContentRefusal(LinearSymbology symbology, const QString& text, bool checkDigit);
// Whether the symbology's encoder takes the text.
bool LinearContentEncodes(LinearSymbology symbology, const QString& text, bool checkDigit);

}  // namespace morvak
