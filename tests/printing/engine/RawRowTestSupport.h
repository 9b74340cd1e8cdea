#pragma once
// For the PPLE and TSPL encoder tests: the elements they share, placed in dots at 254 dpi.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/TextRasterizers.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/RawRowDecoder.h"

namespace rawrowtest {

// At (10, 20): module 2, the wide ratio, 80 dots high, its text shown and centred.
inline morvak::KBarcode Barcode(const char* type, const char* data, float ratio = 2.0f)
{
    morvak::KBarcode code = enginetest::BarcodeAt(type, QString::fromUtf8(data), 10, 20, 800);
    code.wideRatio = ratio;
    code.moduleWidth = 2;
    code.barHeight = 80;
    code.textAlign = 1;
    return code;
}

// At (10, 10) in an 80 × 60 box, module 4 × 6.
inline morvak::KBarcode2D Code2D(const char* type, const char* data)
{
    morvak::KBarcode2D code = enginetest::Code2DAt(type, QString::fromUtf8(data), 10, 10, 80, 60);
    code.moduleWidth = 4;
    code.moduleHeight = 6;
    return code;
}

// A single-line, auto-sized text at (10, 20) whose font is height dots high.
inline morvak::KLabel Text(const char* content, int32_t height)
{
    morvak::KLabel text(enginetest::kDotsDpi, enginetest::TextAt(100, 200, ""));
    text.font.lfHeight = height;
    text.content = QString::fromUtf8(content);
    text.singleLine = true;
    text.autoSize = true;
    return text;
}

// Text in Arial 24 dots high in a 200 × 40 box at (10, 20).
inline morvak::KLabel ArialText(const char* content)
{
    LOGFONTW font;
    SetFaceName(font, QStringLiteral("Arial"));
    font.lfHeight = 24;
    morvak::KLabel text = Text(content, 24);
    text.font = font;
    text.W = 200, text.H = 40;
    return text;
}

// The text's raster in its box: reversed, or with the blank columns at the right cut off.
inline QImage TextRaster(const morvak::KLabel& text, bool reversed = false)
{
    const QImage raster = morvak::RasterizeText(text.content, text.font, text.W, text.H, text.BlockStyle(), reversed);
    return reversed ? raster : morvak::TrimBitmapRight(raster, false);
}

// The only graphic of a body, which it must fill.
inline RowGraphic OnlyGraphic(const std::string& body, const std::vector<RowGraphic>& graphics)
{
    EXPECT_EQ(graphics.size(), 1u) << body.substr(0, 120);
    if (graphics.empty()) return {};
    EXPECT_EQ(graphics[0].begin, 0u);
    EXPECT_EQ(graphics[0].end, body.size());
    return graphics[0];
}

}  // namespace rawrowtest
