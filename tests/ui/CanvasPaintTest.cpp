// Painting of the design surface, by pixel probes of what DrawContent paints for a 900 × 600 surface.

#include <gtest/gtest.h>

#include <QBrush>
#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>

#include "model/design/DBox.h"
#include "platform/GdiFont.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/ResourceTable.h"

namespace uitest {
namespace {

// ARGB values as QImage::pixel returns them. Grey is what the work area shows outside the paper.
constexpr QRgb kGrey = 0xFFC0C0C0;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

struct PaintFixture : CanvasFixture {
    // Renders the whole widget tree through PaintTree into a 900 × 600 image, so each probe sees
    // what the control would show.
    QImage Paint() { return PaintTree(manager, 900, 600); }

    // Control pixel of a design point.
    QPoint At(Point d) const
    {
        // Converts a design point to a pixel: work area origin, plus paper offset, plus the
        // rounded coordinate times DesignScale. At 254 dpi and zoom 1 the scale is 0.1, so (3000,
        // 2000) lands 300 and 200 pixels inside the paper's corner.
        const float scale = canvas->DesignScale();
        return QPoint(canvas->workRect.left + canvas->paperRect.left + RoundToInt(static_cast<float>(d.x) * scale),
                      canvas->workRect.top + canvas->paperRect.top + RoundToInt(static_cast<float>(d.y) * scale));
    }
};

bool IsDark(QRgb c)
{
    // A pixel counts as dark when its grey level is below 128, so anti-aliased text still counts
    // as present.
    return qGray(c) < 128;
}

// Dark pixels in [left, right) × [top, bottom).
int DarkIn(const QImage& image, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += IsDark(image.pixel(x, y));
    return n;
}

// The part of image at `at` shows the resource picture stretched over it.
bool ShowsPicture(const QImage& image, const Rect& at, uint32_t id)
{
    // The expected picture is drawn over a grey fill, as the surface background would show through
    // any transparency. The comparison is exact, pixel for pixel.
    QImage expected(at.Width(), at.Height(), QImage::Format_RGB32);
    expected.fill(kGrey);
    QPainter painter(&expected);
    painter.drawImage(QRect(0, 0, at.Width(), at.Height()), morvak::LoadBitmapResource(id));
    painter.end();
    return image.copy(at.left, at.top, at.Width(), at.Height()) == expected;
}

TEST(CanvasPaint, RulerStepFollowsTheZoom)
{
    // At 203 dpi and zoom 0.4 a millimetre is 3.2 pixels: ticks every 2 mm, labels every 20 mm.
    PaintFixture f;
    f.NewLabel(10000, 6000);
    f.canvas->ZoomAroundCentre(0.4f);
    const QImage image = f.Paint();
    EXPECT_EQ(f.canvas->ctrlStepX, 200);
    EXPECT_EQ(f.canvas->ctrlStepY, 200);

    // Pixel x of 0 mm on the horizontal ruler; ticks at negative millimetres lie to its left.
    const int origin = f.canvas->hRulerRect.left + f.canvas->paperRect.left;
    // Millimetres to pixels at 203 dpi and zoom 0.4: 20 mm is 20 × 7.992 × 0.4 = 63.94, rounded to
    // 64 pixels from the origin.
    const auto tick = [&](int mm) { return origin + RoundToInt(static_cast<float>(mm) * 203.0f / 25.4f * 0.4f); };
    for (int mm = -80; mm <= 100; mm += 2) {
        const int x = tick(mm);
        SCOPED_TRACE(mm);
        // Row 14 crosses every tick. Row 3 is reached only by the full ticks at each label.
        EXPECT_EQ(image.pixel(x, 14), kBlack) << "a tick";
        // 101 mm is not probed, since 100 mm is the last millimetre of the paper.
        if (mm < 100) {
            EXPECT_EQ(image.pixel(tick(mm + 1), 14), kWhite) << "no tick at odd millimetres";
        }
        if (mm % 20 == 0) {
            EXPECT_EQ(image.pixel(x, 3), kBlack) << "a full tick";
            // A label is drawn from 5 to 8 pixels right of its full tick, in rows 0 to 10.
            EXPECT_GT(DarkIn(image, x + 5, 0, x + 9, 11), 0) << "its label";
        } else if (mm % 10 == 0) {
            // Halfway between two labels nothing but the short tick.
            EXPECT_EQ(image.pixel(x, 3), kWhite);
            EXPECT_EQ(DarkIn(image, x - 2, 0, x + 12, 11), 0);
        }
    }
}

TEST(CanvasPaint, RoundedPaperClipsBackgroundAndGridButNotObjects)
{
    // 60 × 40 mm at 254 dpi and zoom 1: 600 × 400 pixels with corners of 100 pixels.
    PaintFixture f;
    f.Start(6000, 4000, 254);
    // A radius of 1000 design units is 10 mm, which is 100 pixels at this scale.
    f.canvas->paper.cornerRadius = 1000;
    // Colours are stored as 0xBBGGRR, so this yellow reads back as 0xFFFFFF00 and the blue fill
    // below as 0xFF0000FF.
    f.canvas->paper.backgroundColor = 0x00FFFF;  // yellow
    // The box spans x from -600 to 300, across the paper's left edge at 0.
    morvak::DBox* box = f.Box(-600, 1500, 300, 2500);
    box->fillColor = 0xFF0000;  // blue
    f.Show();
    f.canvas->ZoomAroundCentre(1);
    f.canvas->gridVisible = true;
    const QImage image = f.Paint();
    const QRgb yellow = 0xFFFFFF00;
    const QRgb blue = 0xFF0000FF;

    // Half a millimetre away from the grid points, so the paper colour shows.
    EXPECT_EQ(image.pixel(f.At({3050, 2050})), yellow);
    EXPECT_EQ(image.pixel(f.At({3000, 2000})), kBlack) << "a grid dot on every millimetre";
    // The corner's arc is centred at (5000, 1000). This point is about 1343 units from that
    // centre, beyond the radius of 1000, so nothing is painted there.
    EXPECT_EQ(image.pixel(f.At({5950, 50})), kGrey) << "outside the rounded corner";
    // The point lies on the millimetre grid but about 1273 units from the arc's centre, so the
    // clip removes its dot.
    EXPECT_EQ(image.pixel(f.At({5900, 100})), kGrey) << "no grid dot outside the outline";
    EXPECT_EQ(image.pixel(f.At({5000, 100})), kBlack) << "a grid dot inside near the edge";
    EXPECT_EQ(image.pixel(f.At({-400, 2000})), blue) << "objects are not clipped";
    EXPECT_EQ(image.pixel(f.At({100, 2000})), blue);
    EXPECT_EQ(image.pixel(f.At({3000, 0})), kBlack) << "the outline";

    // Without rulers the grid keeps its dot on every millimetre, and the yellow paper shows.
    f.canvas->rulersVisible = false;
    // Hiding the rulers changes the work area, so the layout and the zoom are set again before
    // painting.
    f.canvas->Layout();
    f.canvas->ZoomAroundCentre(1);
    const QImage dots = f.Paint();
    const QPoint centre = f.At({3000, 2000});
    EXPECT_EQ(dots.pixel(centre), kBlack);
    // Grid dots are 100 units, or 10 pixels, apart. A 10 × 10 window starting at one dot therefore
    // holds that dot alone, and it is a single pixel.
    EXPECT_EQ(DarkIn(dots, centre.x(), centre.y(), centre.x() + 10, centre.y() + 10), 1);
    EXPECT_EQ(dots.pixel(f.At({3050, 2050})), yellow);
}

TEST(CanvasPaint, TexturesTileFromThePaperCornerAndTheRfidMarkSitsInTheMiddle)
{
    // 60 × 30 mm at 254 dpi and zoom 1: 600 × 300 pixels.
    PaintFixture f;
    f.Start(6000, 3000, 254);
    f.Show();
    f.canvas->ZoomAroundCentre(1);
    const QPoint origin = f.At({0, 0});
    for (const uint32_t pattern : {1u, 2u, 3u}) {
        SCOPED_TRACE(pattern);
        f.canvas->paper.backgroundPattern = static_cast<int32_t>(pattern);
        const QImage image = f.Paint();
        // Resource ids for patterns 1 to 3; entry 0 is never read.
        const QImage texture = morvak::LoadPngResource(std::array<uint32_t, 4>{0, 12519, 12520, 12518}[pattern]);
        ASSERT_FALSE(texture.isNull());
        // Points in later tiles prove the texture repeats from the paper's corner. The expected
        // pixel is read from the texture at the point modulo its size.
        for (const QPoint p : {QPoint(3, 5), QPoint(texture.width() + 3, 5), QPoint(7, 2 * texture.height() + 1),
                               QPoint(5 * texture.width() + 9, 3 * texture.height() + 11)})
            EXPECT_EQ(image.pixel(origin + p), texture.pixel(p.x() % texture.width(), p.y() % texture.height()))
                << p.x() << ", " << p.y();
    }

    // The mark (192 × 128, drawn from 8 to 184 across and 8 to 120 down) scaled by the smaller factor,
    // to two thirds of the paper's height: 300 × 200 pixels from (150, 50). Its faint rims may blend
    // into white.
    f.canvas->paper.backgroundPattern = 0;
    f.canvas->paper.backgroundColor = 0xFFFFFF;
    // A non-empty rfidText makes the mark appear; pattern and colour are reset first so only the
    // mark and the outline differ from white.
    f.canvas->paper.rfidText = "{}";
    const QImage image = f.Paint();
    // Bounding box of all non-white pixels, scanning from 2 pixels inside each edge so the paper's
    // outline is left out.
    int left = 600, top = 300, right = 0, bottom = 0;
    for (int y = 2; y < 298; ++y)
        for (int x = 2; x < 598; ++x)
            if (image.pixel(origin + QPoint(x, y)) != kWhite) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    // Integer arithmetic: 8 × 300 / 192 is 12, so left is about 162. Right is 150 + 287 = 437, top
    // is 62 and bottom is 50 + 187 = 237. The tolerance of 4 absorbs the blended rims.
    EXPECT_NEAR(left, 150 + 8 * 300 / 192, 4);
    EXPECT_NEAR(right, 150 + 184 * 300 / 192, 4);
    EXPECT_NEAR(top, 50 + 8 * 300 / 192, 4);
    EXPECT_NEAR(bottom, 50 + 120 * 300 / 192, 4);
}

TEST(CanvasPaint, NegativeVerticalLabelsStackCharacterUnderCharacter)
{
    // A 100 × 20 mm label fitted into 900 × 600 sits low: -10 and -20 mm show above it.
    PaintFixture f;
    f.NewLabel(10000, 2000);
    const QImage image = f.Paint();
    // Pixel row of the -10 mm tick on the vertical ruler. It must be inside the image for the
    // label above the paper to be checked.
    const int y =
        f.canvas->vRulerRect.top + f.canvas->paperRect.top + RoundToInt(-10.0f * 203.0f / 25.4f * f.canvas->zoom);
    ASSERT_GT(y, 0);
    EXPECT_EQ(image.pixel(1, y), kBlack) << "the full tick of -10";
    const float line = GdiFont(QStringLiteral("Arial"), 0, 10).LineSpacing();
    // "-", "1" and "0" each occupy one line-height band starting 5 pixels below the tick, within
    // columns 2 to 11.
    for (int i = 0; i < 3; ++i) {
        const int top = y + 5 + RoundToInt(static_cast<float>(i) * line);
        const int bottom = y + 5 + RoundToInt(static_cast<float>(i + 1) * line);
        EXPECT_GT(DarkIn(image, 2, top, 12, bottom), 0) << "character " << i << " of -10";
    }
    // Side by side the "1" would stand right of the minus sign.
    EXPECT_EQ(DarkIn(image, 8, y + 5, 12, y + 5 + RoundToInt(line)), 0);
}

TEST(CanvasPaint, SelectionHandlesAndAlignmentGuides)
{
    PaintFixture f;
    f.Start(6000, 4000, 254);
    morvak::DBox* moved = f.Box(1000, 1000, 2000, 1500);
    f.Box(1000, 3000, 1500, 3500);
    f.Show();
    f.canvas->ZoomAroundCentre(1);
    f.Select({moved});
    const QRgb green = 0xFF00FF00;
    const QRgb orange = 0xFFFFB000;

    QImage image = f.Paint();
    // Handles sit on the corners and on the middle of each edge: (1500, 1000) is the middle of the
    // top edge.
    EXPECT_EQ(image.pixel(f.At({1000, 1000})), green);
    EXPECT_EQ(image.pixel(f.At({2000, 1500})), green);
    EXPECT_EQ(image.pixel(f.At({1500, 1000})), green);
    // This point is on the shared left edge x = 1000, between the moved box's bottom (1500) and
    // the other box's top (3000).
    EXPECT_NE(image.pixel(f.At({1000, 2200})), orange) << "no guide without a move";

    // While moving, left edges that meet show a guide between the two objects.
    f.canvas->dragMode = FakeCanvas::kDragMove;
    image = f.Paint();
    // The guide runs past the objects by 10 design units: it shows at y 990 but not at 980.
    EXPECT_EQ(image.pixel(f.At({1000, 2200})), orange);
    EXPECT_EQ(image.pixel(f.At({1000, 990})), orange) << "10 design units beyond the objects";
    EXPECT_NE(image.pixel(f.At({1000, 980})), orange);
    // A 10-unit shift means the left edges no longer meet, so no guide is drawn at either the old
    // or the new x.
    moved->MoveBy(10, 0);
    image = f.Paint();
    EXPECT_NE(image.pixel(f.At({1000, 2200})), orange);
    EXPECT_NE(image.pixel(f.At({1010, 2200})), orange);
}

TEST(CanvasPaint, ZoomBadgeAndScrollArrows)
{
    PaintFixture f;
    f.NewLabel(10000, 6000);
    FakeCanvas& c = *f.canvas;
    QImage image = f.Paint();

    // The percentage is the table step, whatever the fitted zoom.
    const Rect badge = c.zoomBadgeRect;
    QImage expected(badge.Width(), badge.Height(), QImage::Format_RGB32);
    expected.fill(0xFFEDEDED);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        const GdiFont font(QStringLiteral("Arial"), 0, 10);
        // Vertically centres one line of text in the 15-pixel-high badge, rounded to a whole
        // pixel.
        const float top = static_cast<float>(RoundToInt((15 - font.LineSpacing()) / 2));
        TextLayout(QStringLiteral("100.00%"), font, RectF{132 + 15, top, 0, 0}).Draw(painter, QBrush(Qt::black));
    }
    // Only the 53 × 15 pixels where the percentage text is drawn are compared.
    EXPECT_EQ(image.copy(badge.left + 147, badge.top, 53, 15), expected.copy(147, 0, 53, 15));
    // Evaluates as 69.3 + 2 = 71.3, truncated to 71.
    EXPECT_EQ(c.zoomKnobRect.left, static_cast<int>(10.5 * 132 / 20 + 5 - 3));

    // The paper fits: every arrow shows its disabled picture.
    EXPECT_TRUE(ShowsPicture(image, c.leftArrowRect, 12501));
    EXPECT_TRUE(ShowsPicture(image, c.rightArrowRect, 12502));
    EXPECT_TRUE(ShowsPicture(image, c.upArrowRect, 12506));
    EXPECT_TRUE(ShowsPicture(image, c.downArrowRect, 12507));

    // At index 20 the paper no longer fits, so the arrows change to other pictures, and the
    // pressed left arrow shows a third one.
    c.SetZoomIndex(20);
    c.pressTarget = FakeCanvas::kPressLeftArrow;
    image = f.Paint();
    EXPECT_TRUE(ShowsPicture(image, c.leftArrowRect, 12514)) << "pressed";
    EXPECT_TRUE(ShowsPicture(image, c.rightArrowRect, 12503));
    EXPECT_TRUE(ShowsPicture(image, c.upArrowRect, 12508));
    EXPECT_NE(image.copy(badge.left + 147, badge.top, 53, 15), expected.copy(147, 0, 53, 15)) << "3200.00% now";
}

TEST(CanvasPaint, DamagedDpiPaintsAnEmptyWorkArea)
{
    PaintFixture f;
    f.Start(6000, 4000, 0);
    f.Box(0, 0, 1000, 1000);
    f.Show();
    const QImage image = f.Paint();
    const Rect w = f.canvas->workRect;
    for (int y = w.top; y < w.bottom; y += 7)
        for (int x = w.left; x < w.right; x += 7) ASSERT_EQ(image.pixel(x, y), kGrey) << x << ", " << y;
}

}  // namespace
}  // namespace uitest
