/*
 * Draws with QPainter into small white RGB32 images and counts dark pixels to check the GDI-style
 * helpers. These cover pen dash patterns and caps, inset frames, arc angles, paths built from
 * point-type arrays, integer point bounds, world-transform composition and exact rectangle fills.
 * Print render quality is set before any drawing whose pixel counts are compared, because it
 * leaves antialiasing off; Designer quality turns it on. Path checks read the path elements back
 * as text, which keeps the expected shapes readable.
 */
#include "platform/GdiGraphics.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Dark(const QImage& image, int x, int y)
{
    // A pixel counts as dark when its gray level is below 128, the middle of 0 to 255.
    return qGray(image.pixel(x, y)) < 128;
}

int CountDark(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += Dark(image, x, y);
    return n;
}

// Lengths of the alternating dark and light runs along row y, starting with a dark one.
std::vector<int> Runs(const QImage& image, int y, int from, int to)
{
    std::vector<int> runs;
    // Starting with dark set means a row that begins light yields a leading run of length 0. The
    // last run is pushed after the loop, so the final stretch counts even without a change.
    bool dark = true;
    int length = 0;
    for (int x = from; x < to; ++x) {
        if (Dark(image, x, y) != dark) {
            runs.push_back(length);
            dark = !dark;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    return runs;
}

TEST(GdiPen, LineStylesRepeatTheirDashArrayInPenWidths)
{
    const struct {
        int style;
        // Each unit is one pen width. With w = 3, style 2 gives dark 3, light 3 and a period of 6
        // pixels.
        std::vector<int> units;
    } cases[] = {
        {1, {6, 2, 2, 2, 2, 6, 2, 2, 2, 2}},  // five entries, repeated: the second pass swaps dash and gap
        {2, {1, 1}},
        {3, {3, 2, 1, 2}},
        {4, {3, 1, 1, 1, 1, 1}},
    };
    const int w = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QPen pen = MakeGdiPen(Qt::black, w, c.style);
        EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
        EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
        int period = 0;
        std::vector<int> expected;
        for (int u : c.units) {
            expected.push_back(u * w);
            period += u * w;
        }
        // Three periods are drawn and only the middle one is measured, so neither line end affects
        // the runs. y = 5.5 centres the 3-pixel pen on rows 4 to 6, which includes the measured
        // row 5.
        QImage image = WhiteImage(3 * period, 10);
        QPainter painter(&image);
        SetRenderQuality(painter, RenderQuality::Print);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 5.5), QPointF(3 * period, 5.5));
        painter.end();
        // The first run of a period is a dash; a light run at the end may merge with the next period's start.
        std::vector<int> runs = Runs(image, 5, period, 2 * period);
        EXPECT_EQ(runs, expected);
        // Matching the first period pixel for pixel against the second shows the pattern starts at
        // the line's start with no offset.
        for (int x = 0; x < period; ++x) ASSERT_EQ(Dark(image, x, 5), Dark(image, x + period, 5)) << "x " << x;
    }
    // Styles 0 and 5 have no dash array, and style 7 draws solid.
    EXPECT_TRUE(LineStyleDashes(0).isEmpty());
    EXPECT_TRUE(LineStyleDashes(5).isEmpty());
    EXPECT_EQ(MakeGdiPen(Qt::black, 2, 7).style(), Qt::SolidLine);
}

TEST(GdiPen, FlatCapsAndInsetFramesStayOnTheDesignedPixels)
{
    QImage image = WhiteImage(60, 30);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    painter.setPen(MakeGdiPen(Qt::black, 4));
    painter.drawLine(QPointF(10, 5), QPointF(50, 5));  // rows 3..6, columns 10..49
    DrawInsetRect(painter, MakeGdiPen(Qt::black, 2), RectF{10, 12, 10, 10});
    painter.end();
    // The flat caps stop the line exactly at x = 50, giving 40 dark pixels then 10 light to the
    // edge, and nothing at column 9 before the start.
    EXPECT_EQ(Runs(image, 4, 10, 60), (std::vector<int>{40, 10}));
    EXPECT_FALSE(Dark(image, 9, 4));
    // The frame: a 2-pixel ring inside (10, 12) - (20, 22): 100 - 36 pixels.
    int ring = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 0; x < 60; ++x) ring += Dark(image, x, y);
    EXPECT_EQ(ring, 64);
    EXPECT_TRUE(Dark(image, 10, 12));
    EXPECT_TRUE(Dark(image, 19, 21));
    // (12, 14) is the first pixel past the 2-pixel ring, in the empty centre.
    EXPECT_FALSE(Dark(image, 12, 14));
}

TEST(GdiPath, ArcsUseClockwiseAnglesFromTheXAxis)
{
    // Angles run clockwise on screen because y grows downward. left and top name the quadrant the
    // quarter arc must stay in.
    const struct {
        float start, sweep;
        bool left, top;
    } cases[] = {
        {180, 90, true, true},  // from the left point over the top-left quadrant
        {0, 90, false, false},  // from the right point down to the bottom
        {270, 90, false, true},
        {90, -90, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        QImage image = WhiteImage(101, 101);
        QPainter painter(&image);
        SetRenderQuality(painter, RenderQuality::Print);
        painter.setPen(MakeGdiPen(Qt::black, 1));
        painter.drawPath(ArcPath(RectF{0, 0, 100, 100}, c.start, c.sweep));
        painter.end();
        int inQuadrant = 0, outside = 0;
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 101; ++x) {
                if (!Dark(image, x, y)) continue;
                // Pixels on row or column 50 are accepted for every case because each quarter arc
                // ends on an axis through the centre.
                const bool left = x <= 50, top = y <= 50;
                (left == c.left && top == c.top) || x == 50 || y == 50 ? ++inQuadrant : ++outside;
            }
        // More than 60 pixels: a quarter of a 100-pixel circle is about 78 pixels long.
        EXPECT_GT(inQuadrant, 60);
        EXPECT_EQ(outside, 0);
    }
    // On an ellipse an angle is that of the line from the centre: 45 degrees lies on the diagonal.
    const QPainterPath arc = ArcPath(RectF{0, 0, 200, 100}, 45, 10);
    EXPECT_NEAR(arc.elementAt(0).x - 100, arc.elementAt(0).y - 50, 0.05);  // Bézier approximation
    // Together with the check above, this puts the arc's start on the lower-right diagonal, as
    // clockwise angles with y downward require.
    EXPECT_GT(arc.elementAt(0).x, 100);

    // A rounded box: four arcs and edges in one figure, alternate fill.
    QPainterPath box = NewGdiPath();
    AddArc(box, RectF{0, 0, 20, 20}, 180, 90);
    AddArc(box, RectF{80, 0, 20, 20}, 270, 90);
    AddArc(box, RectF{80, 30, 20, 20}, 0, 90);
    AddArc(box, RectF{0, 30, 20, 20}, 90, 90);
    box.closeSubpath();
    EXPECT_EQ(box.fillRule(), Qt::OddEvenFill);
    int moves = 0;
    for (int i = 0; i < box.elementCount(); ++i) moves += box.elementAt(i).isMoveTo();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(box.boundingRect(), QRectF(0, 0, 100, 50));
    EXPECT_TRUE(box.contains(QPointF(50, 1)));
    // (1, 1) lies in the corner cut away by the first arc, while (50, 1) is just inside the
    // straight top edge.
    EXPECT_FALSE(box.contains(QPointF(1, 1)));
}

// The elements of a path as text: M move, L line, C curve with its two control points, Z where a
// figure's last line returns to its start.
std::string PathText(const QPainterPath& path)
{
    std::string text;
    if (path.isEmpty()) return text;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Curve data elements (the second control point and the end point) get a bare space, so a
        // cubic reads "C x1,y1 x2,y2 x,y". A closing line is an ordinary "L" back to the figure's
        // start.
        const char* kind = e.isMoveTo() ? " M" : e.isLineTo() ? " L" : e.isCurveTo() ? " C" : " ";
        // Coordinates are cut to int, so the cases use whole-number points only.
        text += kind + std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
    }
    // substr(1) drops the first element's leading space. The empty check above keeps it off an
    // empty string, where substr(1) would throw.
    return text.substr(1);
}

TEST(GdiPath, PointTypesBuildFiguresLinesAndBeziers)
{
    struct Case {
        const char* what;
        std::vector<PointF> points;
        std::vector<uint8_t> types;
        std::string expected;
    };
    // The low bits pick start (0), line (1) or Bézier (3), and 0x80 closes the figure with a line
    // back to its start. The cases show that 0x10, 0x20, an opening type on a non-first point, and
    // types beyond the points leave the path unchanged.
    const Case cases[] = {
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 1, 0x81}, "M0,0 L10,0 L10,10 L0,10 L0,0"},
        {"two figures", {{0, 0}, {5, 0}, {5, 5}, {20, 20}, {30, 20}, {30, 30}}, {0, 1, 0x81, 0, 1, 1},
         "M0,0 L5,0 L5,5 L0,0 M20,20 L30,20 L30,30"},
        {"a point after a close opens the next figure", {{0, 0}, {5, 0}, {5, 5}, {9, 9}, {20, 9}},
         {0, 1, 0x81, 1, 1}, "M0,0 L5,0 L5,5 L0,0 M9,9 L20,9"},
        {"first point of any kind opens", {{3, 4}, {8, 4}}, {1, 1}, "M3,4 L8,4"},
        {"bezier triple", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {0, 3, 3, 3}, "M0,0 C0,10 10,10 10,0"},
        {"incomplete bezier joins by lines", {{0, 0}, {0, 10}, {10, 10}}, {0, 3, 3}, "M0,0 L0,10 L10,10"},
        {"markers and dash flags change nothing", {{0, 0}, {10, 0}, {10, 10}}, {0, 0x21, 0x11}, "M0,0 L10,0 L10,10"},
        {"non-finite points are left out", {{0, 0}, {NAN, 1}, {10, INFINITY}, {10, 10}}, {0, 1, 1, 1},
         "M0,0 L10,10"},
        {"extra types are ignored", {{0, 0}, {7, 7}}, {0, 1, 1, 1}, "M0,0 L7,7"},
        {"nothing", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPainterPath path = GdiPathFromPoints(c.points, c.types);
        EXPECT_EQ(PathText(path), c.expected);
        // Every built path uses odd-even fill, the empty one included.
        EXPECT_EQ(path.fillRule(), Qt::OddEvenFill);
    }
}

TEST(GdiPath, PointBoundsTruncateTowardZero)
{
    struct Case {
        const char* what;
        std::vector<PointF> points;
        Rect expected;
    };
    // Rect reads left, top, right, bottom, as the straight-line case shows: x from 0.2 to 100.9
    // gives 0 and 100. Values beyond int32 clamp to its limits.
    const Case cases[] = {
        {"fractions truncate toward zero", {{-1.7f, 2.9f}, {10.9f, -3.2f}, {4, 4}}, {-1, -3, 10, 4}},
        {"one straight line has no height", {{0.2f, 5.5f}, {100.9f, 5.1f}}, {0, 5, 100, 5}},
        {"non-finite points are left out", {{NAN, 0}, {2, 3}, {INFINITY, 9}, {6, 1}}, {2, 1, 6, 3}},
        {"far coordinates stay within int32", {{-1e20f, 0}, {1e20f, 1}}, {INT32_MIN, 0, INT32_MAX, 1}},
        {"no points", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GdiPointBounds(c.points), c.expected);
    }
}

TEST(GdiGraphics, PrependComposesWithTheCallersTransformAndSetReplacesIt)
{
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    painter.setWorldTransform(QTransform::fromTranslate(50, 0));
    GdiMatrix scale;
    scale.Scale(2, 2);

    painter.save();
    // QPainter applies the newer factor first, so (10, 10) is scaled to (20, 20) and then
    // translated to (70, 20).
    PrependWorldTransform(painter, scale);  // scale first, then the caller's translation
    EXPECT_EQ(painter.worldTransform().map(QPointF(10, 10)), QPointF(70, 20));
    // Reading the transform back gives it as a GdiMatrix, scale 2 on both axes and translation 50
    // last.
    EXPECT_EQ(WorldTransform(painter), GdiMatrix(2, 0, 0, 2, 50, 0));
    painter.restore();

    painter.save();
    // Setting the transform drops the caller's translation, so only the scale remains.
    SetWorldTransform(painter, scale);
    EXPECT_EQ(painter.worldTransform().map(QPointF(10, 10)), QPointF(20, 20));
    painter.restore();

    RotateWorldAt(painter, 90, PointF{10, 20});  // the centre stays, then the caller's translation
    EXPECT_EQ(painter.worldTransform().map(QPointF(10, 20)), QPointF(60, 20));
    // (20, 20), 10 pixels right of the centre, turns to 10 below it at (10, 30) before the
    // caller's translation: a clockwise turn on screen.
    EXPECT_EQ(painter.worldTransform().map(QPointF(20, 20)), QPointF(60, 30));
    painter.end();
}

TEST(GdiGraphics, IntegerRectangleFillsCoverExactlyItsPixels)
{
    // Both the helper and a plain path fill must cover exactly x 3 to 12 and y 5 to 8, which is 10
    // × 4 = 40 pixels, with nothing at x 13 or y 9.
    for (const bool usePath : {false, true}) {
        SCOPED_TRACE(usePath ? "path" : "fillRect");
        QImage image = WhiteImage(20, 20);
        QPainter painter(&image);
        SetRenderQuality(painter, RenderQuality::Print);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
        if (usePath) {
            QPainterPath path = NewGdiPath();
            path.addRect(3, 5, 10, 4);
            painter.fillPath(path, Qt::black);
        } else {
            FillRectangle(painter, Qt::black, RectF{3, 5, 10, 4});
        }
        painter.end();
        EXPECT_EQ(CountDark(image), 40);
        EXPECT_TRUE(Dark(image, 3, 5));
        EXPECT_TRUE(Dark(image, 12, 8));
        EXPECT_FALSE(Dark(image, 13, 8));
        EXPECT_FALSE(Dark(image, 12, 9));
    }
    QImage image = WhiteImage(4, 4);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Designer);
    // Designer quality is the antialiased mode, so it is not used where pixel counts are compared.
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
}

}  // namespace
