// The designer's elements and their print-time twins, built from the same record and drawn at the
// same scale (one device pixel per printer dot), paint the same pixels; texts, whose print-time
// fonts round their line height to whole dots, within one dot.

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <functional>
#include <memory>

#include "PrintTestSupport.h"
#include "model/design/DLabel.h"
#include "model/design/DPaper.h"
#include "model/design/DPath.h"
#include "model/design/DWordArt.h"
#include "model/print/KLabel.h"
#include "model/print/KPath.h"
#include "model/print/KWordArt.h"
#include "platform/GdiPath.h"
#include "platform/LogFont.h"

namespace model_twins_test {

using namespace morvak;

namespace {

// At 254 dpi, 0.01 mm maps to 254 / 2540 = 0.1 dot, so one device pixel is one dot when kScale is
// used.
constexpr int32_t kDpi = 254;
constexpr uint8_t kClosingLine = kGdiPathLine | kGdiPathCloseSubpath;
constexpr float kScale = kDpi / 2540.0f;  // device pixels per 0.01 mm: one per dot

// Each picture is a 400 × 300 canvas, so both twins are drawn into identical targets.
QImage Painted(const std::function<void(QPainter&)>& draw)
{
    QImage image = printtest::Canvas(400, 300);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Designer);  // antialiased: sub-pixel differences show
    draw(painter);
    return image;
}

// Any pixel that is not pure white counts as ink, including antialiased edge pixels.
int InkedPixels(const QImage& image)
{
    return image.width() * image.height() - printtest::CountPixels(image, qRgb(255, 255, 255));
}

}  // namespace

// Nine effects, each with and without an outline, give 18 cases.
TEST(ModelTwins, WordArtGlyphsLandWhereTheDesignerPutsThem)
{
    DPaper paper;
    paper.dpi = kDpi;
    for (int32_t effect = 0; effect <= 8; ++effect)
        for (const bool outline : {false, true}) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << (outline ? ", outlined" : ""));
            WordArtRecord r;
            r.x = 600;
            r.y = 700;
            r.width = 2500;
            r.height = 1400;
            // Only effect 3 is turned by 30°. The other effects are drawn upright.
            r.angle = effect == 3 ? 30 : 0;
            r.effect = effect;
            r.outline = outline;
            r.color = 0x804020;
            r.circleStep = 25;
            r.outlineWidth = 20;
            r.font.lfHeight = 400;
            // Only effect 4 uses a bold font, with weight 700.
            r.font.lfWeight = effect == 4 ? 700 : 400;
            SetFaceName(r.font, QStringLiteral("Arial"));
            // Odd effects draw "QDK-17" and even effects draw "Word art", so two different texts
            // are covered.
            r.text = effect % 2 ? "QDK-17" : "Word art";
            DWordArt designed(paper);
            designed.FromRecord(r);
            const KWordArt printed(kDpi, r);
            const QImage screen = Painted([&](QPainter& p) { designed.Draw(p, false, false, kScale); });
            // Requiring more than 400 inked pixels stops two blank pictures from passing the
            // equality check below.
            EXPECT_GT(InkedPixels(screen), 400);
            // Both pictures are antialiased, and they must still be equal pixel for pixel.
            EXPECT_EQ(Painted([&](QPainter& p) { printed.Draw(false, p); }), screen);
        }
}

TEST(ModelTwins, IconsFillTheSameOutline)
{
    DPaper paper;
    paper.dpi = kDpi;
    PathRecord r;
    // At 254 dpi, 2000 and 1500 become 200 and 150 dots, which is the centre of the 400 × 300
    // canvas.
    r.x = 2000;  // at the canvas centre, 120 × 80 dots: inside it in every turn
    r.y = 1500;
    r.width = 1200;
    r.height = 800;
    r.fillColor = 0x2060A0;
    // A ring (alternate fill) with a curved side, its bounds starting at (2, 1).
    r.points = {{kGdiPathStart, 2, 1},       {kGdiPathLine, 40, 1},    {kGdiPathBezier, 50, 10},
                {kGdiPathBezier, 50, 20},    {kGdiPathBezier, 40, 30}, {kClosingLine, 2, 30},
                {kGdiPathStart, 10, 10},     {kGdiPathLine, 30, 10},   {kGdiPathLine, 30, 20},
                {kClosingLine, 10, 20}};
    // The 200° angle is not a multiple of 90, so this case also checks a turn that does not line
    // up with the pixel grid.
    for (const int32_t angle : {0, 90, 200}) {
        SCOPED_TRACE(angle);
        r.angle = angle;
        DPath designed(paper);
        designed.FromRecord(r);
        const KPath printed(kDpi, r);
        const QImage screen = Painted([&](QPainter& p) { designed.Draw(p, false, false, kScale); });
        // With a ring of 120 × 80 dots, more than 1000 inked pixels shows that the outline was
        // filled.
        EXPECT_GT(InkedPixels(screen), 1000);
        EXPECT_EQ(Painted([&](QPainter& p) { printed.Draw(false, p); }), screen);
    }
}

namespace {

// Each case sets the text box in 0.01 mm, a single-line flag and the content. It can also give an
// optional style hook (nullptr when unused) that edits the record after the defaults are set.
struct TextCase {
    const char* name;
    int32_t x, y, width, height, angle;
    bool singleLine;
    const char16_t* content;
    void (*style)(TextRecord&);
};

// The designer's texts drawn at dpi / 2540 device pixels per 0.01 mm and the print-time texts at dpi.
// 525 is 41.96 dots at 203 dpi and 62.01 at 300: the print-time font rounds its line height to
// whole dots, so a height that converts almost exactly compares the placement alone.
constexpr int32_t kLineHeight = 525;

// Most cases share the same 1000, 1000 position. The last one is auto-sized, turned 200° and moved
// to 4000, 4000 by its hook.
const TextCase kCases[] = {
    {"left", 1000, 1000, 5000, kLineHeight, 0, true, u"Left aligned 123", nullptr},
    {"centre, background", 1000, 1000, 5000, kLineHeight, 0, true, u"Centre",
     [](TextRecord& r) {
         r.hAlign = 1;
         r.backColor = 0x000000;
         r.foreColor = 0xFFFFFF;
     }},
    {"right, inverted box", 1000, 1000, 5000, kLineHeight, 0, true, u"Right",
     [](TextRecord& r) {
         r.hAlign = 2;
         r.invert = 1;
         r.boxBackground = 1;
     }},
    {"squeezed", 1000, 1000, 2200, kLineHeight, 0, true, u"Squeezed to half its width",
     [](TextRecord& r) { r.shrinkToFit = 1; }},
    {"auto size", 1000, 1000, 0, kLineHeight, 0, true, u"Auto",
     [](TextRecord& r) {
         r.autoSize = 1;
         r.backColor = 0x000080;
     }},
    {"turned", 3000, 1000, 3000, kLineHeight, 90, true, u"Turned 90", nullptr},
    {"Chinese bold", 1000, 1000, 5000, kLineHeight, 0, true, u"中文 宋体",
     [](TextRecord& r) {
         SetFaceName(r.font, QString::fromUtf16(u"宋体"));
         r.font.lfWeight = 700;
     }},
    {"wrapped", 1000, 1000, 3000, 2500, 0, false, u"Wrapped inside its box and centred",
     [](TextRecord& r) {
         r.hAlign = 1;
         r.vAlign = 2;
     }},
    {"shrunk", 1000, 1000, 3000, 1100, 0, false, u"A longer text shrunk until it fits",
     [](TextRecord& r) {
         r.shrinkToFit = 1;
         r.boxBackground = 1;
         r.backColor = 0x303030;
         r.foreColor = 0xFFFFFF;
     }},
    {"spaced", 1000, 1000, 3000, 2500, 0, false, u"One\nTwo\nThree", [](TextRecord& r) { r.lineSpacing = 180; }},
    {"auto sized lines", 1000, 1000, 0, 0, 200, false, u"Auto\nsized",
     [](TextRecord& r) {
         r.autoSize = 1;
         r.x = r.y = 4000;
     }},
};

// The hook runs last, so it can override any default, including the position.
TextRecord RecordOf(const TextCase& c)
{
    TextRecord r =
        printtest::TextRecordAt(c.x, c.y, c.width, c.height, QStringLiteral("Arial"), kLineHeight, c.singleLine);
    r.angle = c.angle;
    r.rawContent = QString::fromUtf16(c.content).toStdString();
    if (c.style) c.style(r);
    return r;
}

// Painted without antialiasing, as print rasters are.
QImage PaintedInDots(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image = printtest::Canvas(width, height);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    paint(painter);
    return image;
}

}  // namespace

TEST(ModelTwins, TextsInkTheSameDotsAt203And300Dpi)
{
    for (const int32_t dpi : {203, 300}) {
        // The canvas covers 60 mm: 6000 × 203 / 2540 gives 479 dots, and 6000 × 300 / 2540 gives
        // 708. Both values are truncated by integer division.
        const int size = 6000 * dpi / 2540;
        for (const TextCase& c : kCases) {
            SCOPED_TRACE(::testing::Message() << dpi << " dpi, " << c.name);
            const TextRecord record = RecordOf(c);
            DPaper paper;
            paper.dpi = dpi;
            const std::unique_ptr<DLabel> designed = DLabel::FromRecord(paper, record, 7);
            // At this scale one device pixel is one print dot, matching the print-time twin drawn
            // at dpi.
            const float scale = static_cast<float>(dpi) / 2540.0f;
            const QImage a = PaintedInDots(size, size, [&](QPainter& p) { designed->Draw(p, false, false, scale); });

            KLabel printed(dpi, record);
            // The content the designer element holds is copied over, so both twins draw the same
            // text.
            printed.content = designed->content;
            const QImage b = PaintedInDots(size, size, [&](QPainter& p) { printed.Draw(false, p); });

            // A tolerance of 1 lets pixels differ only next to ink edges, so farFromEdges must be
            // 0.
            const auto [inked, differing, farFromEdges] = printtest::CompareInk(a, b, 1);
            EXPECT_GT(inked, 50);
            EXPECT_EQ(farFromEdges, 0) << differing << " pixels differ";
            // Each side of the ink bounds may move by at most one dot between the twins.
            const ::Rect inkA = printtest::InkBounds(a), inkB = printtest::InkBounds(b);
            EXPECT_LE(std::abs(inkA.left - inkB.left), 1);
            EXPECT_LE(std::abs(inkA.top - inkB.top), 1);
            EXPECT_LE(std::abs(inkA.right - inkB.right), 1);
            EXPECT_LE(std::abs(inkA.bottom - inkB.bottom), 1);
        }
    }
}

}  // namespace model_twins_test
