// Geometry of the drawn symbols: sizes, text lines and placement, bar widths and heights, EAN/UPC
// layouts, Postnet, unknown faces and the 2-D module grids.

#include "barcode/BarcodeRegistry.h"
#include "barcode/Code39Encoder.h"
#include "barcode/LastBarcodeError.h"
#include "barcode/LinearDrawing.h"
#include "platform/LogFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace symbol_drawing_test {

using namespace morvak;
using BarcodeLib::BarPattern;

namespace {

// The rectangles of a path made only of rectangles, in path order.
std::vector<QRectF> Rects(const QPainterPath& path)
{
    std::vector<QRectF> rects;
    // Each subpath becomes one rectangle through its bounding box, so a glyph outline would also
    // show up as a box; OnlyRectangles tells the two apart.
    for (const QPolygonF& polygon : path.toSubpathPolygons()) rects.push_back(polygon.boundingRect());
    return rects;
}

bool OnlyRectangles(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).type == QPainterPath::CurveToElement) return false;
    // A rectangle from QPainterPath::addRect is five elements, one move and four lines, so any
    // curve or a count not divisible by 5 means glyph ink is present.
    return path.elementCount() % 5 == 0;
}

LOGFONTW Font(const QString& face, int height)
{
    LOGFONTW lf;
    SetFaceName(lf, face);
    lf.lfHeight = height;
    lf.lfWeight = 400;
    return lf;
}

BarPattern Repeated(char bit, int count)
{
    // A run of count equal modules, e.g. Repeated('0', 60) is 60 light modules that draw no bars.
    return BarPattern(std::string(static_cast<size_t>(count), bit));
}

LinearTextOptions TextOptions(int moduleWidth, int barHeight, int textAlign, bool showText, bool textAbove,
                              const LOGFONTW* font = nullptr)
{
    // Field order: module width, bar height, alignment, text shown, text above, then a font, where
    // null draws text with the drawer's default face.
    return {moduleWidth, barHeight, textAlign, showText, textAbove, font};
}

// Draws a 1-D sample with the defaults of the designer: module 2, bars 40, centred text below.
bool Draw1D(QPainterPath& path, Size& size, const QString& type, const QString& text, bool checkDigit,
            bool showText = true, const LOGFONTW* font = nullptr)
{
    return DrawBarcode1D(path, size, type, text, 2, 40, 1, checkDigit, false, showText, false, 2.0f, font);
}

}  // namespace

TEST(SymbolDrawing, ModuleBarsGrowToTheTextLine)
{
    const BarPattern pattern(std::string(28, '1') + std::string(29, '0'));  // 57 modules
    QPainterPath path;
    Size size;
    // 57 modules at width 2 make 114 pixels, and the 28 dark modules come out as 28 separate
    // one-module rectangles.
    DrawModuleBars(path, size, "x", pattern, TextOptions(2, 40, 1, false, false));
    EXPECT_EQ(size, (Size{114, 40}));
    // A bar height of 10 grows to 18, one default text line of 9 modules at width 2, even with
    // text off.
    DrawModuleBars(path, size, "x", pattern, TextOptions(2, 10, 1, false, false));
    EXPECT_EQ(size, (Size{114, 18}));
    EXPECT_EQ(Rects(path).front(), QRectF(0, 0, 2, 18));
    EXPECT_EQ(Rects(path).size(), 28u);

    struct Case {
        int lfHeight;  // 0: no font
        int textSize;
    };
    // lfHeight counts text-line modules: 7 to 20 are taken as given (7 gives 21 pixels at module
    // 3), while 6, 21 and 0 fall back to 9 modules, 27 pixels.
    for (const Case& c : {Case{12, 36}, Case{6, 27}, Case{21, 27}, Case{7, 21}, Case{20, 60}, Case{0, 27}}) {
        SCOPED_TRACE(c.lfHeight);
        const LOGFONTW font = Font("Arial", c.lfHeight);
        // Bar height 0 makes the bars one text line tall, so the height is twice the line; the
        // width is 57 × 3 = 171.
        DrawModuleBars(path, size, "12", pattern, TextOptions(3, 0, 1, true, false, c.lfHeight ? &font : nullptr));
        EXPECT_EQ(size, (Size{171, 2 * c.textSize}));  // bars one text line high, then the text line
    }
}

TEST(SymbolDrawing, TextAboveOrBelowTheBars)
{
    const LOGFONTW unknown = Font("No Such Face 9x", 10);  // bars alone
    for (bool above : {false, true}) {
        SCOPED_TRACE(above ? "above" : "below");
        QPainterPath bars, text;
        Size size;
        // 20 dark modules at width 2 make 40 pixels, and the unknown face still reserves a
        // 20-pixel line (10 modules × 2) on the chosen side of the 50-pixel bars.
        DrawModuleBars(bars, size, "ABC", Repeated('1', 20), TextOptions(2, 50, 0, true, above, &unknown));
        EXPECT_EQ(size, (Size{40, 50 + 20}));
        EXPECT_EQ(bars.boundingRect(), QRectF(0, above ? 20 : 0, 40, 50));

        // With light modules only, the path is just glyph ink, which has to stay within the text
        // band on the chosen side.
        DrawModuleBars(text, size, "Ag", Repeated('0', 20), TextOptions(2, 50, 0, true, above, nullptr));
        const QRectF ink = text.boundingRect();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top(), above ? 0 : 50);
        EXPECT_LE(ink.bottom(), above ? 20 : 70);
    }
}

TEST(SymbolDrawing, TextAlignmentPlacesTheInk)
{
    const BarPattern light = Repeated('0', 60);  // no bars: the path is the text
    // 60 modules × 2 pixels.
    const double width = 120;
    QPainterPath path;
    Size size;
    for (const QString& text : {QStringLiteral("J1"), QStringLiteral("Wavy")}) {
        SCOPED_TRACE(text.toStdString());
        DrawModuleBars(path, size, text, light, TextOptions(2, 40, kTextLeft, true, false));
        // The checks measure ink bounds, not advance boxes, so alignment has to work from glyph
        // bounds: ink left at 0, right at 120, centre at 60.
        EXPECT_NEAR(path.boundingRect().left(), 0, 1e-3);
        DrawModuleBars(path, size, text, light, TextOptions(2, 40, kTextRight, true, false));
        EXPECT_NEAR(path.boundingRect().right(), width, 1e-3);
        DrawModuleBars(path, size, text, light, TextOptions(2, 40, kTextCentre, true, false));
        EXPECT_NEAR(path.boundingRect().center().x(), width / 2, 1e-3);
        DrawModuleBars(path, size, text, light, TextOptions(2, 40, kTextSpread, true, false));
        EXPECT_NEAR(path.boundingRect().left(), 0, 1.0);  // whole-unit placement of each character
        EXPECT_NEAR(path.boundingRect().right(), width, 1.0);
        EXPECT_GT(path.boundingRect().width(), width - 2);
    }
    DrawModuleBars(path, size, "W", light, TextOptions(2, 40, kTextSpread, true, false));
    EXPECT_NEAR(path.boundingRect().center().x(), width / 2, 1e-3);  // one character: centred

    DrawModuleBars(path, size, "W", light, TextOptions(2, 40, 4, true, false));
    EXPECT_TRUE(path.isEmpty());  // no such alignment: no text, the line still counts
    // No ink, but the height is still 40 bars plus an 18-pixel text line (9 modules × 2).
    EXPECT_EQ(size, (Size{120, 58}));
}

TEST(SymbolDrawing, WideAndNarrowElements)
{
    QPainterPath path;
    Size size;
    // Pattern characters alternate bar and space starting with a bar, 1 wide and 0 narrow; at
    // module 3 and ratio 2.5 a wide element is 7.5 rounded to 8, giving bar 0–8, space to 11, bar
    // 11–19, space to 22.
    DrawWideNarrowBars(path, size, "", BarPattern("1010"), TextOptions(3, 40, 1, false, false), 2.5f);
    // wide bar, narrow space, wide bar, narrow space: the final space counts in the width
    EXPECT_EQ(Rects(path), (std::vector<QRectF>{QRectF(0, 0, 8, 40), QRectF(11, 0, 8, 40)}));
    EXPECT_EQ(size, (Size{22, 40}));
    // Narrow bar 0–3, wide space to 9 (3 × 2), wide bar 9–15, narrow space to 18.
    DrawWideNarrowBars(path, size, "", BarPattern("0110"), TextOptions(3, 40, 1, false, false), 2.0f);
    EXPECT_EQ(Rects(path), (std::vector<QRectF>{QRectF(0, 0, 3, 40), QRectF(9, 0, 6, 40)}));
    EXPECT_EQ(size, (Size{18, 40}));

    // Ratios from damaged files: not a number draws narrow, a huge one stays within int32.
    DrawWideNarrowBars(path, size, "", BarPattern("1"), TextOptions(3, 40, 1, false, false), std::nanf(""));
    EXPECT_EQ(size.cx, 3);
    DrawWideNarrowBars(path, size, "", BarPattern("1"), TextOptions(3, 40, 1, false, false), 1e30f);
    // A ratio of 1e30 clamps the width to the int32 maximum.
    EXPECT_EQ(size.cx, 2147483647);
}

TEST(SymbolDrawing, Code39TextWithCheckCharacterAndAsterisks)
{
    QString encoded = "ABC";
    BarPattern pattern;
    BarcodeLib::Code39Encoder().Encode(encoded, pattern, true);
    QPainterPath expected, drawn;
    Size expectedSize, drawnSize;
    // The expected drawing pairs the check-digit pattern with the text shown between asterisks,
    // including the check character.
    DrawWideNarrowBars(expected, expectedSize, "*ABCX*", pattern, TextOptions(2, 40, 1, true, false), 3.0f);
    // Drawing by type name with both flags after the alignment set must give the same path and
    // size as the direct drawing above.
    ASSERT_TRUE(DrawBarcode1D(drawn, drawnSize, "Code 39", "ABC", 2, 40, 1, true, true, true, false, 3.0f, nullptr));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawnSize, expectedSize);
}

TEST(SymbolDrawing, EanAndUpcWidthsAndBars)
{
    struct Case {
        const char* type;
        int withText;     // modules
        int withoutText;  // modules
        int firstBar;     // modules left of the bars with text
    };
    // With text, EAN 13 adds 7 modules on the left for its leading digit, UPC A and UPC E add 7 on
    // each side (95 + 14, 51 + 14), and EAN 8 adds none; firstBar is that left margin.
    const Case cases[] = {{"EAN 13", 102, 95, 7}, {"UPC A", 109, 95, 7}, {"UPC E", 65, 51, 7}, {"EAN 8", 67, 67, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QPainterPath path;
        Size size;
        ASSERT_TRUE(Draw1D(path, size, c.type, SampleBarcodeText(true, c.type), true));
        EXPECT_EQ(size, (Size{2 * c.withText, 40 + 9}));  // text line 9 modules, half of it below the bars
        ASSERT_TRUE(Draw1D(path, size, c.type, SampleBarcodeText(true, c.type), true, false));
        EXPECT_EQ(size, (Size{2 * c.withoutText, 40}));
        const std::vector<QRectF> bars = Rects(path);
        EXPECT_EQ(bars.front(), QRectF(0, 0, 2, 40));  // start guard, full height
        // Even with text off, some bars are 31 high, 9 shorter than the 40-pixel guard bars.
        EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const QRectF& r) { return r.height() == 31; }));

        const LOGFONTW unknown = Font("No Such Face 9x", 12);
        // With an unknown face only bar rectangles remain, yet the left margin and the full width
        // with text are kept.
        ASSERT_TRUE(Draw1D(path, size, c.type, SampleBarcodeText(true, c.type), true, true, &unknown));
        EXPECT_TRUE(OnlyRectangles(path));
        EXPECT_EQ(path.boundingRect().left(), 2 * c.firstBar);
        EXPECT_EQ(size.cx, 2 * c.withText);
    }

    // EAN-13's leading digit stands left of the start guard, inside the first 7 modules.
    QPainterPath path;
    Size size;
    ASSERT_TRUE(Draw1D(path, size, "EAN 13", "123456789012", true));
    EXPECT_GE(path.boundingRect().left(), 0);
    EXPECT_LT(path.boundingRect().left(), 14);
    // With the default face the leading digit is glyph ink, so the path holds curves.
    EXPECT_FALSE(OnlyRectangles(path));
}

TEST(SymbolDrawing, PostnetBars)
{
    QPainterPath path;
    Size size;
    // Requested bar height 99 is not used: full bars are 9 high and half bars 4. 32 bars one pixel
    // wide with one-pixel gaps give 31 × 2 + 1 = 63.
    ASSERT_TRUE(DrawBarcode1D(path, size, "Postnet", "12345", 1, 99, 1, false, false, true, false, 2.0f, nullptr));
    EXPECT_EQ(size, (Size{63, 9}));  // 32 bars
    const std::vector<QRectF> bars = Rects(path);
    ASSERT_EQ(bars.size(), 32u);
    EXPECT_EQ(bars[0], QRectF(0, 0, 1, 9));  // frame bar
    EXPECT_EQ(bars[1], QRectF(2, 5, 1, 4));  // first half bar of "1" (00011)
    EXPECT_EQ(bars[31], QRectF(62, 0, 1, 9));
}

TEST(SymbolDrawing, UnknownFaceDropsTheTextButKeepsTheBars)
{
    const LOGFONTW unknown = Font("No Such Face 9x", 10);
    QPainterPath withUnknown, withoutText, withArial;
    Size size, plainSize;
    ASSERT_TRUE(Draw1D(withUnknown, size, "Code 128", "ABC123", true, true, &unknown));
    ASSERT_TRUE(Draw1D(withoutText, plainSize, "Code 128", "ABC123", true, false, &unknown));
    ASSERT_TRUE(Draw1D(withArial, plainSize, "Code 128", "ABC123", true, true, nullptr));
    // The unknown face gives exactly the path drawn with text off, while the default face adds
    // glyph elements.
    EXPECT_EQ(withUnknown, withoutText);
    EXPECT_GT(withArial.elementCount(), withUnknown.elementCount());
    // The unknown face's line of lfHeight 10 at module 2 is 20 pixels.
    EXPECT_EQ(size.cy, 40 + 20);  // the text line still counts
}

TEST(SymbolDrawing, TwoDSizesAndModuleOrder)
{
    QPainterPath path;
    Size size;
    // Ten digits fit version 1, 21 modules, so 3-pixel modules give 63.
    ASSERT_TRUE(DrawBarcode2D(path, size, "QR Code", "0123456789", 3, 3, 1, 0, 0, -1));
    EXPECT_EQ(size, (Size{63, 63}));
    EXPECT_EQ(Rects(path).front().left(), 0);  // column by column
    // Module sizes 0 and -4 fall back to 1 pixel, giving 21 × 21.
    ASSERT_TRUE(DrawBarcode2D(path, size, "QR Code", "0123456789", 0, -4, 1, 0, 0, -1));
    EXPECT_EQ(size, (Size{21, 21}));

    // Data Matrix: module width and height pass through, the QR arguments do not matter.
    ASSERT_TRUE(DrawBarcode2D(path, size, "Data Matrix", "123456", 3, 5, 99, 99, 99, 99));
    EXPECT_EQ(size, (Size{30, 50}));  // 10 × 10 modules
    EXPECT_EQ(Rects(path).front(), QRectF(0, 45, 3, 5));  // bottom row first

    // An empty PDF417 text is one data column and nine rows.
    ASSERT_TRUE(DrawBarcode2D(path, size, "PDF 417", "", 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(size, (Size{86, 9}));
}

TEST(SymbolDrawing, TwoDFailuresLeavePathAndSize)
{
    QPainterPath path;
    path.addRect(1, 2, 3, 4);
    const QPainterPath before = path;
    Size size{7, 8};
    EXPECT_FALSE(DrawBarcode2D(path, size, "QR Code", "", 2, 2, 1, 0, 1, -1));
    // Every QR failure passes module sizes 2 and 2, and none may touch the path or size checked at
    // the end.
    EXPECT_FALSE(DrawBarcode2D(path, size, "QR Code", QString(3000, 'x'), 2, 2, 3, 0, 1, -1));  // too big at H
    EXPECT_FALSE(DrawBarcode2D(path, size, "QR Code", QString(40, '1'), 2, 2, 1, 1, 0, -1));  // version 1 too small
    // Level outside 0 to 3, version outside 0 to 40 or mask 8 each make the call fail.
    for (const auto& [level, version, mask] : {std::tuple{4, 0, -1}, {-1, 0, -1}, {1, 41, -1}, {1, -1, -1}, {1, 0, 8}}) {
        SCOPED_TRACE(std::to_string(level) + " " + std::to_string(version) + " " + std::to_string(mask));
        EXPECT_FALSE(DrawBarcode2D(path, size, "QR Code", "123", 2, 2, level, version, 1, mask));
    }
    EXPECT_FALSE(DrawBarcode2D(path, size, "Data Matrix", "", 2, 2, 0, 0, 0, 0));
    // Both empty text and text too long for the largest Data Matrix fail.
    EXPECT_FALSE(DrawBarcode2D(path, size, "Data Matrix", QString(1559, 'x'), 2, 2, 0, 0, 0, 0));

    // Clears the stored error so the message checked next comes only from this PDF417 call.
    SetLastBarcodeError({});
    EXPECT_FALSE(DrawBarcode2D(path, size, "PDF 417", QString(5421, 'x'), 2, 2, 0, 0, 0, 0));
    EXPECT_EQ(LastBarcodeError(), "[PDF417] Text too big.");
    // After all the failed calls the path and the size are still their starting values.
    EXPECT_EQ(path, before);
    EXPECT_EQ(size, (Size{7, 8}));
}

}  // namespace symbol_drawing_test
