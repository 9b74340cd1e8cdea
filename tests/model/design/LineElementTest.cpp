/*
 * Exercises the line element through its public surface: creating a line by default and by drag,
 * setting bounds and moving, hit-testing endpoints and body, dragging endpoints with and without
 * Shift, quarter turns, drawing dash styles, drawing highlights and selection dots, and
 * round-tripping through its record. Each test takes its own Paper254 paper, and ids count up with
 * every element made on that paper, so the drag-created line in the first test gets id 2.
 * Coordinates are in model units. Drawing calls take a scale from units to device pixels: at
 * 0.125, 80 units become 10 pixels.
 */
#include "model/design/DLine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "ElementTestSupport.h"

namespace line_element_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::DarkLightRuns;
using elementtest::Near;
using elementtest::Paper254;

namespace {

// Keeps the two endpoints in order, so a line and its reversal compare unequal. The defaulted
// equality compares start, then end.
struct Ends {
    Point start, end;
    friend bool operator==(const Ends&, const Ends&) = default;
};

// Reads the raw x, y, x2, y2 fields rather than GetBounds, because the bounds are normalised and
// lose which end is which.
Ends EndsOf(const DLine& line)
{
    return Ends{Point{line.x, line.y}, Point{line.x2, line.y2}};
}

// Text for failure messages, written as start-end.
std::string Describe(const Ends& e)
{
    return e.start.toString() + "-" + e.end.toString();
}

}  // namespace

TEST(LineElement, DefaultsAndCreateAt)
{
    DPaper paper = Paper254();
    const DLine line(paper);
    EXPECT_EQ(line.type, ElementType::Line);
    EXPECT_EQ(line.GetDisplayName(), QStringLiteral("直线"));
    // Id 1 because this is the first element made on the fresh paper; the drag-created line below
    // takes 2.
    EXPECT_EQ(line.GetId(), 1);
    EXPECT_EQ(EndsOf(line), (Ends{{0, 0}, {0, 0}}));
    EXPECT_EQ(line.lineWidth, 20);
    EXPECT_EQ(line.lineColor, 0);
    EXPECT_EQ(line.lineStyle, 0);

    const std::unique_ptr<DLine> drawn = DLine::CreateAt(paper, Point{400, 500}, Point{100, 200});
    EXPECT_EQ(drawn->GetId(), 2);
    EXPECT_EQ(EndsOf(*drawn), (Ends{{400, 500}, {100, 200}}));  // the drag's direction is kept
    // Bounds take the minimum and maximum of the two ends, so (400, 500)-(100, 200) gives left
    // 100, top 200, right 400, bottom 500.
    EXPECT_EQ(drawn->GetBounds(), (Rect{100, 200, 400, 500}));
    EXPECT_EQ(drawn->lineWidth, 20);
}

TEST(LineElement, SetBoundsMakesTheDiagonalAndMoveByShiftsBothEnds)
{
    DPaper paper = Paper254();
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{100, 500}, Point{400, 200});
    // Passing the bounds back through SetBounds rewrites the ends as the top-left to bottom-right
    // diagonal. The rising line (100, 500)-(400, 200) becomes (100, 200)-(400, 500).
    line->SetBounds(line->GetBounds());
    EXPECT_EQ(EndsOf(*line), (Ends{{100, 200}, {400, 500}}));
    // MoveBy adds the same offset to both ends: (100, 200) + (-50, 25) = (50, 225).
    line->MoveBy(-50, 25);
    EXPECT_EQ(EndsOf(*line), (Ends{{50, 225}, {350, 525}}));
}

TEST(LineElement, EndpointHandlesAreHitWithinThreePixels)
{
    DPaper paper = Paper254();  // three pixels at zoom 1: 30 units
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{1000, 100}, Point{0, 0});
    struct Case {
        Point p;
        bool hit;
        int32_t index;
    };
    // (1030, 70) is 30 off on each axis and still hits, while (1031, 100) is 31 off on one axis
    // and misses. So the grab area acts as a square of 30 units either side of the end, not a
    // circle. (500, 50) lies on the body but near no end, so it is no handle hit.
    const Case cases[] = {{{1000, 100}, true, 0}, {{1030, 70}, true, 0}, {{1031, 100}, false, 0},
                          {{0, 0}, true, 1},      {{-30, 30}, true, 1},  {{500, 50}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        HitResult hit;
        // ASSERT ends the test on a wrong answer, so the checks below never read a HitResult that
        // was not filled.
        ASSERT_EQ(line->HitTest(c.p, hit, 1.0f, false), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.handle, DLine::kEndpointHandle);
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(hit.element, line.get());
        // Whichever end is grabbed, the reported bounds are the normalised box of the whole line.
        EXPECT_EQ(hit.bounds, (Rect{0, 0, 1000, 100}));
    }

    // A zero-length line contains nothing, but its endpoints can still be grabbed.
    std::unique_ptr<DLine> dot = DLine::CreateAt(paper, Point{500, 500}, Point{500, 500});
    EXPECT_FALSE(dot->ContainsPoint(Point{500, 500}, 0.1f));
    HitResult hit;
    EXPECT_TRUE(dot->HitTest(Point{510, 490}, hit, 1.0f, false));
    // Both ends coincide here, and the start, index 0, is the one reported.
    EXPECT_EQ(hit.index, 0);
}

TEST(LineElement, BodyIsWithinThreePixelsStrictlyBetweenTheEnds)
{
    DPaper paper = Paper254();
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{0, 0}, Point{1000, 0});
    struct Case {
        Point p;
        bool inside;
    };
    // Scale 0.1: three device pixels are 30 units.
    const Case cases[] = {{{500, 20}, true},  {{500, -30}, true}, {{500, 31}, false}, {{1, 0}, true},
                          {{0, 0}, false},    {{1000, 0}, false}, {{1010, 0}, false}, {{-5, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        EXPECT_EQ(line->ContainsPoint(c.p, 0.1f), c.inside);
    }
    std::unique_ptr<DLine> slanted = DLine::CreateAt(paper, Point{0, 0}, Point{300, 400});
    EXPECT_TRUE(slanted->ContainsPoint(Point{170, 185}, 0.1f));  // 25 units off the middle (150, 200)
    EXPECT_FALSE(slanted->ContainsPoint(Point{178, 179}, 0.1f));  // 35 units off
}

TEST(LineElement, EndpointDragsWithAndWithoutShift)
{
    struct Case {
        const char* what;
        Ends before;
        int32_t index;
        Point total;
        bool shift;
        Ends after;
    };
    // Shift pins the dragged end to the fixed end's row or column. The wide line's end (1050, 400)
    // drops to y 0, and the start of the fourth case, (200, 500) + (-100, 77), keeps x 100 and
    // takes y 450. The square case shows that equal sides settle on vertical. Index 2 names no
    // endpoint and is ignored.
    const Case cases[] = {
        {"free drag of the end", {{0, 0}, {1000, 100}}, 1, {50, 300}, false, {{0, 0}, {1050, 400}}},
        {"shift keeps a wide line horizontal", {{0, 0}, {1000, 100}}, 1, {50, 300}, true, {{0, 0}, {1050, 0}}},
        {"shift keeps a tall line vertical", {{0, 0}, {100, 1000}}, 1, {300, 50}, true, {{0, 0}, {0, 1050}}},
        {"shift on the start point", {{200, 500}, {1000, 450}}, 0, {-100, 77}, true, {{100, 450}, {1000, 450}}},
        {"square line goes vertical", {{0, 0}, {100, 100}}, 0, {10, 20}, true, {{100, 20}, {100, 100}}},
        {"unknown endpoint changes nothing", {{0, 0}, {100, 100}}, 2, {10, 20}, false, {{0, 0}, {100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DPaper paper = Paper254();
        std::unique_ptr<DLine> line = DLine::CreateAt(paper, c.before.start, c.before.end);
        const Rect start = line->GetBounds();
        // Only the handle, the index, the totals, the Shift flag and the start bounds carry
        // meaning here; the three slots in between are left at zero.
        line->ResizeByHandle(DLine::kEndpointHandle, c.index, 0, 0, 0, c.total.x, c.total.y, c.shift, start);
        EXPECT_EQ(EndsOf(*line), c.after) << Describe(EndsOf(*line));
    }

    // Step by step, the totals always count from where the drag began.
    DPaper paper = Paper254();
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{500, 300}, Point{0, 0});
    const Rect start = line->GetBounds();
    line->ResizeByHandle(DLine::kEndpointHandle, 0, 0, 10, 10, 10, 10, false, start);
    // The result is the drag origin plus the latest totals, 500 + 30 and 300 + 5. The first call's
    // 10, 10 and this call's 20, -5 leave no trace.
    line->ResizeByHandle(DLine::kEndpointHandle, 0, 0, 20, -5, 30, 5, false, start);
    EXPECT_EQ(EndsOf(*line), (Ends{{530, 305}, {0, 0}}));
}

TEST(LineElement, QuarterTurnsTurnTheEndpoints)
{
    DPaper paper = Paper254();
    paper.width = 5000;
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{100, 200}, Point{300, 200});
    // A turn moves the ends themselves. (x, y) maps to (paper width − y, x): (100, 200) goes to
    // (5000 − 200, 100) = (4800, 100), and (300, 200) goes to (4800, 300).
    line->Rotate90();
    EXPECT_EQ(EndsOf(*line), (Ends{{4800, 100}, {4800, 300}}));
    // The turn is applied to the endpoints, so the stored angle stays 0.
    EXPECT_EQ(line->angle, 0);
    for (int turn = 0; turn < 3; ++turn) line->Rotate90();
    EXPECT_EQ(EndsOf(*line), (Ends{{100, 200}, {300, 200}}));
    EXPECT_EQ(line->angle, 0);
}

TEST(LineElement, EachLineStyleDrawsItsDashPattern)
{
    // Width 16 at scale 1/8: a 2-pixel pen along y 49..51 from x 10 to 410; runs are in pixels.
    struct Case {
        int32_t style;
        std::vector<int> runs;  // dark, light, dark, ... from the start of the line
    };
    const Case cases[] = {
        {0, {400}},
        {1, {12, 4, 4, 4, 4, 12, 4, 4, 4, 4, 12}},
        {2, {2, 2, 2, 2, 2, 2}},
        {3, {6, 4, 2, 4, 6, 4, 2, 4}},
        {4, {6, 2, 2, 2, 2, 2, 6, 2, 2, 2, 2, 2}},
        {5, {400}},
        {-1, {400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        DPaper paper = Paper254();
        std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{80, 400}, Point{3280, 400});
        line->lineWidth = 16;
        line->lineStyle = c.style;
        QImage image = Canvas(430, 100);
        QPainter painter(&image);
        line->Draw(painter, false, false, 0.125f);
        painter.end();
        for (const int row : {49, 50}) {
            std::vector<int> runs = DarkLightRuns(image, row, 10, 410);
            // Only the expected prefix of runs is compared, so a pattern cut short at the line's
            // end does not matter.
            runs.resize(std::min(runs.size(), c.runs.size()));
            EXPECT_EQ(runs, c.runs) << "row " << row;
        }
        // Rows 48 and 51 stay light, so the pen covers only rows 49 and 50.
        EXPECT_GT(qGray(image.pixel(15, 48)), 128);  // two pixels wide
        EXPECT_GT(qGray(image.pixel(15, 51)), 128);
    }
}

TEST(LineElement, HighlightIsAWiderTranslucentLineUnderneath)
{
    struct Case {
        bool selected, hovered;
        QRgb highlight;
    };
    // Selected draws a half-transparent green band, hovered a half-transparent blue one, and a
    // plain line nothing beneath it.
    const Case cases[] = {{true, false, qRgba(0, 255, 0, 128)},
                          {false, true, qRgba(0, 0x9B, 0xDE, 128)},
                          {false, false, qRgba(0, 0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected ? "selected" : c.hovered ? "hovered" : "plain");
        DPaper paper = Paper254();
        std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{80, 400}, Point{880, 400});
        line->lineWidth = 16;  // 2 pixels: the highlight is 10 wide, y 45..55
        line->lineColor = 0x0000FF;
        QImage image = Canvas(130, 100, Qt::transparent);
        QPainter painter(&image);
        line->Draw(painter, c.selected, c.hovered, 0.125f);
        painter.end();
        EXPECT_TRUE(Near(image.pixel(60, 46), c.highlight)) << std::hex << image.pixel(60, 46);
        EXPECT_TRUE(Near(image.pixel(60, 54), c.highlight));
        // Rows 43 and 56 stay transparent, bounding the band on both sides.
        EXPECT_EQ(qAlpha(image.pixel(60, 43)), 0);
        EXPECT_EQ(qAlpha(image.pixel(60, 56)), 0);
        // lineColor 0x0000FF draws as pure red, so the stored value keeps red in its low byte.
        EXPECT_EQ(image.pixel(60, 50), qRgb(255, 0, 0));  // the line itself, opaque on top
        EXPECT_EQ(qAlpha(image.pixel(5, 50)), 0);  // flat ends: nothing before the start
    }
}

TEST(LineElement, SelectionDotsSitOnTheScaledEndpoints)
{
    DPaper paper = Paper254();
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{84, 400}, Point{876, 100});
    QImage image = Canvas(130, 100);
    QPainter painter(&image);
    line->DrawSelection(painter, QPen(Qt::black), QBrush(Qt::black), 0.125f);
    painter.end();
    // (10.5, 50) rounds to (11, 50); (109.5, 12.5) to (110, 13).
    EXPECT_LT(qGray(image.pixel(11, 50)), 128);
    EXPECT_LT(qGray(image.pixel(110, 13)), 128);
    // A pixel by the line's middle stays light, so DrawSelection draws the end dots but not the
    // line between them.
    EXPECT_GT(qGray(image.pixel(60, 30)), 128);
}

TEST(LineElement, RoundTripsThroughItsRecord)
{
    DPaper paper = Paper254();
    std::unique_ptr<DLine> line = DLine::CreateAt(paper, Point{-15, 2000}, Point{7400, 33});
    line->printable = false;
    line->lineWidth = 45;
    line->lineColor = 0x00C0FFEE;
    line->lineStyle = 4;
    line->angle = 90;  // a line's rotation is not stored
    // The record is passed through elementtest::ThroughBytes before it is loaded into a new line.
    const LineRecord record = elementtest::ThroughBytes(line->ToRecord());
    DLine back(paper);
    back.FromRecord(record);
    EXPECT_EQ(EndsOf(back), EndsOf(*line));
    EXPECT_EQ(back.printable, line->printable);
    EXPECT_EQ(back.lineWidth, line->lineWidth);
    EXPECT_EQ(back.lineColor, line->lineColor);
    EXPECT_EQ(back.lineStyle, line->lineStyle);
    // The angle set above does not come back; a loaded line has angle 0.
    EXPECT_EQ(back.angle, 0);
}

}  // namespace line_element_test
