// The designer's elements and their print-time twins, built from the same record and drawn at the
// same scale (one device pixel per printer dot), paint the same pixels.

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "PrintTestSupport.h"
#include "model/design/DPaper.h"
#include "model/design/DPath.h"
#include "model/design/DWordArt.h"
#include "model/print/KPath.h"
#include "model/print/KWordArt.h"
#include "platform/GdiPath.h"
#include "platform/LogFont.h"

using namespace morvak;

namespace {

constexpr int32_t kDpi = 254;
constexpr uint8_t kClosingLine = kGdiPathLine | kGdiPathCloseSubpath;
constexpr float kScale = kDpi / 2540.0f;  // device pixels per 0.01 mm: one per dot

QImage Painted(const std::function<void(QPainter&)>& draw)
{
    QImage image = printtest::Canvas(400, 300);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Designer);  // antialiased: sub-pixel differences show
    draw(painter);
    return image;
}

int InkedPixels(const QImage& image)
{
    return image.width() * image.height() - printtest::CountPixels(image, qRgb(255, 255, 255));
}

}  // namespace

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
            r.angle = effect == 3 ? 30 : 0;
            r.effect = effect;
            r.outline = outline;
            r.color = 0x804020;
            r.circleStep = 25;
            r.outlineWidth = 20;
            r.font.lfHeight = 400;
            r.font.lfWeight = effect == 4 ? 700 : 400;
            SetFaceName(r.font, QStringLiteral("Arial"));
            r.text = effect % 2 ? "QDK-17" : "Word art";
            DWordArt designed(paper);
            designed.FromRecord(r);
            const KWordArt printed(kDpi, r);
            const QImage screen = Painted([&](QPainter& p) { designed.Draw(p, false, false, kScale); });
            EXPECT_GT(InkedPixels(screen), 400);
            EXPECT_EQ(Painted([&](QPainter& p) { printed.Draw(false, p); }), screen);
        }
}

TEST(ModelTwins, IconsFillTheSameOutline)
{
    DPaper paper;
    paper.dpi = kDpi;
    PathRecord r;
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
    for (const int32_t angle : {0, 90, 200}) {
        SCOPED_TRACE(angle);
        r.angle = angle;
        DPath designed(paper);
        designed.FromRecord(r);
        const KPath printed(kDpi, r);
        const QImage screen = Painted([&](QPainter& p) { designed.Draw(p, false, false, kScale); });
        EXPECT_GT(InkedPixels(screen), 1000);
        EXPECT_EQ(Painted([&](QPainter& p) { printed.Draw(false, p); }), screen);
    }
}
