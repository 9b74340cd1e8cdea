#pragma once
// Linear symbols: bar patterns become rectangles and the human-readable text becomes glyph
// outlines (LinearSymbol.h), or both in one path (odd-even fill), so one fill paints the symbol at
// any scale. The symbol stands at the origin, y down, without quiet zones. Every drawer first
// clears the symbol (or path), then reports the symbol's width and height (bars and text) in the
// unit of the module width. A font face that is not installed leaves the text out; the bars are
// still drawn.

#include "barcode/BarPattern.h"
#include "barcode/LinearSymbol.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>

namespace morvak {

// Horizontal placement of the text of the two linear drawers.
enum TextAlign : int32_t { kTextLeft = 0, kTextCentre = 1, kTextRight = 2, kTextSpread = 3 };

// Options of the module and wide/narrow drawers. A null font stands for Arial, weight 400; a font
// whose lfHeight is 7 to 20 makes the text line moduleWidth × lfHeight high, else moduleWidth × 9.
// Bars are never shorter than the text line.
struct LinearTextOptions {
    int32_t moduleWidth = 1;
    int32_t barHeight = 0;
    int32_t textAlign = kTextLeft;  // any value but 0 to 3 shows no text (its line still counts)
    bool showText = true;
    bool textAbove = false;
    const LOGFONTW* font = nullptr;
};

// Module-form pattern: one module per character, '1' dark.
bool DrawModuleBars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                    const LinearTextOptions& options);
bool DrawModuleBars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                    const LinearTextOptions& options);
// The wide element of the wide/narrow drawer: moduleWidth × wideRatio rounded half away from zero,
// kept within int32; a ratio that is not a number gives the narrow width.
int32_t WideElementWidth(int32_t moduleWidth, float wideRatio);

// Element-form pattern: bar, space, bar, ... from index 0; '1' wide (WideElementWidth), '0' narrow.
bool DrawWideNarrowBars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                        const LinearTextOptions& options, float wideRatio);
bool DrawWideNarrowBars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                        const LinearTextOptions& options, float wideRatio);

// EAN and UPC: long guard bars, the digits (the whole digit string) centred in 7-module boxes under
// the short bars, a text line of moduleWidth × 9 (the font's height is not used).
struct EanOptions {
    int32_t moduleWidth = 1;
    int32_t barHeight = 0;
    bool showText = true;
    const LOGFONTW* font = nullptr;
};
// Modules of the digit boxes left and right of the bars with the text shown; EAN-8 has none.
constexpr int32_t kEan13LeadingModules = 7;
constexpr int32_t kUpcLeadingModules = 7;   // UPC-A and UPC-E
constexpr int32_t kUpcTrailingModules = 7;  // UPC-A and UPC-E
bool DrawEan8Bars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);
bool DrawEan13Bars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                   const EanOptions& options);
bool DrawUpcABars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);
bool DrawUpcEBars(LinearSymbol& symbol, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);
bool DrawEan8Bars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);
bool DrawEan13Bars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                   const EanOptions& options);
bool DrawUpcABars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);
bool DrawUpcEBars(QPainterPath& path, Size& size, const QString& text, const BarcodeLib::BarPattern& pattern,
                  const EanOptions& options);

// Postnet: bar i at x = 2 × moduleWidth × i, moduleWidth wide; '1' full (9 modules high), '0' the
// bottom 4 modules. No text.
bool DrawPostnetBars(LinearSymbol& symbol, const BarcodeLib::BarPattern& pattern, int32_t moduleWidth);
bool DrawPostnetBars(QPainterPath& path, Size& size, const BarcodeLib::BarPattern& pattern, int32_t moduleWidth);

}  // namespace morvak
