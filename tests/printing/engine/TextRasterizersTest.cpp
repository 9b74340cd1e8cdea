// Texts and word art as pictures for printers that take graphics: every text mode, reverse
// printing, agreement with the print-time elements, and the word-art shapes.

#include "printing/engine/TextRasterizers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <thread>

#include "model/print/KLabel.h"
#include "model/print/KWordArt.h"
#include "platform/GdiFont.h"
#include "platform/LogFont.h"
#include "platform/TextLayout.h"
#include "printing/engine/RasterPictures.h"
#include "tests/printing/engine/RasterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace text_rasterizers_test {

namespace {

using namespace morvak;
using rastertest::InkBounds;
using rastertest::IsInk;

// Every height in these checks is stated in this unit. A one-line auto-sized picture is exactly
// this high, and spaced line tops are whole multiples of it.
constexpr int32_t kLineHeight = 40;  // dots
// KLabel and KWordArt are built at this resolution, so each record field below is ten times its
// size in dots; for example, r.x = 200 lands at X = 20.
constexpr int32_t kDpi254 = 254;     // a record's 0.01 mm are tenths of a dot

// Only the face, the height in dots and weight 400 are set. lfHeight is later read back as the
// line height when a GdiFont is made from this font.
LOGFONTW FontOf(const QString& face, int32_t lineHeight = kLineHeight)
{
    LOGFONTW font;
    SetFaceName(font, face);
    font.lfHeight = lineHeight;
    font.lfWeight = 400;
    return font;
}

// The single font every Mode is rasterised with, so the expected sizes and pitches in Modes() all
// follow from kLineHeight.
const LOGFONTW kArial = FontOf(QStringLiteral("Arial"));

// The style reaches single-line through TextBlockStyle's default, because only Multi clears
// singleLine. The checks show alignments 0, 1 and 2 landing near, centred and far; Single(1) puts
// the ink centre at 150 of 300.
TextBlockStyle Single(int32_t hAlign = 0, int32_t vAlign = 0)
{
    TextBlockStyle style;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    return style;
}

// lineSpacing scales the line pitch: 200 puts tops 2 × kLineHeight apart and 150 is also
// exercised. With 0 the rasterizer uses its plain pitch, as the other multi-line cases expect.
TextBlockStyle Multi(int32_t hAlign = 0, int32_t vAlign = 0, int32_t lineSpacing = 0)
{
    TextBlockStyle style = Single(hAlign, vAlign);
    style.singleLine = false;
    style.lineSpacing = lineSpacing;
    return style;
}

// wholeBox feeds boxBackground. When the picture is reversed, that decides whether the black
// ground fills the element's whole box or only the text's extent.
TextBlockStyle With(TextBlockStyle style, bool autoSize, bool shrinkToFit = false, bool wholeBox = false)
{
    style.autoSize = autoSize;
    style.shrinkToFit = shrinkToFit;
    style.boxBackground = wholeBox;
    return style;
}

// What the printer inks: the picture packed as an encoder packs a text (inverted when reversed).
QImage Printed(const QImage& picture, bool reverse)
{
    // Passing !reverse flips the packed polarity for a reversed picture. Either way index 1 is
    // what ends up inked, so white text on a black box comes out as black dots around white
    // glyphs.
    const QImage mono = ToMonochrome(picture, !reverse);
    // The output starts white, and only the dots the packing marks as index 1 are turned black.
    QImage out = rastertest::White(mono.width(), mono.height());
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            if (mono.pixelIndex(x, y) == 1) out.setPixel(x, y, qRgb(0, 0, 0));
    return out;
}

// The layout is built from the same GdiFont-from-line-height and TextLayout the expectations rely
// on. An empty RectF box gives the text's natural size, which is what the auto-size cases compare
// against.
RectF Measured(const QString& text, const RectF& box, const StringFormat& format, const LOGFONTW& font = kArial)
{
    return TextLayout(text, GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight)), box, format).Bounds();
}

// Single-line expectations are measured without wrapping, with both alignments defaulting to Near
// unless a case passes its own.
StringFormat NoWrap(StringAlignment h = StringAlignment::Near, StringAlignment v = StringAlignment::Near)
{
    StringFormat format;
    format.alignment = h;
    format.lineAlignment = v;
    format.noWrap = true;
    return format;
}

// r and b are the last column and row. Ink in all four corners means the black ground reaches
// every edge of the picture.
bool CornersPrinted(const QImage& printed)
{
    const int r = printed.width() - 1, b = printed.height() - 1;
    return IsInk(printed.pixel(0, 0)) && IsInk(printed.pixel(r, 0)) && IsInk(printed.pixel(0, b)) &&
           IsInk(printed.pixel(r, b));
}

// One rasterizer case. box holds the W and H passed to RasterizeText, and auto-size cases pass {0,
// 0} or a box the picture does not keep.
struct Mode {
    const char* name;
    QString text;
    QSize box;
    TextBlockStyle style;
    bool reverse = false;
    // Each check runs under a SCOPED_TRACE of the case's name, so a failure names its mode.
    std::function<void(const QImage& picture)> check;  // given the rasterised picture
};

// At kArial this runs past the 200-dot boxes below: the unshrunk case expects ink beyond 220, and
// the shrink cases have something to squeeze.
const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog");
// An unpaired low surrogate between two letters. It is drawn in most modes, but with spaced lines
// the expected result is a null picture.
const QString kLoneLow = QStringLiteral("A") + QChar(0xDC00) + QStringLiteral("B");

// The list is rebuilt on every call, and the same cases are run alone, twice over, in another
// locale and from two threads.
std::vector<Mode> Modes()
{
    return {
        {"single-line auto-size: the measured size",
         QStringLiteral("Hello 123"),
         {0, 0},
         With(Single(2, 2), true),
         false,
         [](const QImage& p) {
             // The auto-size picture must equal the measured bounds truncated to whole dots, and a
             // single line is exactly kLineHeight high.
             const RectF m = Measured(QStringLiteral("Hello 123"), RectF{}, NoWrap());
             EXPECT_EQ(p.size(), QSize(static_cast<int>(m.width), static_cast<int>(m.height)));
             EXPECT_EQ(p.height(), kLineHeight);
             EXPECT_GT(InkBounds(p).left, 0);  // the padding
         }},
        {"multi-line auto-size: lines break only at line breaks",
         QStringLiteral("Hello\nWorld and more"),
         {10, 10},
         With(Multi(), true),
         false,
         [](const QImage& p) {
             // The measuring box is empty, so only the '\n' splits the text. The width is that of
             // "World and more", and the 10 × 10 box in the case is not used for wrapping.
             const RectF m = Measured(QStringLiteral("Hello\nWorld and more"), RectF{}, StringFormat{});
             EXPECT_EQ(p.size(), QSize(static_cast<int>(m.width), static_cast<int>(m.height)));
             EXPECT_EQ(p.height(), 2 * kLineHeight);
             // Two separate ink bands show that the second line was not broken again.
             EXPECT_EQ(qdktest::InkLineTops(p, 4).size(), 2u);
         }},
        {"single-line fixed, centred",
         QStringLiteral("Hi"),
         {300, 60},
         Single(1),
         false,
         [](const QImage& p) {
             // A fixed box keeps its size whatever the text measures.
             ASSERT_EQ(p.size(), QSize(300, 60));
             const Rect ink = InkBounds(p);
             // hAlign 1 centres the ink: its middle must lie within 3 dots of 150, half of the
             // 300-dot width.
             EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 3);
             // The ink ends inside the first kLineHeight rows, so the line stands at the top of
             // the 60-dot box.
             EXPECT_LT(ink.bottom, kLineHeight);
         }},
        {"single-line fixed stands at the top whatever its vertical alignment, as the preview",
         QStringLiteral("Hi"),
         {300, 100},
         Single(1, 1),
         false,
         [](const QImage& p) { EXPECT_LT(InkBounds(p).bottom, kLineHeight); }},
        {"single-line shrink to fit keeps the ink inside the box",
         kLong,
         {200, 50},
         With(Single(), false, true),
         false,
         [](const QImage& p) {
             // The ink stays left of the 200-dot edge, yet stays over 170 wide and over half a
             // line high.
             const Rect ink = InkBounds(p);
             EXPECT_LT(ink.right, 200);
             EXPECT_GT(ink.Width(), 170);
             EXPECT_GT(ink.Height(), kLineHeight / 2);
         }},
        // Text past the box is drawn in full, as the preview draws it.
        {"single-line without shrinking runs past the box",
         kLong,
         {200, 50},
         Single(),
         false,
         [](const QImage& p) { EXPECT_GT(InkBounds(p).right, 220); }},
        {"multi-line shrink stops at em 5 and runs past the box",
         kLong + kLong,
         {60, 20},
         With(Multi(), false, true),
         false,
         [](const QImage& p) {
             // Multi-line shrinking keeps the box's width but lets the picture grow taller than
             // the 20-dot box.
             ASSERT_EQ(p.width(), 60);
             ASSERT_GT(p.height(), 20);
             QImage reference = rastertest::White(60, p.height());
             QPainter painter(&reference);
             // The reference is drawn with the em-5 font in the same 60 × 20 box. Zero ink
             // difference shows that the rasterizer stopped at that size, laid out the same lines
             // and extended the picture to hold all of them.
             const GdiFont em5 = GdiFont::FromLineHeight(kArial, kLineHeight).WithEmSize(5);
             TextLayout(kLong + kLong, em5, RectF{0, 0, 60, 20}, StringFormat{}).Draw(painter, QColor(0, 0, 0));
             painter.end();
             EXPECT_EQ(rastertest::InkDifference(p, reference), 0);
             EXPECT_GT(InkBounds(p).bottom, 20);  // more lines than the box holds
         }},
        {"line spacing 200 puts line tops 0, 2 and 4 pitches down",
         QStringLiteral("H\nH\nH"),
         {200, 300},
         Multi(0, 0, 200),
         false,
         [](const QImage& p) {
             // At spacing 200 each pitch is 2 × 40 = 80 dots, so the three tops lie 0, 80 and 160
             // dots down, within a dot.
             const std::vector<int> tops = qdktest::InkLineTops(p, 4);
             ASSERT_EQ(tops.size(), 3u);
             EXPECT_NEAR(tops[1] - tops[0], 2 * kLineHeight, 1);
             EXPECT_NEAR(tops[2] - tops[0], 4 * kLineHeight, 1);
         }},
        {"a lone low surrogate with spaced lines gives nothing",
         kLoneLow,
         {200, 100},
         Multi(0, 0, 150),
         false,
         [](const QImage& p) { EXPECT_TRUE(p.isNull()); }},
        {"a lone low surrogate draws in multi-line",
         kLoneLow,
         {200, 100},
         Multi(),
         false,
         [](const QImage& p) { EXPECT_GT(rastertest::InkCount(p), 50); }},
        {"a lone low surrogate draws in single-line",
         kLoneLow,
         {200, 100},
         Single(),
         false,
         [](const QImage& p) { EXPECT_GT(rastertest::InkCount(p), 50); }},
        {"a lone low surrogate draws auto-sized",
         kLoneLow,
         {0, 0},
         With(Single(), true),
         false,
         [](const QImage& p) { EXPECT_GT(rastertest::InkCount(p), 50); }},
        {"reverse auto-size: a black box of the measured width, as high as the box",
         QStringLiteral("Hi"),
         {0, 70},
         With(Single(), true),
         true,
         [](const QImage& p) {
             // The width comes from measuring the text, but the height is the case's 70 even
             // though auto-size is on.
             const RectF m = Measured(QStringLiteral("Hi"), RectF{}, NoWrap());
             EXPECT_EQ(p.size(), QSize(static_cast<int>(m.width), 70));
             // After inversion the black ground reaches all four corners.
             EXPECT_TRUE(CornersPrinted(Printed(p, true)));
         }},
        {"reverse whole box: a black box of the element's size",
         QStringLiteral("Hi"),
         {300, 60},
         With(Single(1), false, false, true),
         true,
         [](const QImage& p) {
             // The whole 300 × 60 box is black at its corners, while the white glyphs keep the ink
             // count below the full area.
             const QImage printed = Printed(p, true);
             EXPECT_TRUE(CornersPrinted(printed));
             EXPECT_LT(rastertest::InkCount(printed), 300 * 60);  // the text is white
         }},
        {"reverse text only: a black box of the text's width where it is aligned, as high as the box",
         QStringLiteral("Hi"),
         {400, 60},
         Single(1),
         true,
         [](const QImage& p) {
             // The text is measured in the same 400 × 60 box, centred and unwrapped. The printed
             // black must span m.x to m.x + m.width within a dot and cover the full 60 rows.
             const RectF m = Measured(QStringLiteral("Hi"), RectF{0, 0, 400, 60}, NoWrap(StringAlignment::Center));
             const Rect printed = InkBounds(Printed(p, true));
             EXPECT_NEAR(printed.left, m.x, 1);
             EXPECT_NEAR(printed.right, m.x + m.width, 1);
             EXPECT_EQ(printed.top, 0);
             EXPECT_EQ(printed.bottom, 60);
         }},
        {"reverse text only, multi-line at the bottom",
         QStringLiteral("Hi\nthere"),
         {300, 200},
         Multi(2, 2),
         true,
         [](const QImage& p) {
             // Multi(2, 2) puts the block at the bottom right. Its black spans two lines, rows 200
             // − 80 = 120 to 200, reaches the right edge, and starts right of the middle because
             // "there" is narrower than half the box.
             const Rect printed = InkBounds(Printed(p, true));
             EXPECT_EQ(printed.bottom, 200);
             EXPECT_EQ(printed.top, 200 - 2 * kLineHeight);
             EXPECT_EQ(printed.right, 300);
             EXPECT_GT(printed.left, 150);
         }},
        {"reverse with multi-line shrink: the text's extent, as the preview",
         QStringLiteral("Hi\nthere"),
         {300, 200},
         With(Multi(), false, true),
         true,
         [](const QImage& p) {
             // Shrinking with reverse blackens only the text's extent from the top, leaving the
             // box's right and bottom parts white.
             const Rect printed = InkBounds(Printed(p, true));
             EXPECT_EQ(printed.top, 0);
             EXPECT_LT(printed.right, 300);
             EXPECT_LT(printed.bottom, 200);
         }},
        {"reverse text only with nothing to measure gives nothing",
         QString(),
         {300, 60},
         Single(),
         true,
         [](const QImage& p) { EXPECT_TRUE(p.isNull()); }},
        {"an empty text in a box is a blank picture",
         QString(),
         {300, 60},
         Multi(),
         false,
         [](const QImage& p) {
             // An empty text in a fixed non-reversed box still gives a full-size picture, with no
             // ink.
             ASSERT_EQ(p.size(), QSize(300, 60));
             EXPECT_EQ(rastertest::InkCount(p), 0);
         }},
    };
}

// Every mode goes through this one call, always with kArial; the box's width and height become the
// picture's W and H.
QImage Rasterized(const Mode& mode)
{
    return RasterizeText(mode.text, kArial, mode.box.width(), mode.box.height(), mode.style, mode.reverse);
}

// Pictures come back in the order of the modes, so pictures[i] belongs to modes[i].
std::vector<QImage> RasterizeAll(const std::vector<Mode>& modes)
{
    std::vector<QImage> pictures;
    for (const Mode& mode : modes) pictures.push_back(Rasterized(mode));
    return pictures;
}

TEST(TextRasterizers, EveryModeTheSameOnEveryRunAndInEveryLocale)
{
    const std::vector<Mode> modes = Modes();
    // The first run is checked case by case. Every later run is compared to it whole, and QImage
    // equality compares the pixels.
    const std::vector<QImage> first = RasterizeAll(modes);
    for (size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(modes[i].name);
        modes[i].check(first[i]);
    }
    // A second run in the same process must reproduce every picture exactly.
    EXPECT_EQ(RasterizeAll(modes), first);

    // The current locale's name is copied into a std::string, because the pointer setlocale
    // returns may be overwritten by the next setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QDK_SKIP_MISSING_TOOL() << "no de_DE.UTF-8 locale";
    // A locale whose decimal separator is a comma; the pictures must not change with it.
    const std::vector<QImage> german = RasterizeAll(modes);
    // The locale is restored before the comparison, so a failing EXPECT does not leave later tests
    // running in German.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(german, first);
}

TEST(TextRasterizers, TwoThreadsRasterizeAtOnce)
{
    const std::vector<Mode> modes = Modes();
    // The single-threaded pictures are the reference both threaded runs must match.
    const std::vector<QImage> alone = RasterizeAll(modes);
    std::vector<QImage> a, b;
    // Both threads only read the shared modes and each writes its own vector. join() finishes both
    // before a and b are read.
    std::thread first([&] { a = RasterizeAll(modes); });
    std::thread second([&] { b = RasterizeAll(modes); });
    first.join();
    second.join();
    EXPECT_EQ(a, alone);
    EXPECT_EQ(b, alone);
}

// The print-time text drawn in monochrome and the picture an encoder prints at the element's
// corner ink the same dots: one text engine.
TEST(TextRasterizers, PrintAsThePrintTimeTextDraws)
{
    // One print-time text element. w and h are in dots, and the record below stores ten times
    // them.
    struct Row {
        const char* name;
        const char* face;
        QString content;
        int32_t w, h;  // dots
        bool single, autoSize, shrink, invert, wholeBox;
        int32_t hAlign, vAlign, lineSpacing, weight;
    };
    // A CJK string, drawn in the CJK face with bold and wrapped rows.
    const QString chinese = QStringLiteral("批号 2024-05 合格证");
    const Row rows[] = {
        {"left", "Arial", QStringLiteral("Left 123"), 300, 40, true, false, false, false, false, 0, 0, 0, 400},
        {"centred", "Arial", QStringLiteral("Centre"), 300, 40, true, false, false, false, false, 1, 0, 0, 400},
        {"single-line keeping a vertical alignment", "Arial", QStringLiteral("Top"), 300, 90, true, false, false, false,
         false, 0, 1, 0, 400},
        {"right, bold 宋体", "宋体", chinese, 400, 40, true, false, false, false, false, 2, 0, 0, 700},
        {"squeezed", "Arial", kLong, 250, 40, true, false, true, false, false, 0, 0, 0, 400},
        {"auto-size", "Arial", QStringLiteral("Auto 42"), 10, 40, true, true, false, false, false, 0, 0, 0, 400},
        {"reverse whole box", "Arial", QStringLiteral("Inverse"), 300, 40, true, false, false, true, true, 1, 0, 0,
         400},
        {"reverse text", "Arial", QStringLiteral("Inverse"), 300, 40, true, false, false, true, false, 0, 0, 0, 400},
        {"wrapped, centred both ways", "Arial", kLong, 300, 200, false, false, false, false, false, 1, 1, 0, 400},
        {"wrapped 宋体 at the bottom", "宋体", chinese + chinese, 300, 200, false, false, false, false, false, 2, 2, 0,
         400},
        {"shrunk", "Arial", kLong + kLong, 200, 90, false, true, true, false, false, 0, 0, 0, 400},
        {"spaced lines", "Arial", QStringLiteral("one\ntwo\nthree"), 300, 300, false, false, false, false, false, 0, 0,
         150, 400},
        {"multi-line auto-size", "Arial", QStringLiteral("one\ntwo"), 10, 10, false, true, false, false, false, 0, 0, 0,
         400},
        {"multi-line reverse text", "Arial", QStringLiteral("one\ntwo"), 300, 200, false, false, false, true, false, 1,
         1, 0, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The element's corner is (200, 300) in record units. A 300-dot row width becomes 3000.
        TextRecord r;
        r.x = 200, r.y = 300;  // (20, 30) dots
        r.width = row.w * 10, r.height = row.h * 10;
        r.singleLine = row.single, r.autoSize = row.autoSize, r.shrinkToFit = row.shrink;
        r.invert = row.invert, r.boxBackground = row.wholeBox;
        r.hAlign = row.hAlign, r.vAlign = row.vAlign, r.lineSpacing = row.lineSpacing;
        SetFaceName(r.font, QString::fromUtf8(row.face));
        // 400 record units make 40-dot lines, the same as kLineHeight.
        r.font.lfHeight = kLineHeight * 10;
        r.font.lfWeight = row.weight;
        // KLabel converts the record to dots; X, Y, W, H, font and BlockStyle() below are read
        // from it.
        KLabel label(kDpi254, r);
        label.content = row.content;

        // The 640 × 400 canvas holds the largest row: 20 + 400 = 420 across and 30 + 300 = 330
        // down.
        const QImage drawn = rastertest::DrawnMonochrome(label, 640, 400);
        // The rasterizer is fed the label's converted values, so both paths start from the same
        // dot-sized inputs.
        const QImage picture =
            RasterizeText(label.content, label.font, label.W, label.H, label.BlockStyle(), label.invert);
        ASSERT_FALSE(picture.isNull());
        // The packed picture, inverted when reversed, is set at the element's corner on a canvas
        // the same size as the drawing.
        const QImage printed = rastertest::Placed(Printed(picture, label.invert), QPoint(label.X, label.Y), 640, 400);
        const int ink = rastertest::InkCount(drawn);
        EXPECT_GT(ink, 100);
        // Up to 1% of the drawn ink may differ; 5000 inked dots allow 50.
        EXPECT_LE(rastertest::InkDifference(printed, drawn), ink / 100) << "of " << ink;
    }
}

// Word art: one font of 60-dot lines, so the em is about 52 dots.
const LOGFONTW kWordArtFont = FontOf(QStringLiteral("Arial"), 60);

// The em of a font whose line height is its lfHeight. The circle test insets its radii by half of
// it on each side.
float EmOf(const LOGFONTW& font)
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight)).EmSize();
}

// Centroids of the 8-connected blobs of ink, left to right.
std::vector<QPointF> BlobCentroids(const QImage& image)
{
    // One flag per pixel, indexed row by row as y × width + x.
    std::vector<int> seen(static_cast<size_t>(image.width() * image.height()), 0);
    std::vector<QPointF> centroids;
    for (int y0 = 0; y0 < image.height(); ++y0)
        for (int x0 = 0; x0 < image.width(); ++x0) {
            // Ink already claimed by an earlier blob is skipped, so each blob is filled once, from
            // its first pixel in scan order.
            if (!IsInk(image.pixel(x0, y0)) || seen[static_cast<size_t>(y0 * image.width() + x0)]) continue;
            // A flood fill with an explicit stack, so a large blob does not deepen the call stack.
            std::vector<QPoint> stack{{x0, y0}};
            seen[static_cast<size_t>(y0 * image.width() + x0)] = 1;
            double sx = 0, sy = 0;
            int n = 0;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                // Adding 0.5 measures from pixel centres: a lone ink pixel at (3, 4) has its
                // centroid at (3.5, 4.5).
                sx += p.x() + 0.5, sy += p.y() + 0.5, ++n;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                        // A pixel is marked when it is pushed, not when it is popped, so it enters
                        // the stack at most once. The centre itself (dx = dy = 0) is already
                        // marked.
                        int& mark = seen[static_cast<size_t>(y * image.width() + x)];
                        if (mark || !IsInk(image.pixel(x, y))) continue;
                        mark = 1;
                        stack.push_back({x, y});
                    }
            }
            centroids.emplace_back(sx / n, sy / n);
        }
    // The sort is by x alone, so blobs with equal x keep no fixed order.
    std::sort(centroids.begin(), centroids.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return centroids;
}

// The turn of a blob's long axis from the vertical, in degrees clockwise (y down).
double LeanFromVertical(const QImage& image)
{
    // First pass: the mean position of all ink dots.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) sx += x, sy += y, ++n;
    const double mx = sx / n, my = sy / n;
    // Second pass: the central second moments about that mean.
    double xx = 0, yy = 0, xy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y)))
                xx += (x - mx) * (x - mx), yy += (y - my) * (y - my), xy += (x - mx) * (y - my);
    // The long axis at angle phi from +x satisfies tan 2phi = 2xy / (xx - yy); vertical is 90 degrees.
    const double phi = 0.5 * std::atan2(2 * xy, xx - yy) * 180 / 3.14159265358979;
    // phi lies in (−90, 90]. A vertical stroke gives phi = 90 and lean 0. A stroke whose top leans
    // right has negative xy; phi = −80 there gives +10, clockwise.
    return phi < 0 ? phi + 90 : phi - 90;
}

TEST(WordArtRasterizer, CircleOfTwoSitsHalfAStepEitherSideOfTheTop)
{
    // Effect 1 lays the glyphs on an ellipse, step degrees apart. The 0 passed for the outline
    // width leaves the glyphs filled.
    const int w = 400, h = 300, step = 40;
    const float em = EmOf(kWordArtFont);
    // With an em of about 52, rx = (400 − 52) / 2 ≈ 174 and ry = (300 − 52) / 2 ≈ 124, keeping an
    // em-wide cell inside the picture.
    const double rx = (w - em) / 2.0, ry = (h - em) / 2.0;
    // Half of 40 degrees in radians, about 0.349.
    const double half = step / 2.0 * 3.14159 / 180;
    // One "I" alone stands unturned at the top: how far its ink centre lies below its cell centre.
    const QImage alone = RasterizeWordArt(QStringLiteral("I"), kWordArtFont, w, h, 1, step, 0, false);
    const std::vector<QPointF> one = BlobCentroids(alone);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x(), w / 2.0, 1);
    EXPECT_NEAR(LeanFromVertical(alone), 0, 0.5);
    // At the top of the ellipse the cell centre is at h/2 − ry. The I's ink centre sits
    // inkBelowCell lower than that.
    const double inkBelowCell = one[0].y() - (h / 2.0 - ry);

    // Two: at plus and minus half a step, each turned by its angle on the ellipse, as the designer
    // and the print-time word art lay them out.
    const QImage pair = RasterizeWordArt(QStringLiteral("II"), kWordArtFont, w, h, 1, step, 0, false);
    const std::vector<QPointF> two = BlobCentroids(pair);
    ASSERT_EQ(two.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const double s = side == 0 ? -1 : 1;
        // The expected centre is the ellipse point at ±20 degrees plus inkBelowCell along the
        // turned glyph's down direction, (−sin θ, cos θ). The right-hand glyph therefore moves
        // left by inkBelowCell·sin θ.
        EXPECT_NEAR(two[side].x(), w / 2.0 + s * std::sin(half) * rx - s * inkBelowCell * std::sin(half), 1);
        EXPECT_NEAR(two[side].y(), h / 2.0 - std::cos(half) * ry + inkBelowCell * std::cos(half), 1);
        // Each half of the picture holds one glyph, and that half's lean must be ∓20 degrees
        // within 2.
        EXPECT_NEAR(LeanFromVertical(pair.copy(side == 0 ? 0 : w / 2, 0, w / 2, h)), s * step / 2.0, 2);
    }
}

TEST(WordArtRasterizer, WarpsGiveHalfOrFullHeightAtTheEndsAndTheMiddle)
{
    const int w = 300, h = 200;
    // A face with a full-block glyph (U+2588), whose square ink makes each column's top and bottom
    // easy to read.
    const LOGFONTW blocks = FontOf(QStringLiteral("DejaVu Sans"), 60);
    // Ink top and bottom of a column.
    const auto span = [](const QImage& p, int x) {
        // The first ink row and one past the last; a column with no ink gives (−1, −1).
        int top = -1, bottom = -1;
        for (int y = 0; y < p.height(); ++y)
            if (IsInk(p.pixel(x, y))) {
                if (top < 0) top = y;
                bottom = y + 1;
            }
        return std::pair(top, bottom);
    };
    const struct {
        int32_t effect;
        std::pair<int, int> left, middle, right;  // ink rows near x = 0, w / 2 and w
    } rows[] = {
        {2, {0, 100}, {50, 150}, {100, 200}},  // sinks to the right
        {3, {100, 200}, {50, 150}, {0, 100}},  // rises to the right
        {4, {50, 150}, {0, 200}, {50, 150}},   // half height at the ends, full in the middle
        {5, {0, 200}, {50, 150}, {0, 200}},    // full at the ends, half in the middle
        {0, {0, 200}, {0, 200}, {0, 200}},     // stretched
    };
    // Each effect's three columns must match within 2 dots. Stretching, effect 0, fills all 200
    // rows everywhere.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effect);
        // Nine blocks: the warp moves outline points, and the blocks' corners give it enough of them.
        const QImage p = RasterizeWordArt(QString(9, QChar(0x2588)), blocks, w, h, row.effect, 0, 0, false);
        ASSERT_EQ(p.size(), QSize(w, h));
        for (const auto& [x, expected] :
             {std::pair(0, row.left), std::pair(w / 2, row.middle), std::pair(w - 1, row.right)}) {
            const auto [top, bottom] = span(p, x);
            EXPECT_NEAR(top, expected.first, 2) << "x " << x;
            EXPECT_NEAR(bottom, expected.second, 2) << "x " << x;
        }
    }
}

TEST(WordArtRasterizer, ArcsFollowTheirCurve)
{
    const int w = 500, h = 240;
    // Effect 6 bulges up and effect 7 bulges down, as the last check asserts.
    for (const int32_t effect : {6, 7}) {
        SCOPED_TRACE(effect);
        const QImage p = RasterizeWordArt(QStringLiteral("IIIII"), kWordArtFont, w, h, effect, 0, 0, false);
        const std::vector<QPointF> glyphs = BlobCentroids(p);
        ASSERT_EQ(glyphs.size(), 5u);
        // The curve from (0, h/2) through the control point (w/2, 0 or h) to (w, h/2).
        const double apex = effect == 6 ? 0 : h;
        const auto distanceToCurve = [&](const QPointF& q) {
            double best = 1e9;
            // The distance is the minimum over 2001 evenly spaced t.
            for (int i = 0; i <= 2000; ++i) {
                const double t = i / 2000.0, u = 1 - t;
                // 2ut·w/2 + t²·w simplifies to t·w, so x runs evenly from 0 to w.
                const double x = 2 * u * t * (w / 2.0) + t * t * w;
                const double y = u * u * (h / 2.0) + 2 * u * t * apex + t * t * (h / 2.0);
                best = std::min(best, std::hypot(q.x() - x, q.y() - y));
            }
            return best;
        };
        for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_LT(distanceToCurve(glyphs[i]), 3.0) << i;
        // Evenly spread with a sixth of the arc free at each end; the middle one upright at the apex.
        EXPECT_NEAR(glyphs[2].x(), w / 2.0, 1);
        // The middle glyph sits at the curve's apex, 60 or 180.
        EXPECT_NEAR(glyphs[2].y(), (h / 2.0 + apex) / 2, 3);
        // The end glyphs are mirror images about the middle column.
        EXPECT_NEAR(glyphs[0].x() + glyphs[4].x(), w, 2);
        // A free stretch at each end keeps the first glyph right of w/8 = 62.5.
        EXPECT_GT(glyphs[0].x(), w / 8.0);
        EXPECT_EQ(effect == 6, glyphs[2].y() < glyphs[0].y());  // bulging up or down
    }
}

TEST(WordArtRasterizer, EdgesAndAgreementWithThePrintTimeWordArt)
{
    // An empty text or a zero width gives a null picture.
    EXPECT_TRUE(RasterizeWordArt(QString(), kWordArtFont, 300, 100, 0, 0, 0, false).isNull());
    EXPECT_TRUE(RasterizeWordArt(QStringLiteral("A"), kWordArtFont, 0, 100, 0, 0, 0, false).isNull());
    // Spaces have no outline, yet they still give a full-size blank picture.
    const QImage spaces = RasterizeWordArt(QStringLiteral("   "), kWordArtFont, 300, 100, 0, 0, 0, false);
    ASSERT_EQ(spaces.size(), QSize(300, 100));  // no outline: a blank picture
    EXPECT_EQ(rastertest::InkCount(spaces), 0);

    // The same O with outline width 3, first filled and then stroked only.
    const QImage filled = RasterizeWordArt(QStringLiteral("O"), kWordArtFont, 200, 100, 0, 0, 3, false);
    const QImage outlined = RasterizeWordArt(QStringLiteral("O"), kWordArtFont, 200, 100, 0, 0, 3, true);
    EXPECT_LT(rastertest::InkCount(outlined), rastertest::InkCount(filled));
    EXPECT_EQ(InkBounds(outlined).Width(), 200);  // stroked about the same outline

    // The print-time comparison covers stretch, circle, an outlined warp and an arc.
    for (const int32_t effect : {0, 1, 3, 5, 6}) {
        SCOPED_TRACE(effect);
        WordArtRecord r;
        r.x = 100, r.y = 200, r.width = 3000, r.height = 1500;  // (10, 20), 300 × 150 dots
        r.effect = effect;
        r.circleStep = 25;
        r.outline = effect == 3;
        r.outlineWidth = 20;
        r.font = kWordArtFont;
        // 400 record units make 40-dot lines, and the text mixes Latin and CJK.
        r.font.lfHeight = 400;
        r.text = "Word 艺术";
        // KWordArt converts the record to dots, and the rasterizer is fed the converted fields.
        const KWordArt art(kDpi254, r);
        const QImage picture = RasterizeWordArt(art.text, art.font, art.W, art.H, art.effect, art.circleStep,
                                                art.outlineWidth, art.outline);
        // The 350 × 200 canvas holds 10 + 300 across and 20 + 150 down.
        const QImage printed = rastertest::Placed(picture, QPoint(art.X, art.Y), 350, 200);
        const QImage drawn = rastertest::DrawnMonochrome(art, 350, 200);
        const int ink = rastertest::InkCount(drawn);
        EXPECT_GT(ink, 100);
        // Filled outlines ink the same dots; a stroke moved by whole dots may round a few differently.
        EXPECT_LE(rastertest::InkDifference(printed, drawn), ink / 100) << "of " << ink;
    }
}

}  // namespace

}  // namespace text_rasterizers_test
