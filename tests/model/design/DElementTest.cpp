/*
 * Tests of the element base through TestBox, a rectangle anchored at its top-left corner, and
 * BareElement, which adds only Clone. They cover ids taken from the paper's counter, handle hits,
 * resizing by handle, quarter turns, containment, and the drawing of selections and highlights,
 * plus the DSelect rubber band. Handles are numbered 0 to 7 clockwise from the top-left corner,
 * with the mid-edge handles odd. A turned element rotates about its anchor, so points on the label
 * are turned back into the element's own frame before being tested.
 */
#include "model/design/DElement.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "model/design/DSelect.h"
#include "tests/model/design/ElementTestSupport.h"

namespace d_element_test {

using namespace morvak;
using elementtest::Paper254;

namespace {

// A rectangle element of its own size anchored at (x, y); remembers the bounds a resize began with.
class TestBox : public DElement {
public:
    // The base constructor takes the next id from the paper's counter; SetBounds then sets the
    // anchor and size.
    TestBox(DPaper& paper, Rect bounds) : DElement(paper, ElementType::Box) { SetBounds(bounds); }

    std::unique_ptr<DElement> Clone() const override { return std::make_unique<TestBox>(*this); }

    Rect GetBounds() const override { return Rect{x, y, x + width, y + height}; }
    void SetBounds(const Rect& r) override
    {
        x = r.left;
        y = r.top;
        width = r.Width();
        height = r.Height();
    }
    // Records the bounds a resize starts from; HitTest calls it only when its last argument is
    // true, as the hit tests check.
    void BeginResize(const Rect& bounds) override { beginBounds = bounds; }

    int32_t width = 0;
    int32_t height = 0;
    // Starts at a value no test box has, and tests reset it to Rect{} before a hit to see whether
    // BeginResize ran.
    Rect beginBounds{-1, -1, -1, -1};
};

// Only the base's operations: empty bounds.
class BareElement : public DElement {
public:
    // Without a bounds override it keeps the base's empty bounds, whatever its type.
    explicit BareElement(DPaper& paper) : DElement(paper, ElementType::Line) {}

    std::unique_ptr<DElement> Clone() const override { return std::make_unique<BareElement>(*this); }
};

}  // namespace

TEST(DElement, IdsComeFromThePaperCounterAndARubberBandTakesOne)
{
    DPaper paper;
    TestBox first(paper, Rect{});
    {
        // The band is destroyed at the end of the scope, but its id 2 is not handed out again.
        DSelect band(paper, Point{0, 0}, Point{10, 10});
        EXPECT_EQ(band.GetId(), 2);
    }
    TestBox next(paper, Rect{});
    EXPECT_EQ(first.GetId(), 1);
    EXPECT_EQ(next.GetId(), 3);
    EXPECT_EQ(paper.elementCounter, 3);

    // Copying an element keeps its id and takes nothing from the counter.
    const TestBox copy(next);  // snapshots keep the id
    EXPECT_EQ(copy.GetId(), 3);
    EXPECT_EQ(paper.elementCounter, 3);

    EXPECT_EQ(first.type, ElementType::Box);
    EXPECT_EQ(first.paper, &paper);
    EXPECT_EQ(first.selectionMark, 0);
    EXPECT_TRUE(first.printable);
    EXPECT_EQ(first.angle, 0);
}

TEST(DElement, BaseHasEmptyBoundsAndItsHandlesLieAtTheOrigin)
{
    DPaper paper = Paper254();
    BareElement e(paper);
    EXPECT_EQ(e.GetBounds(), Rect{});
    EXPECT_EQ(e.GetRotatedBounds(), Rect{});
    EXPECT_FALSE(e.ContainsPoint(Point{0, 0}, 1.0f));
    EXPECT_FALSE(e.HasDataSource());
    EXPECT_EQ(e.GetDisplayName(), QStringLiteral("未命名控件"));

    HitResult hit;
    // All eight handles of an empty rectangle sit at (0, 0); (5, -5) is within reach of each, and
    // the lowest index, 0, wins.
    ASSERT_TRUE(e.HitTest(Point{5, -5}, hit, 1.0f, true));
    EXPECT_EQ(hit.handle, 0);
    EXPECT_EQ(hit.element, &e);
}

TEST(DElement, HandlesAreHitAtExactlyTheToleranceAndMissedOneUnitPast)
{
    DPaper paper = Paper254();
    TestBox box(paper, Rect{1000, 1000, 1400, 1200});  // handles at least 100 apart
    const Point handles[8] = {{1000, 1000}, {1200, 1000}, {1400, 1000}, {1400, 1100},
                              {1400, 1200}, {1200, 1200}, {1000, 1200}, {1000, 1100}};
    // The tolerance is 30 label units at zoom 1 and 15 at zoom 2, a fixed screen distance; a box
    // 400 by 200 keeps its handles at least 100 apart, so no point reaches two of them.
    const struct {
        float zoom;
        int32_t t;
    } zooms[] = {{1.0f, 30}, {2.0f, 15}};
    for (const auto& z : zooms) {
        for (int32_t h = 0; h < 8; ++h) {
            SCOPED_TRACE(testing::Message() << "zoom " << z.zoom << " handle " << h);
            const Point c = handles[h];
            HitResult hit;
            box.beginBounds = Rect{};
            // Offsetting both axes by the full tolerance still hits, so each axis is tested on its
            // own: the diagonal distance here is about 42 at zoom 1.
            ASSERT_TRUE(box.HitTest(Point{c.x + z.t, c.y - z.t}, hit, z.zoom, true));
            EXPECT_EQ(hit.handle, h);
            EXPECT_EQ(hit.index, 0);
            EXPECT_EQ(hit.row, 0);
            EXPECT_EQ(hit.element, &box);
            EXPECT_EQ(hit.bounds, box.GetBounds());
            EXPECT_EQ(box.beginBounds, box.GetBounds());

            HitResult untouched;
            untouched.handle = 99;
            // One unit beyond on either axis misses, and a miss leaves the HitResult as it was.
            EXPECT_FALSE(box.HitTest(Point{c.x - z.t - 1, c.y}, untouched, z.zoom, true));
            EXPECT_FALSE(box.HitTest(Point{c.x, c.y + z.t + 1}, untouched, z.zoom, true));
            EXPECT_EQ(untouched.handle, 99);
            EXPECT_EQ(untouched.element, nullptr);
        }
    }

    HitResult noBegin;
    box.beginBounds = Rect{};
    ASSERT_TRUE(box.HitTest(Point{1000, 1000}, noBegin, 1.0f, false));
    EXPECT_EQ(box.beginBounds, Rect{});
}

TEST(DElement, TheLowerHandleWinsWhenSeveralAreNear)
{
    DPaper paper = Paper254();
    // The handles of a 60 by 60 box lie 30 apart, within one tolerance of each other.
    TestBox box(paper, Rect{1000, 1000, 1060, 1060});
    HitResult hit;
    ASSERT_TRUE(box.HitTest(Point{1060, 1040}, hit, 1.0f, false));  // near 3, 4 and 5
    // Handle 4 is 20 away and handle 5 is 30 away on x, both within reach, but 3 is the lowest
    // index.
    EXPECT_EQ(hit.handle, 3);
    ASSERT_TRUE(box.HitTest(Point{1030, 1030}, hit, 1.0f, false));  // near all eight
    EXPECT_EQ(hit.handle, 0);
}

TEST(DElement, HitTestTurnsThePointIntoTheElementFrame)
{
    DPaper paper = Paper254();
    TestBox box(paper, Rect{1000, 1000, 1400, 1200});
    box.angle = 90;  // the bottom-right corner lies at (800, 1400) on the label
    HitResult hit;
    // The frame corner's offset (400, 200) from the anchor, turned 90 degrees with y pointing
    // down, becomes (-200, 400), which lands at (800, 1400); the label point is turned back and
    // hits handle 4.
    ASSERT_TRUE(box.HitTest(Point{800, 1400}, hit, 1.0f, false));
    EXPECT_EQ(hit.handle, 4);
    EXPECT_FALSE(box.HitTest(Point{1400, 1200}, hit, 1.0f, false));
}

TEST(DElement, ResizeByEachHandleMovesItsEdgesButNeverPastTheOpposite)
{
    const Rect start{100, 200, 500, 600};
    const struct {
        int32_t handle;
        int32_t dx, dy;
        Rect expected;
    } cases[] = {
        {0, 30, -40, {130, 160, 500, 600}},
        {1, 30, -40, {100, 160, 500, 600}},
        {2, 30, -40, {100, 160, 530, 600}},
        {3, 30, -40, {100, 200, 530, 600}},
        {4, 30, -40, {100, 200, 530, 560}},
        {5, 30, -40, {100, 200, 500, 560}},
        {6, 30, -40, {130, 200, 500, 560}},
        {7, 30, -40, {130, 200, 500, 600}},
        {8, 30, -40, start},
        {-1, 30, -40, start},
        {7, 10000, 0, {499, 200, 500, 600}},
        {1, 0, 10000, {100, 599, 500, 600}},
        {4, -10000, -10000, {100, 200, 101, 201}},
        {0, 10000, 10000, {499, 599, 500, 600}},
    };
    DPaper paper;
    // Each handle moves only its own edges by dx and dy, and handles 8 and -1 change nothing; an
    // edge dragged past its opposite stops one unit short, so handle 7 moved by 10000 puts left at
    // 499 against a right edge of 500.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " by (" << c.dx << ", " << c.dy << ")");
        TestBox box(paper, start);
        box.ResizeByHandle(c.handle, 7, 7, 999, 999, c.dx, c.dy, true, start);  // steps, index, row, Shift unused
        EXPECT_EQ(box.GetBounds(), c.expected);
    }
}

TEST(DElement, ResizingATurnedElementKeepsTheOppositeCornerOnTheLabel)
{
    DPaper paper = Paper254();
    const Rect start{1000, 1000, 1400, 1200};

    // The label move (0, 50), turned back by 90 degrees, is (50, 0) in the frame, so the right
    // edge grows to 1450.
    TestBox right(paper, start);
    right.angle = 90;
    right.ResizeByHandle(3, 0, 0, 0, 0, 0, 50, false, start);  // down on the label is right in the frame
    EXPECT_EQ(right.GetBounds(), (Rect{1000, 1000, 1450, 1200}));

    TestBox corner(paper, start);
    corner.angle = 90;
    // The label move (-20, 30), turned back, is (30, 20) in the frame, which gives a 370 by 180
    // box; the anchor then shifts to (980, 1030) so that the anchor plus the turned (370, 180)
    // lands again on (800, 1400).
    corner.ResizeByHandle(0, 0, 0, 0, 0, -20, 30, false, start);
    EXPECT_EQ(corner.GetBounds(), (Rect{980, 1030, 1350, 1210}));  // the anchor follows the pointer
    HitResult hit;
    ASSERT_TRUE(corner.HitTest(Point{800, 1400}, hit, 1.0f, false));  // bottom-right stayed put
    EXPECT_EQ(hit.handle, 4);
}

TEST(DElement, FourQuarterTurnsGiveTheOriginalGeometry)
{
    DPaper paper = Paper254();
    for (const int32_t angle : {0, 30, 270}) {
        SCOPED_TRACE(angle);
        TestBox box(paper, Rect{100, 200, 400, 250});
        box.angle = angle;
        // On Paper254 one turn moves the box to (4800, 100) and keeps its 300 by 50 size rather
        // than swapping it; the angle rises by 90 modulo 360 from 30 as well as from quarter-turn
        // starts.
        box.Rotate90();
        EXPECT_EQ(box.GetBounds(), (Rect{4800, 100, 5100, 150}));
        EXPECT_EQ(box.angle, (angle + 90) % 360);
        for (int i = 0; i < 3; ++i) box.Rotate90();
        EXPECT_EQ(box.GetBounds(), (Rect{100, 200, 400, 250}));
        EXPECT_EQ(box.angle, angle);
    }
}

TEST(DElement, ContainsPointIncludesTheEdges)
{
    DPaper paper = Paper254();
    TestBox box(paper, Rect{1000, 1000, 1400, 1200});
    const struct {
        Point p;
        bool inside;
    } cases[] = {
        {{1000, 1000}, true},  {{1400, 1200}, true}, {{1200, 1100}, true},  {{999, 1100}, false},
        {{1401, 1100}, false}, {{1200, 999}, false}, {{1200, 1201}, false},
    };
    // Points on all four edges count as inside; points one unit outside do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.toString());
        EXPECT_EQ(box.ContainsPoint(c.p, 1.0f), c.inside);
    }

    box.angle = 90;
    // At 90 degrees the box hangs left of the anchor: (900, 1100) is offset (-100, 100), which
    // turns back to (100, 100) inside, while (1100, 1100) turns back to (100, -100), outside.
    EXPECT_TRUE(box.ContainsPoint(Point{900, 1100}, 1.0f));
    EXPECT_TRUE(box.ContainsPoint(Point{800, 1400}, 1.0f));
    EXPECT_FALSE(box.ContainsPoint(Point{1100, 1100}, 1.0f));

    TestBox flat(paper, Rect{0, 0, 100, 0});
    // A box of zero height contains no point, not even one on its only edge.
    EXPECT_FALSE(flat.ContainsPoint(Point{50, 0}, 1.0f));
}

TEST(DElement, RotatedBoundsOfAnElementAnchoredAtItsCornerAreItsBounds)
{
    DPaper paper;
    TestBox box(paper, Rect{100, 200, 400, 250});
    box.angle = 45;
    EXPECT_EQ(box.GetRotatedBounds(), box.GetBounds());
}

TEST(DSelect, SpansTheDragInEitherDirection)
{
    DPaper paper;
    const DSelect band(paper, Point{300, 100}, Point{100, 400});
    EXPECT_EQ(band.type, ElementType::Select);
    // The corners are ordered whatever the direction of the drag, and width and height come from
    // the ordered rectangle.
    EXPECT_EQ(band.GetBounds(), (Rect{100, 100, 300, 400}));
    EXPECT_EQ(band.width, 200);
    EXPECT_EQ(band.height, 300);
}


namespace {

QImage Canvas()
{
    // Transparent, so any pixel nothing was drawn on reads as kNone.
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Colours match when every channel is within 1 (premultiplied storage rounds translucent colours).
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QRgb expected)
{
    const QRgb got = image.pixel(x, y);
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (close(qAlpha(got), qAlpha(expected)) && close(qRed(got), qRed(expected)) &&
        close(qGreen(got), qGreen(expected)) && close(qBlue(got), qBlue(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                                         << ", expected 0x" << expected;
}

constexpr QRgb kNone = 0x00000000;

}  // namespace

TEST(DSelect, DrawsADashedCyanRectangleAtTheScale)
{
    DPaper paper;
    const DSelect band(paper, Point{100, 100}, Point{304, 396});  // (10, 10, 20, 30) at scale 0.1, rounded
    QImage image = Canvas();
    {
        QPainter painter(&image);
        band.Draw(painter, false, false, 0.1f);
    }
    const QRgb cyan = 0xFF00FFFF;
    // The top edge starts at x 10; with a {4, 4} dash, pixels 10 to 13 are drawn, 14 to 17 are
    // left clear and 18 to 21 are drawn again, hence the checks at 12, 15 and 19.
    EXPECT_TRUE(PixelIs(image, 10, 10, cyan));
    EXPECT_TRUE(PixelIs(image, 12, 10, cyan));
    EXPECT_TRUE(PixelIs(image, 15, 10, kNone));  // a gap of the {4, 4} dash
    EXPECT_TRUE(PixelIs(image, 19, 10, cyan));
    EXPECT_TRUE(PixelIs(image, 20, 20, kNone));  // hollow
    EXPECT_TRUE(PixelIs(image, 9, 10, kNone));
    // The right edge rounds from 30.4 to 30, so x 31 lies outside.
    EXPECT_TRUE(PixelIs(image, 31, 12, kNone));
}

TEST(DElement, HighlightFramesAreTranslucentAndInsideTheGrownRectangle)
{
    DPaper paper;
    const TestBox box(paper, Rect{});
    const struct {
        const char* name;
        bool useFloat;
        bool selected;
        QRgb colour;
    } cases[] = {
        {"integer, selected", false, true, 0x8000FF00},
        {"float, hovered", true, false, 0x80009BDE},
    };
    // Both calls grow (20, 20, 40, 30) by 4 on each side, so the stroke covers x 16 to 19 and 60
    // to 63, and y 16 to 19 and 50 to 53.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Canvas();
        {
            QPainter painter(&image);
            if (c.useFloat)
                box.DrawHighlightFrame(painter, RectF{20.7f, 20.9f, 40.5f, 30.2f}, c.selected);  // truncates alike
            else
                box.DrawHighlightRect(painter, 20, 20, 40, 30, c.selected);
        }
        // The frame is (16, 16, 48, 38); its 4-pixel stroke lies inside it.
        for (const auto& p : {QPoint(16, 30), QPoint(19, 30), QPoint(60, 30), QPoint(63, 30), QPoint(40, 16),
                              QPoint(40, 19), QPoint(40, 50), QPoint(40, 53), QPoint(16, 16), QPoint(63, 53)})
            EXPECT_TRUE(PixelIs(image, p.x(), p.y(), c.colour));
        for (const auto& p : {QPoint(15, 30), QPoint(20, 30), QPoint(59, 30), QPoint(64, 30), QPoint(40, 15),
                              QPoint(40, 20), QPoint(40, 49), QPoint(40, 54)})
            EXPECT_TRUE(PixelIs(image, p.x(), p.y(), kNone));
    }
}

TEST(DElement, SelectionHandlesTurnAboutTheScaledCorner)
{
    DPaper paper;
    TestBox box(paper, Rect{300, 100, 600, 300});  // (30, 10)-(60, 30) at scale 0.1
    box.angle = 90;
    QImage image = Canvas();
    {
        QPainter painter(&image);
        // Handles are drawn at the scaled points turned about the scaled anchor (30, 10); handle 3
        // at (60, 20) is offset (30, 10), which turns to (-10, 30) and lands at (20, 40).
        box.DrawSelection(painter, QPen(QColor(0xFF, 0, 0), 1.0), QBrush(QColor(0, 0, 0xFF)), 0.1f);
    }
    const QRgb blue = 0xFF0000FF;
    EXPECT_TRUE(PixelIs(image, 20, 40, blue));   // handle 3: (60, 20) turned about (30, 10)
    EXPECT_TRUE(PixelIs(image, 10, 40, blue));   // handle 4: (60, 30) turned
    EXPECT_TRUE(PixelIs(image, 60, 20, kNone));  // where handle 3 would be unturned
    EXPECT_EQ(qRed(image.pixel(30, 14)), 0xFF);  // the outline of handle 0 (radius 4 around (30, 10))
}

}  // namespace d_element_test
