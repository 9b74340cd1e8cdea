/*
 * Tests the icon element, whose shape is an IconOutline of typed points that is stretched over the
 * element's box when drawn. An icon starts with no outline. SetPath installs an outline with a
 * width and height, Draw scales it to device pixels, and ToRecord and FromRecord carry the points
 * with their type bytes unchanged. The helpers build closed rectangles, render onto a white
 * canvas, and box the pixels of one colour, so each fill can be measured in device pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "TextTestSupport.h"
#include "model/design/DPath.h"

namespace path_element_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::Paper254;
using elementtest::ThroughBytes;

namespace {

// A closed rectangle from (left, top) to (right, bottom) in the outline's units.
std::vector<PathPoint> Rectangle(float left, float top, float right, float bottom)
{
    // The corners run clockwise from the top-left. The first point starts the figure and the last
    // carries the type that closes it.
    return {{0, left, top}, {1, right, top}, {1, right, bottom}, {0x81, left, bottom}};
}

QImage Drawn(const DPath& path, float scale, int width, int height, bool selected = false)
{
    // The canvas starts white and the icon is drawn unhovered, so every dark pixel comes from the
    // icon or its highlight.
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    path.Draw(painter, selected, false, scale);
    painter.end();
    return image;
}

// Bounding box of the pixels of one colour.
QRect BoxOf(const QImage& image, QRgb colour)
{
    // Only the low 24 bits are compared, so alpha is ignored. An empty QRect means no pixel
    // matched.
    return texttest::PixelBox(image, [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

}  // namespace

TEST(PathElement, NewIconHasNoOutline)
{
    DPaper paper = Paper254();
    DPath icon(paper);
    EXPECT_EQ(icon.type, ElementType::Path);
    EXPECT_EQ(icon.GetDisplayName(), QStringLiteral("图标"));
    // A new icon has a 10 × 10 box, a black fill, a back colour of -1 and no points.
    EXPECT_EQ(icon.GetBounds(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(icon.fillColor, 0);
    EXPECT_EQ(icon.backColor, -1);
    EXPECT_EQ(icon.PointCount(), 0);
    std::vector<PathPoint> kept = {{1, 2, 3}};
    // On an icon with no points, GetPoints leaves the caller's vector as it was instead of
    // clearing it.
    icon.GetPoints(kept);
    EXPECT_EQ(kept, (std::vector<PathPoint>{{1, 2, 3}})) << "left as it was";

    icon.SetBounds(Rect{100, 100, 300, 200});
    const QImage image = Drawn(icon, 0.1f, 40, 40, true);
    EXPECT_EQ(BoxOf(image, 0x000000), QRect()) << "nothing filled";
    // Pixel (9, 15) lies just left of the box edge at device x 10, so the selection frame is drawn
    // even with no outline.
    EXPECT_NE(image.pixel(9, 15) & 0xFFFFFF, 0xFFFFFFu) << "only the highlight frame";
}

TEST(PathElement, OutlineIsStretchedByTheBoxOverItsIntegerBounds)
{
    struct Case {
        const char* what;
        std::vector<PathPoint> outline;
        Rect box;  // 0.01 mm
        float scale;
        QRect filled;  // device pixels
    };
    const Case cases[] = {
        // 100 × 50 units in 2000 × 1000 at 0.5: 1000 × 500 pixels, a scale of 10 both ways.
        {"bounds 100 x 50 at scale 10", Rectangle(0, 0, 100, 50), {0, 0, 2000, 1000}, 0.5f, QRect(0, 0, 1000, 500)},
        {"uneven stretch", Rectangle(0, 0, 100, 50), {100, 200, 1100, 400}, 0.1f, QRect(10, 20, 100, 20)},
        // Bounds (10, 10)-(20, 20): the offset is scaled, not removed.
        {"offset outline drawn shifted", Rectangle(10, 10, 20, 20), {0, 0, 500, 500}, 0.1f, QRect(50, 50, 50, 50)},
        // Truncated bounds 0..9 × 0..4: the fraction lies beyond the box.
        {"fractional bounds truncate", Rectangle(0, 0, 9.5f, 4.5f), {0, 0, 900, 400}, 0.1f, QRect(0, 0, 95, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DPaper paper = Paper254();
        DPath icon(paper);
        icon.SetBounds(c.box);
        // The width and height passed to SetPath are the box's own, the size the outline is
        // stretched to fill.
        icon.SetPath(IconOutline::Make(c.outline), c.box.Width(), c.box.Height());
        icon.fillColor = 0x0000FF;  // red
        const QImage image = Drawn(icon, c.scale, 1010, 510);
        EXPECT_EQ(BoxOf(image, qRgb(255, 0, 0)), c.filled);
    }

    // A hole (alternate fill) scales with the figure.
    std::vector<PathPoint> holed = Rectangle(0, 0, 100, 50);
    // The inner rectangle is appended as a second figure. Under alternate fill, the overlap of the
    // two figures is left unfilled.
    for (const PathPoint& p : Rectangle(40, 20, 60, 30)) holed.push_back(p);
    DPaper paper = Paper254();
    DPath icon(paper);
    icon.SetPath(IconOutline::Make(holed), 2000, 1000);
    const QImage image = Drawn(icon, 0.5f, 1010, 510);
    // The hole spans 40..60 × 20..30 units, which is 400..600 × 200..300 pixels at a stretch of 20
    // and scale 0.5, so (500, 250) is white. (395, 250), just left of it, is filled black.
    EXPECT_EQ(image.pixel(500, 250) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(395, 250) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(999, 499) & 0xFFFFFF, 0u);
    // The fill ends at device x 1000, the box's right edge at 2000 × 0.5.
    EXPECT_EQ(image.pixel(1001, 250) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PathElement, FlatOutlinesAndBackColourDrawNothingExtra)
{
    DPaper paper = Paper254();
    DPath line(paper);
    line.SetPath(IconOutline::Make({{0, 0, 0}, {1, 100, 0}}), 1000, 500);  // one straight line: no height
    EXPECT_EQ(BoxOf(Drawn(line, 0.1f, 120, 70), 0x000000), QRect());
    EXPECT_EQ(line.PointCount(), 2);

    DPath turned(paper);
    turned.SetPath(IconOutline::Make(Rectangle(0, 0, 10, 10)), 500, 300);
    turned.x = 600;
    turned.angle = 90;  // about (60, 0): the body lies at x 30..60
    const QImage plain = Drawn(turned, 0.1f, 120, 70);
    EXPECT_EQ(BoxOf(plain, 0x000000), QRect(30, 0, 30, 50));
    turned.backColor = 0x00FF00;
    EXPECT_EQ(Drawn(turned, 0.1f, 120, 70), plain) << "the background colour is not drawn";
}

TEST(PathElement, RoundTripsThroughItsRecordWithPointTypesIntact)
{
    DPaper paper = Paper254();
    DPath icon(paper);
    // Start, line with a marker, a Bézier triple whose last point closes the figure, a second figure.
    const std::vector<PathPoint> points = {{0x00, 0.5f, 0.25f}, {0x21, 10, 0},  {0x03, 10, 5},  {0x03, 5, 10},
                                           {0x83, 0, 10},       {0x00, 20, 20}, {0xA1, 30, 30}};
    icon.SetPath(IconOutline::Make(points), 3000, 1500);
    icon.x = 40;
    icon.y = -20;
    icon.angle = 180;
    icon.fillColor = 0x112233;
    icon.backColor = 0x445566;
    icon.printable = false;

    const PathRecord record = icon.ToRecord();
    // ToRecord returns the points exactly as given, type bytes included.
    EXPECT_EQ(record.points, points);
    DPath back(paper);
    back.FromRecord(ThroughBytes(record));
    // The reloaded icon writes a record equal to the original one, so every field survives the
    // trip through bytes.
    EXPECT_EQ(back.ToRecord(), record);
    EXPECT_EQ(back.PointCount(), 7);
    std::vector<PathPoint> got = {{9, 9, 9}};
    back.GetPoints(got);
    // With points present, GetPoints replaces the vector's contents instead of appending to them.
    EXPECT_EQ(got, points);

    const DPath copy(icon);  // copies share the one outline
    EXPECT_EQ(copy.GetId(), icon.GetId());
    // The copy points to the very same outline object, not a duplicate.
    EXPECT_EQ(copy.Outline().get(), icon.Outline().get());

    PathRecord empty = record;
    empty.points.clear();
    back.FromRecord(empty);
    EXPECT_EQ(back.PointCount(), 0);
    // A record with no points leaves the icon with no outline at all.
    EXPECT_EQ(back.Outline(), nullptr);
}

}  // namespace path_element_test
