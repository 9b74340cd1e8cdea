/*
 * Tests KPath and KWordArt at kDpi, where a record value of 10 makes one dot. Elements are drawn
 * on a grey canvas, so CountPixels and PaintedBounds can tell painted pixels, white ones included,
 * from untouched ground. Every exact pixel count relies on fills with no blended edge colours. The
 * path tests stretch outline points from their own units into the element's box. The word-art
 * tests check the turn about the box's corner, the font and outline conversion, one SVG path per
 * glyph, and black monochrome output.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "PrintTestSupport.h"
#include "model/print/KPath.h"
#include "model/print/KWordArt.h"
#include "platform/GdiPath.h"
#include "platform/LogFont.h"

namespace print_path_word_art_test {

using namespace morvak;
using printtest::Canvas;
using printtest::CountPixels;
using printtest::InkBounds;
using printtest::Svg;

namespace {

constexpr int32_t kDpi = 254;
constexpr uint8_t kClosingLine = kGdiPathLine | kGdiPathCloseSubpath;  // 0.1 dot per 0.01 mm
// Any pixel still this grey was never painted.
constexpr QRgb kGrey = qRgb(128, 128, 128);

// A closed square figure from (x0, y0) to (x1, y1) in the outline's own units.
std::vector<PathPoint> Square(float x0, float y0, float x1, float y1)
{
    // The last point carries the close flag, so the figure closes back to its start.
    return {{kGdiPathStart, x0, y0}, {kGdiPathLine, x1, y0}, {kGdiPathLine, x1, y1}, {kClosingLine, x0, y1}};
}

PathRecord Icon(std::vector<PathPoint> points, int32_t angle = 0)
{
    PathRecord r;
    r.x = 1000;  // (100, 50) dots, 100 × 60
    r.y = 500;
    r.width = 1000;
    r.height = 600;
    r.angle = angle;
    // Red in the low byte, so the drawing and the SVG both show rgb(255,0,0).
    r.fillColor = 0x0000FF;
    r.points = std::move(points);
    return r;
}

QImage DrawnOn(const KElement& element, bool monochrome, int width = 300, int height = 200)
{
    // Grey lets CountPixels tell a white fill from the untouched ground.
    QImage image = Canvas(width, height, QColor::fromRgb(kGrey));
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    element.Draw(monochrome, painter);
    return image;
}

// Ink that is not the grey canvas.
Rect PaintedBounds(const QImage& image)
{
    // Grey turns white so that InkBounds, which ignores white, sees only painted pixels. Painted
    // white is lost from these bounds too.
    QImage white = image;
    for (int y = 0; y < white.height(); ++y)
        for (int x = 0; x < white.width(); ++x)
            if (white.pixel(x, y) == kGrey) white.setPixel(x, y, qRgb(255, 255, 255));
    return InkBounds(white);
}

WordArtRecord Art(const char* text, int32_t effect, int32_t angle = 0)
{
    WordArtRecord r;
    r.x = 500;  // (50, 40) dots, 200 × 100
    r.y = 400;
    r.width = 2000;
    r.height = 1000;
    r.angle = angle;
    r.effect = effect;
    r.color = 0x0000FF;
    r.circleStep = 20;
    // Record values are 0.01 mm: 20 becomes a 2-dot outline and 400 a font height of 40.
    r.outlineWidth = 20;
    r.font.lfHeight = 400;
    r.font.lfWeight = 400;
    SetFaceName(r.font, QStringLiteral("Arial"));
    r.text = text;
    return r;
}

}  // namespace

TEST(PrintPath, FillsItsBoxWithOneColour)
{
    // Each row gives the record, the drawing mode, the painted dot rectangle with its fill, and
    // text the SVG must contain. In the shifted row, points map at 10 dots per unit across and 6
    // down from the box's corner, so (5, 5) lands at (150, 80). In the turned row, the box turns
    // 90° about (100, 50) to cover x 40..100 and y 50..150.
    const struct {
        const char* name;
        PathRecord record;
        bool monochrome;
        Rect painted;  // dots; empty: nothing
        QRgb fill;
        std::string svgColours;
    } rows[] = {
        {"red", Icon(Square(0, 0, 10, 10)), false, Rect{100, 50, 200, 110}, qRgb(255, 0, 0),
         " stroke=\"none\" fill=\"rgb(255,0,0)\""},
        {"monochrome", Icon(Square(0, 0, 10, 10)), true, Rect{100, 50, 200, 110}, qRgb(0, 0, 0),
         " stroke=\"none\" fill=\"rgb(255,0,0)\""},
        // Bounds from (5, 5): the offset is scaled with the figure, which moves right and down by half.
        {"shifted", Icon(Square(5, 5, 15, 15)), false, Rect{150, 80, 250, 140}, qRgb(255, 0, 0), ""},
        {"turned 90°", Icon(Square(0, 0, 10, 10), 90), false, Rect{40, 50, 100, 150}, qRgb(255, 0, 0), ""},
        {"a straight line has no height", Icon({{kGdiPathStart, 0, 0}, {kGdiPathLine, 10, 0}}), false, Rect{}, 0, ""},
        {"no points", Icon({}), false, Rect{}, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const KPath icon(kDpi, row.record);
        EXPECT_EQ(icon.GetType(), KType::Path);
        const QImage image = DrawnOn(icon, row.monochrome);
        const std::string svg = Svg(icon);
        // A figure with no area, or with no points, draws nothing and writes an empty SVG.
        if (row.painted.IsEmpty()) {
            EXPECT_EQ(CountPixels(image, kGrey), 300 * 200);
            EXPECT_EQ(svg, "");
            continue;
        }
        EXPECT_EQ(PaintedBounds(image), row.painted);
        // Every painted pixel has the one fill colour, so the count equals the area, for example
        // 100 × 60 = 6000.
        EXPECT_EQ(CountPixels(image, row.fill), row.painted.Width() * row.painted.Height());
        // Monochrome paints black, but the SVG keeps the record colour.
        EXPECT_NE(svg.find(row.svgColours), std::string::npos) << svg;
    }
}

TEST(PrintPath, NoFillIsWhiteOnPaperAndNoneInSvgWhileTheBackColourOutlinesOnlyTheSvg)
{
    PathRecord r = Icon(Square(0, 0, 10, 10), 30);
    // -1 means no fill colour.
    r.fillColor = -1;
    r.backColor = 0x00FF00;
    const KPath icon(kDpi, r);
    const QImage image = DrawnOn(icon, false);
    // The turned 100 × 60 square leaves more than 5000 white pixels, and every other pixel stays
    // grey.
    EXPECT_GT(CountPixels(image, qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(CountPixels(image, qRgb(255, 255, 255)) + CountPixels(image, kGrey), 300 * 200) << "no outline drawn";
    // Coordinates are written with six decimals. The turn is a transform about the corner (100,
    // 50), not applied to the points.
    EXPECT_EQ(Svg(icon),
              "<path d=\"M100.000000,50.000000 L200.000000,50.000000 L200.000000,110.000000 L100.000000,110.000000 Z\""
              " stroke=\"rgb(0,255,0)\" fill=\"none\" fill-rule=\"evenodd\" transform=\"rotate(30 100 50)\"/>")
        << "the points stretched into the box, turned by the transform";
}

TEST(PrintWordArt, WritesAGroupTurnedAboutItsCorner)
{
    const KWordArt turned(kDpi, Art("QDK", 0, -90));
    EXPECT_EQ(turned.GetType(), KType::WordArt);
    // -90 becomes 270, and the font height 400 and outline width 20 convert to 40 and 2 dots.
    EXPECT_EQ(turned.rotation, 270);
    EXPECT_EQ(turned.font.lfHeight, 40);
    EXPECT_EQ(turned.outlineWidth, 2);
    const std::string svg = Svg(turned);
    // rfind from position 0 checks that the SVG starts with this text.
    EXPECT_EQ(svg.rfind("<g transform=\"rotate(270 50 40)\"><path d=\"M", 0), 0u) << svg;
    EXPECT_NE(svg.find("stroke=\"none\" fill=\"rgb(255,0,0)\" fill-rule=\"evenodd\"/></g>"), std::string::npos);
    // Turned by 270° about (50, 40): the stretched text fills the box above that corner.
    const Rect ink = PaintedBounds(DrawnOn(turned, false, 300, 300));
    EXPECT_NEAR(ink.left, 50, 1);
    EXPECT_GT(ink.right, 140);  // the glyphs' tops, inside their curves' control points
    EXPECT_LE(ink.right, 151);
    EXPECT_EQ(ink.top, 0);
    EXPECT_NEAR(ink.bottom, 40, 1);

    // Effect 1 with outline set strokes the glyphs in the text colour with no fill, under a group
    // with no transform.
    WordArtRecord outlined = Art("QDK", 1);
    outlined.outline = 1;
    const std::string circle = Svg(KWordArt(kDpi, outlined));
    EXPECT_EQ(circle.rfind("<g><path", 0), 0u) << circle;
    EXPECT_NE(circle.find("stroke-width=\"2\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>"), std::string::npos);
    // Each search resumes one past the previous hit.
    size_t glyphs = 0;
    for (size_t at = circle.find("<path"); at != std::string::npos; at = circle.find("<path", at + 1)) ++glyphs;
    EXPECT_EQ(glyphs, 3u) << "one path per glyph of the circle";

    // Empty text writes an empty group and leaves the canvas untouched.
    const KWordArt empty(kDpi, Art("", 0));
    EXPECT_EQ(Svg(empty), "<g></g>");
    EXPECT_EQ(CountPixels(DrawnOn(empty, false), kGrey), 300 * 200);
}

TEST(PrintWordArt, MonochromeIsBlackWhateverTheColour)
{
    // For each effect, the colour and monochrome drawings must cover exactly the same pixels, one
    // red and one black, with nothing else painted.
    for (const int32_t effect : {0, 1, 6}) {
        SCOPED_TRACE(effect);
        const KWordArt art(kDpi, Art("QDK 17", effect));
        const QImage color = DrawnOn(art, false), mono = DrawnOn(art, true);
        const int red = CountPixels(color, qRgb(255, 0, 0));
        EXPECT_GT(red, 500);
        EXPECT_EQ(CountPixels(mono, qRgb(0, 0, 0)), red);
        EXPECT_EQ(CountPixels(mono, qRgb(0, 0, 0)) + CountPixels(mono, kGrey), 300 * 200);
    }
}

}  // namespace print_path_word_art_test
