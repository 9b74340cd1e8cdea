/*
 * Runs the four closed shapes — ellipse, box, diamond and triangle — through shared checks using a
 * table of factories, then covers what only some kinds have: the box's corner radius and the
 * triangle's kinds, handles and proportional resize. Every kind is built from two drag points with
 * CreateAt and handled as a DShape, so the shared tests read bounds, fill and line fields through
 * that base. Drawing tests render at scale 1/8 and compare pixels with Near. Colours keep red in
 * the low byte, so 0x0000FF draws red and 0xFF0000 draws blue.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "ElementTestSupport.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DTriangle.h"

namespace shape_elements_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::Near;
using elementtest::Paper254;

namespace {

using ShapeFactory = std::function<std::unique_ptr<DShape>(DPaper&, Point, Point)>;

// Pairs a name used in test traces with a factory that wraps one kind's CreateAt and returns the
// base pointer, so one loop can build every kind.
struct ShapeKind {
    const char* name;
    ShapeFactory create;
};

const std::vector<ShapeKind>& AllKinds()
{
    // Built once. The order matters: BordersAreOutsideExceptForTheBox picks kinds by position,
    // with 0 ellipse, 1 box, 2 diamond and 3 triangle.
    static const std::vector<ShapeKind> kinds = {
        {"ellipse", [](DPaper& p, Point a, Point b) -> std::unique_ptr<DShape> { return DEllipse::CreateAt(p, a, b); }},
        {"box", [](DPaper& p, Point a, Point b) -> std::unique_ptr<DShape> { return DBox::CreateAt(p, a, b); }},
        {"diamond", [](DPaper& p, Point a, Point b) -> std::unique_ptr<DShape> { return DDiamond::CreateAt(p, a, b); }},
        {"triangle",
         [](DPaper& p, Point a, Point b) -> std::unique_ptr<DShape> { return DTriangle::CreateAt(p, a, b); }},
    };
    return kinds;
}

// Draws the shape on a white canvas at the given scale, without antialiasing.
QImage Drawn(const DElement& shape, float scale, bool selected = false, bool hovered = false, int size = 130)
{
    // The canvas is square, size pixels on each side.
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    shape.Draw(painter, selected, hovered, scale);
    painter.end();
    return image;
}

}  // namespace

TEST(ShapeElements, PaperConstructorsGiveEachKindItsCodeNameAndDefaults)
{
    DPaper paper = Paper254();
    const DEllipse ellipse(paper);
    const DBox box(paper);
    const DDiamond diamond(paper);
    const DTriangle triangle(paper);
    struct Case {
        const DShape* shape;
        ElementType type;
        const char* name;
        int32_t size;
        int32_t id;
    };
    // Ellipse and box default to 10 units on each side, diamond and triangle to 1000. Ids run 1..4
    // in the order the shapes were made on the one paper.
    const Case cases[] = {{&ellipse, ElementType::Ellipse, "椭圆", 10, 1},
                          {&box, ElementType::Box, "矩形", 10, 2},
                          {&diamond, ElementType::Diamond, "菱形", 1000, 3},
                          {&triangle, ElementType::Triangle, "三角形", 1000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->type, c.type);
        EXPECT_EQ(c.shape->GetDisplayName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.shape->GetId(), c.id);
        EXPECT_EQ(c.shape->GetBounds(), (Rect{0, 0, c.size, c.size}));
        EXPECT_EQ(c.shape->lineWidth, 20);
        EXPECT_EQ(c.shape->lineColor, 0);
        EXPECT_EQ(c.shape->fillColor, -1);
        EXPECT_EQ(c.shape->lineStyle, 0);
        EXPECT_EQ(c.shape->angle, 0);
        EXPECT_TRUE(c.shape->printable);
    }
    EXPECT_EQ(box.cornerRadius, 0);
    EXPECT_EQ(triangle.triangleKind, DTriangle::kIsosceles);
}

TEST(ShapeElements, CreateAtSpansTheDragInEitherDirection)
{
    struct Drag {
        Point a, b;
        Rect expected;
    };
    const Drag drags[] = {{{100, 200}, {400, 250}, {100, 200, 400, 250}},
                          {{400, 250}, {100, 200}, {100, 200, 400, 250}},  // up and to the left
                          {{400, 200}, {100, 250}, {100, 200, 400, 250}},  // down and to the left
                          {{300, 300}, {300, 300}, {300, 300, 300, 300}}};  // no minimum size
    for (const ShapeKind& kind : AllKinds()) {
        for (const Drag& d : drags) {
            SCOPED_TRACE(std::string(kind.name) + " from " + d.a.toString() + " to " + d.b.toString());
            DPaper paper = Paper254();
            const std::unique_ptr<DShape> shape = kind.create(paper, d.a, d.b);
            EXPECT_EQ(shape->GetBounds(), d.expected);
            // Id 1 because every drag gets a fresh paper.
            EXPECT_EQ(shape->GetId(), 1);
            EXPECT_EQ(shape->lineWidth, 20);
            EXPECT_EQ(shape->fillColor, -1);
        }
    }
}

TEST(ShapeElements, SetCornerRadiusClampsToHalfTheSmallerSideAndReportsChange)
{
    DPaper paper = Paper254();
    std::unique_ptr<DBox> box = DBox::CreateAt(paper, Point{0, 0}, Point{100, 40});
    struct Step {
        int32_t radius;
        bool changed;
        int32_t result;
    };
    // The box is 100 × 40, so the limit is 20. 50 clamps to 20 and reports a change, and 20 again
    // reports none. -5 clamps to 0, then reports none on repeat. 7 fits and is kept. The return
    // value says only whether cornerRadius changed.
    const Step steps[] = {{50, true, 20}, {20, false, 20}, {-5, true, 0}, {-5, false, 0}, {7, true, 7}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.radius);
        EXPECT_EQ(box->SetCornerRadius(s.radius), s.changed);
        EXPECT_EQ(box->cornerRadius, s.result);
    }
    box->SetCornerRadius(20);
    box->SetBounds(Rect{0, 0, 10, 10});  // a resize keeps a radius that no longer fits
    EXPECT_EQ(box->cornerRadius, 20);
}

TEST(ShapeElements, BordersAreOutsideExceptForTheBox)
{
    struct Case {
        int kind;  // index into AllKinds
        Point p;
        bool inside;
    };
    // Every shape spans (0, 0)-(1000, 1000); the triangle is isosceles with its apex at (500, 0).
    const Case cases[] = {
        {0, {500, 500}, true},   {0, {500, 0}, false},   {0, {0, 500}, false},    {0, {1000, 500}, false},
        {0, {500, 1}, true},     {0, {100, 100}, false},  // inside the box, outside the ellipse
        {1, {0, 0}, true},       {1, {1000, 1000}, true}, {1, {500, 0}, true},     {1, {1001, 500}, false},
        {2, {500, 500}, true},   {2, {500, 0}, false},    {2, {250, 250}, false},  {2, {251, 250}, true},
        {2, {1000, 500}, false}, {2, {999, 500}, true},
        {3, {500, 500}, true},   {3, {500, 0}, false},    {3, {500, 1000}, false}, {3, {500, 999}, true},
        {3, {250, 500}, false},  {3, {251, 500}, true},   {3, {0, 1000}, false},   {3, {100, 100}, false},
    };
    DPaper paper = Paper254();
    for (const Case& c : cases) {
        const ShapeKind& kind = AllKinds()[c.kind];
        SCOPED_TRACE(std::string(kind.name) + " at " + c.p.toString());
        const std::unique_ptr<DShape> shape = kind.create(paper, Point{0, 0}, Point{1000, 1000});
        EXPECT_EQ(shape->ContainsPoint(c.p, 0.1f), c.inside);
    }
}

TEST(ShapeElements, RightTrianglesAndTurnedOrEmptyShapes)
{
    DPaper paper = Paper254();
    std::unique_ptr<DTriangle> right = DTriangle::CreateAt(paper, Point{0, 0}, Point{1000, 1000});
    right->triangleKind = DTriangle::kRight;  // apex at the top-left
    EXPECT_TRUE(right->ContainsPoint(Point{10, 500}, 0.1f));
    EXPECT_FALSE(right->ContainsPoint(Point{0, 500}, 0.1f));  // on the upright edge
    // (900, 500) falls outside the slanted side of the right triangle.
    EXPECT_FALSE(right->ContainsPoint(Point{900, 500}, 0.1f));

    // Turned a quarter clockwise about (0, 0), the 1000 × 200 body lies at x -200..0, y 0..1000.
    for (const ShapeKind& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<DShape> shape = kind.create(paper, Point{0, 0}, Point{1000, 200});
        shape->angle = 90;
        EXPECT_TRUE(shape->ContainsPoint(Point{-100, 500}, 0.1f));
        EXPECT_FALSE(shape->ContainsPoint(Point{500, 100}, 0.1f));

        std::unique_ptr<DShape> flat = kind.create(paper, Point{0, 0}, Point{1000, 0});
        // A zero-height shape contains no point, even one on its own edge.
        EXPECT_FALSE(flat->ContainsPoint(Point{500, 0}, 0.1f));
        HitResult hit;
        EXPECT_TRUE(flat->HitTest(Point{1000, 0}, hit, 1.0f, false));  // its handles still answer
    }
}

TEST(ShapeElements, TriangleHasOnlyTheEdgeMiddleHandles)
{
    DPaper paper = Paper254();
    std::unique_ptr<DTriangle> triangle = DTriangle::CreateAt(paper, Point{0, 0}, Point{1000, 800});
    struct Case {
        Point p;
        int32_t handle;  // -1: no hit
    };
    // Handles 1, 3, 5 and 7 sit at the middles of the top, right, bottom and left sides, and the
    // corners and the centre do not answer. (530, 30) is 30 units off the top middle on each axis
    // and hits, while (531, 0) is 31 off and misses.
    const Case cases[] = {{{500, 0}, 1},  {{1000, 400}, 3}, {{500, 800}, 5},   {{0, 400}, 7},     {{530, 30}, 1},
                          {{531, 0}, -1}, {{0, 0}, -1},     {{1000, 0}, -1},   {{1000, 800}, -1}, {{0, 800}, -1},
                          {{500, 400}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        HitResult hit;
        // Seeded with -1 and expected back unchanged on a miss, so a miss must leave hit.handle
        // alone.
        hit.handle = -1;
        EXPECT_EQ(triangle->HitTest(c.p, hit, 1.0f, false), c.handle >= 0);
        EXPECT_EQ(hit.handle, c.handle);
        if (c.handle >= 0) {
            EXPECT_EQ(hit.element, triangle.get());
            EXPECT_EQ(hit.bounds, (Rect{0, 0, 1000, 800}));
        }
    }
    // Turned a quarter, the top handle lies left of the anchor.
    triangle->angle = 90;
    HitResult hit;
    // The top middle (500, 0) in the element's frame lands at (0, 500) on the page.
    ASSERT_TRUE(triangle->HitTest(Point{0, 500}, hit, 1.0f, false));
    EXPECT_EQ(hit.handle, 1);
}

TEST(ShapeElements, TriangleResizeKeepsTheKindsProportion)
{
    struct Case {
        const char* what;
        int32_t kind;
        int32_t angle;
        int32_t handle;
        Point total;
        Rect start;
        Rect expected;
    };
    // 866 is about 1000 × √3/2, the equilateral height for width 1000.
    const Rect equilateral{0, 0, 1000, 866};
    const Rect square{0, 0, 1000, 1000};
    const Case cases[] = {
        {"equilateral top up 134, right side fixed", 0, 0, 1, {0, -134}, equilateral, {-155, -134, 1000, 866}},
        {"equilateral right", 0, 0, 3, {155, 0}, equilateral, {0, 0, 1155, 1000}},
        {"equilateral bottom, left side fixed", 0, 0, 5, {0, 134}, equilateral, {0, 0, 1155, 1000}},
        {"equilateral left, bottom fixed", 0, 0, 7, {-155, 0}, equilateral, {-155, -134, 1000, 866}},
        {"unknown kind acts as equilateral", 9, 0, 3, {155, 0}, equilateral, {0, 0, 1155, 1000}},
        {"right isosceles right: height follows", 3, 0, 3, {500, 0}, square, {0, 0, 1500, 1500}},
        {"right isosceles top: width follows", 3, 0, 1, {0, 200}, square, {200, 200, 1000, 1000}},
        {"isosceles right: free", 1, 0, 3, {500, 70}, square, {0, 0, 1500, 1000}},
        {"right-angled top: free", 2, 0, 1, {40, -100}, square, {0, -100, 1000, 1000}},
        {"top below the bottom stops at height 1", 1, 0, 1, {0, 5000}, square, {0, 999, 1000, 1000}},
        {"left past the right stops at width 1", 1, 0, 7, {5000, 0}, square, {999, 0, 1000, 1000}},
        {"corner handle changes nothing", 1, 0, 4, {300, 300}, square, square},
        // Turned 90: a drag down is a drag right in the element's frame.
        {"turned right", 1, 90, 3, {0, 100}, square, {0, 0, 1100, 1000}},
        {"turned left keeps the right side in place", 1, 90, 7, {0, 100}, square, {0, 100, 900, 1100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DPaper paper = Paper254();
        std::unique_ptr<DTriangle> triangle =
            DTriangle::CreateAt(paper, Point{c.start.left, c.start.top}, Point{c.start.right, c.start.bottom});
        triangle->triangleKind = c.kind;
        triangle->angle = c.angle;
        // Only the totals and the start box drive the resize. The step values passed before them
        // stay zero.
        triangle->ResizeByHandle(c.handle, 0, 0, 0, 0, c.total.x, c.total.y, false, c.start);
        EXPECT_EQ(triangle->GetBounds(), c.expected);
    }
}

TEST(ShapeElements, FillNegativeIsNoneAndZeroIsBlackForEveryShape)
{
    // 800 × 800 at (80, 80), scale 1/8: the device box is (10, 10, 100, 100), centre (60, 60).
    struct Fill {
        int32_t colour;
        QRgb centre;
    };
    // -1 leaves the centre white, 0 fills black, and the bytes read in reverse, so 0x804020 draws
    // rgb(0x20, 0x40, 0x80).
    const Fill fills[] = {{-1, qRgb(255, 255, 255)}, {0, qRgb(0, 0, 0)}, {0x0000FF, qRgb(255, 0, 0)},
                          {0x804020, qRgb(0x20, 0x40, 0x80)}};
    for (const ShapeKind& kind : AllKinds()) {
        for (const Fill& f : fills) {
            SCOPED_TRACE(std::string(kind.name) + " fill " + std::to_string(f.colour));
            DPaper paper = Paper254();
            std::unique_ptr<DShape> shape = kind.create(paper, Point{80, 80}, Point{880, 880});
            shape->fillColor = f.colour;
            shape->lineColor = 0xFF0000;  // blue outline
            const QImage image = Drawn(*shape, 0.125f);
            EXPECT_TRUE(Near(image.pixel(60, 60), f.centre)) << std::hex << image.pixel(60, 60);
            // 880 units at 1/8 is device y 110, where every kind's outline has its bottom edge.
            // Row 118 lies past the outline and stays white.
            EXPECT_TRUE(Near(image.pixel(60, 110), qRgb(0, 0, 255)));  // bottom edge of every outline
            EXPECT_TRUE(Near(image.pixel(60, 118), qRgb(255, 255, 255)));
        }
    }
}

TEST(ShapeElements, CornerRadiusRoundsBeforeItDoubles)
{
    // Radius 20 at scale 1/8 is 2.5 device pixels: rounded to 3, an arc of diameter 6. Drawn
    // magnified 20 times, the arc's radius is 60 pixels and it crosses the corner's diagonal
    // 60 × (1 - 1/√2) = 17.6 pixels in; diameter 5 would give 14.6, diameter 4 11.7.
    DPaper paper = Paper254();
    std::unique_ptr<DBox> box = DBox::CreateAt(paper, Point{80, 80}, Point{160, 160});
    ASSERT_TRUE(box->SetCornerRadius(20));
    box->fillColor = 0;
    box->lineWidth = 0;
    QImage image = Canvas(500, 500);
    QPainter painter(&image);
    painter.scale(20, 20);
    box->Draw(painter, false, false, 0.125f);
    painter.end();

    const int corner = 200;  // device (10, 10)
    int firstDark = -1;
    // Walks the corner's diagonal inward to the first dark pixel. Bounds of 16..18 accept only the
    // 17.6 of diameter 6, not 14.6 or 11.7.
    for (int k = 0; k < 60 && firstDark < 0; ++k)
        if (qGray(image.pixel(corner + k, corner + k)) < 128) firstDark = k;
    EXPECT_GE(firstDark, 16);
    EXPECT_LE(firstDark, 18);
    // The straight edges start where the arcs end, 3 device pixels from the corner.
    EXPECT_LT(qGray(image.pixel(corner + 61, corner + 1)), 128);
    EXPECT_GT(qGray(image.pixel(corner + 10, corner + 1)), 128);
    EXPECT_LT(qGray(image.pixel(corner + 1, corner + 61)), 128);
}

TEST(ShapeElements, HighlightFrameIsGreenWhenSelectedAndBlueWhenHovered)
{
    struct Case {
        bool selected, hovered;
        QRgb frame;
    };
    // Selection wins over hover when both are set.
    const Case cases[] = {{true, false, qRgba(0, 255, 0, 128)},
                          {true, true, qRgba(0, 255, 0, 128)},
                          {false, true, qRgba(0, 0x9B, 0xDE, 128)},
                          {false, false, qRgba(0, 0, 0, 0)}};
    for (const ShapeKind& kind : AllKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + (c.selected ? " selected" : "") + (c.hovered ? " hovered" : ""));
            DPaper paper = Paper254();
            std::unique_ptr<DShape> shape = kind.create(paper, Point{80, 80}, Point{880, 880});
            QImage image = Canvas(130, 130, Qt::transparent);
            QPainter painter(&image);
            shape->Draw(painter, c.selected, c.hovered, 0.125f);
            painter.end();
            // The frame is 4 pixels wide just outside the device box (10, 10, 100, 100).
            for (const QPoint p : {QPoint(7, 60), QPoint(112, 60), QPoint(60, 6), QPoint(60, 113)})
                EXPECT_TRUE(Near(image.pixel(p), c.frame)) << p.x() << "," << p.y() << " " << std::hex << image.pixel(p);
            // Column 5 lies past the 4-pixel frame and stays fully transparent.
            EXPECT_EQ(qAlpha(image.pixel(5, 60)), 0);
        }
    }
}

TEST(ShapeElements, TurnedShapeDrawsAboutItsTopLeftCorner)
{
    // 800 × 400 at (800, 80), turned 90: the device box (100, 10, 100, 50) covers x 50..100, y 10..110.
    DPaper paper = Paper254();
    std::unique_ptr<DBox> box = DBox::CreateAt(paper, Point{800, 80}, Point{1600, 480});
    box->fillColor = 0;
    box->angle = 90;
    const QImage image = Drawn(*box, 0.125f);
    EXPECT_TRUE(Near(image.pixel(75, 100), qRgb(0, 0, 0)));
    // (120, 30) would be inside the unturned box (100..200 × 10..60), so staying white shows the
    // body really turned.
    EXPECT_TRUE(Near(image.pixel(120, 30), qRgb(255, 255, 255)));
}

TEST(ShapeElements, EveryShapeRoundTripsThroughItsRecord)
{
    DPaper paper = Paper254();
    // Offsets every field by seed, so each shape carries values of its own.
    const auto fill = [](DShape& s, int32_t seed) {
        s.printable = false;
        s.x = -120 + seed;
        s.y = 340 + seed;
        s.width = 5600 + seed;
        s.height = 780 + seed;
        s.angle = 270;
        s.lineWidth = 35 + seed;
        s.lineColor = 0x123456 + seed;
        s.fillColor = 0x00ABCDEF - seed;
        s.lineStyle = 3;
    };
    // Bounds are compared through GetBounds, which checks x, y, width and height together.
    const auto same = [](const DShape& a, const DShape& b) {
        EXPECT_EQ(a.printable, b.printable);
        EXPECT_EQ(a.GetBounds(), b.GetBounds());
        EXPECT_EQ(a.angle, b.angle);
        EXPECT_EQ(a.lineWidth, b.lineWidth);
        EXPECT_EQ(a.lineColor, b.lineColor);
        EXPECT_EQ(a.fillColor, b.fillColor);
        EXPECT_EQ(a.lineStyle, b.lineStyle);
    };
    {
        SCOPED_TRACE("ellipse");
        DEllipse e(paper), back(paper);
        fill(e, 1);
        back.FromRecord(elementtest::ThroughBytes(e.ToRecord()));
        same(e, back);
    }
    {
        SCOPED_TRACE("diamond");
        DDiamond d(paper), back(paper);
        fill(d, 2);
        back.FromRecord(elementtest::ThroughBytes(d.ToRecord()));
        same(d, back);
    }
    {
        SCOPED_TRACE("box");
        DBox b(paper), back(paper);
        fill(b, 3);
        b.cornerRadius = 150;
        back.FromRecord(elementtest::ThroughBytes(b.ToRecord()));
        same(b, back);
        // The box's corner radius travels in its record alongside the shared fields.
        EXPECT_EQ(back.cornerRadius, 150);
    }
    {
        SCOPED_TRACE("triangle");
        DTriangle t(paper), back(paper);
        fill(t, 4);
        t.triangleKind = DTriangle::kRightIsosceles;
        back.FromRecord(elementtest::ThroughBytes(t.ToRecord()));
        same(t, back);
        // The triangle kind travels in its record alongside the shared fields.
        EXPECT_EQ(back.triangleKind, DTriangle::kRightIsosceles);
    }
}

TEST(ShapeElements, CopiesKeepTheIdAndEveryField)
{
    DPaper paper = Paper254();
    DBox box(paper);
    box.cornerRadius = 3;
    box.fillColor = 0x00FF00;
    box.MoveBy(5, -7);
    const DBox copy(box);
    EXPECT_EQ(copy.GetId(), box.GetId());
    // The default 10 × 10 box moved by (5, -7).
    EXPECT_EQ(copy.GetBounds(), (Rect{5, -7, 15, 3}));
    EXPECT_EQ(copy.cornerRadius, 3);
    EXPECT_EQ(copy.fillColor, 0x00FF00);
    // The counter is still 1 after the copy, so copying a box does not draw a new id from the
    // paper.
    EXPECT_EQ(paper.elementCounter, 1);
}

}  // namespace shape_elements_test
