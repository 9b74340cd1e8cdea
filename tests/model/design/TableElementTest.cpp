/*
 * Checks DTable's geometry, hit testing, resizing, drawing and record round trip against worked
 * numbers. The helpers below build a 3 × 3 table at (100, 100) and draw a table at 0.1 device
 * pixels per unit on a blank canvas. The resize tests call ResizeByHandle once per drag step. Each
 * call gets the step, the running total and the bounds at the start of the drag. Shift resizes
 * scale from lengths saved by BeginResize or by a HitTest called with true, and those saved
 * lengths belong to the table that saved them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "model/design/DTable.h"

namespace table_element_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::DarkLightRuns;
using elementtest::Paper254;
using elementtest::ThroughBytes;

namespace {

// Three 1000 × 1000 cells a side at (100, 100), rules 20 wide: bounds (100, 100)-(3100, 3100).
std::unique_ptr<DTable> Table3x3(DPaper& paper)
{
    // Rows come before columns, then column width and row height. The rule width of 20 is not
    // added to the bounds, which are just the sums of the lengths.
    return DTable::CreateAt(paper, Point{100, 100}, 3, 3, 1000, 1000, 20, 0, -1, 0);
}

// Drawn at 0.1 device pixels per unit: the table spans pixels 10 to 310, rules 2 pixels wide.
QImage Drawn(const DTable& table, int size = 330)
{
    // The canvas must cover pixel 310 and beyond, so the test can check that nothing is drawn past
    // the table's right edge.
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    table.Draw(painter, false, false, 0.1f);
    // Ending the painter before returning the image makes sure all the drawing is in the returned
    // image.
    painter.end();
    return image;
}

// A 2-pixel rule drawn along x = at (vertical) or y = at covers pixels at - 1 and at.
bool DarkAt(const QImage& image, int x, int y)
{
    // Mid-gray is the dark threshold, so the gray edge pixels of a drawn rule may fall on either
    // side of it.
    return qGray(image.pixel(x, y)) < 128;
}

}  // namespace

TEST(TableElement, ScaleToTotalGivesTheRestToTheLastLength)
{
    struct Case {
        const char* what;
        std::vector<int32_t> saved;
        int32_t total;
        std::vector<int32_t> expected;
    };
    // Worked case: saved {100, 200, 300} sum to 600, so a total of 1000 gives 166.7 → 167 and
    // 333.3 → 333, and the last length takes the rest, 1000 − 500 = 500. With {1, 1, 1} and a
    // total of 2, each share 0.67 rounds to 1 and the last gets 0.
    const Case cases[] = {
        {"in proportion, rounded", {100, 200, 300}, 1000, {167, 333, 500}},
        {"shrinking", {100, 200, 300}, 300, {50, 100, 150}},
        {"rounded lengths never pass the total", {1, 1, 1}, 2, {1, 1, 0}},
        {"a total of 0", {100, 200, 300}, 0, {0, 0, 0}},
        {"a negative total", {100, 200, 300}, -40, {0, 0, 0}},
        {"saved sum 0 spreads evenly", {0, 0, 0}, 1000, {333, 333, 334}},
        {"even share rounded up, the last gets what remains", {0, 0, 0, 0, 0, 0}, 9, {2, 2, 2, 2, 1, 0}},
        {"negative saved sum spreads evenly", {-5, 5, -5}, 30, {10, 10, 10}},
        {"one length takes the total", {40}, 700, {700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int64_t sum = 0;
        for (int32_t v : c.saved) sum += v;
        // The target starts at -1 so that any entry ScaleToTotal leaves untouched shows up in the
        // comparison.
        std::vector<int32_t> target(c.saved.size(), -1);
        DTable::ScaleToTotal(c.saved, sum, c.total, target);
        EXPECT_EQ(target, c.expected);
    }
    // Nothing happens without lengths or when the counts differ.
    std::vector<int32_t> target = {7, 8};
    // Three saved lengths against two target slots is a count mismatch, so the target keeps {7,
    // 8}.
    DTable::ScaleToTotal(std::vector<int32_t>{1, 2, 3}, 6, 100, target);
    EXPECT_EQ(target, (std::vector<int32_t>{7, 8}));
    std::vector<int32_t> none;
    // The same empty vector serves as both the saved lengths and the target.
    DTable::ScaleToTotal(none, 0, 100, none);
    EXPECT_TRUE(none.empty());
}

TEST(TableElement, CreatedTableIsTheSumOfItsLengthsAndOnlyMoves)
{
    DPaper paper = Paper254();
    // A table made from the paper alone has no rows or columns, so its bounds are all zero.
    const DTable plain(paper);
    EXPECT_EQ(plain.type, ElementType::Table);
    EXPECT_EQ(plain.GetDisplayName(), QStringLiteral("表格"));
    EXPECT_EQ(plain.GetBounds(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(plain.lineWidth, 20);
    EXPECT_EQ(plain.fillColor, -1);
    EXPECT_FALSE(plain.HasDataSource());

    std::unique_ptr<DTable> table = DTable::CreateAt(paper, Point{100, 200}, 2, 3, 700, 400, 30, 0xFF, 0xFF00, 2);
    EXPECT_EQ(table->GetId(), 2);
    EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{400, 400}));
    EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{700, 700, 700}));
    // There is one default cell for each row and column pair, so 2 × 3 gives six cells.
    EXPECT_EQ(table->cells, std::vector<TableCell>(6));
    EXPECT_EQ(table->TotalWidth(), 2100);
    EXPECT_EQ(table->TotalHeight(), 800);
    EXPECT_EQ(table->GetBounds(), (Rect{100, 200, 2200, 1000}));
    EXPECT_EQ(table->lineStyle, 2);

    // Only the rectangle's top-left corner is used: the bounds keep the size 2100 × 800, giving a
    // right edge of 500 + 2100 and a bottom of 600 + 800.
    table->SetBounds(Rect{500, 600, 510, 9000});  // another size only moves it
    EXPECT_EQ(table->GetBounds(), (Rect{500, 600, 2600, 1400}));

    // Zero and negative counts give no rows, no columns and no cells.
    std::unique_ptr<DTable> empty = DTable::CreateAt(paper, Point{0, 0}, 0, -3, 700, 400, 20, 0, -1, 0);
    EXPECT_TRUE(empty->rowHeights.empty());
    EXPECT_TRUE(empty->columnWidths.empty());
    EXPECT_TRUE(empty->cells.empty());

    // Sums are 64-bit and stay within int32.
    table->columnWidths = {std::numeric_limits<int32_t>::max(), 5};
    // The sum is int32 max + 5. It is capped at int32 max, and so is the right edge, even though x
    // is 500.
    EXPECT_EQ(table->TotalWidth(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(table->GetBounds().right, std::numeric_limits<int32_t>::max());
}

TEST(TableElement, HitTestFindsHandlesThenInnerDividers)
{
    struct Case {
        Point p;
        int32_t handle;  // -1: no hit
        int32_t index, row;
    };
    // Zoom 1 at 254 dpi: handles within 30 units; dividers within 20 + the line width 20.
    const Case cases[] = {
        {{100, 100}, 0, 0, 0},     {{1600, 3100}, 5, 0, 0},   {{3130, 1600}, 3, 0, 0},
        {{1600, 1100}, 9, 0, 1},   {{1600, 2140}, 9, 0, 2},   {{1600, 2141}, -1, 0, 0},
        {{1600, 2060}, 9, 0, 2},   {{2100, 1600}, 10, 2, 0},  {{1061, 600}, 10, 1, 0},
        {{3200, 1100}, -1, 0, 0},  // beside the table: no row divider
        {{1100, 1100}, 9, 0, 1},   // a crossing: rows are tried first
        {{1600, 1600}, -1, 0, 0},
    };
    DPaper paper = Paper254();
    std::unique_ptr<DTable> table = Table3x3(paper);
    // Divider tolerance is 40. The row divider at y 2100 is hit from 2060 to 2140, and 2141
    // misses. x 1061 is 39 left of the divider at 1100, so it hits column divider 1. The index
    // names the row below the divider or the column to its right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        HitResult hit;
        hit.handle = -1;
        // HitTest returns true exactly when it sets a handle. Otherwise hit.handle keeps the -1
        // set before the call.
        EXPECT_EQ(table->HitTest(c.p, hit, 1.0f, false), c.handle >= 0);
        EXPECT_EQ(hit.handle, c.handle);
        if (c.handle < 0) continue;
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.element, table.get());
        // On a hit, bounds holds the whole table's rectangle, whatever handle was found.
        EXPECT_EQ(hit.bounds, (Rect{100, 100, 3100, 3100}));
    }
    // Turned a quarter about (100, 100), the first column divider lies across the table at y 1100.
    table->angle = 90;
    HitResult hit;
    // The point lies on the turned divider, so HitTest must map it back into the table's own axes
    // before testing dividers.
    ASSERT_TRUE(table->HitTest(Point{-1400, 1100}, hit, 1.0f, false));
    EXPECT_EQ(hit.handle, DTable::kColumnDivider);
    EXPECT_EQ(hit.index, 1);
}

TEST(TableElement, DragsWithoutShiftChangeTheOutermostLengths)
{
    struct Case {
        const char* what;
        int32_t handle;
        int32_t index, row;
        std::vector<Point> steps;  // one call per step; the totals add up
        std::vector<int32_t> columns, rows;
        Point corner;
    };
    const Case cases[] = {
        {"left +50 narrows the first column, right edge stays", 7, 0, 0, {{50, 9}}, {950, 1000, 1000},
         {1000, 1000, 1000}, {150, 100}},
        {"left in two steps", 7, 0, 0, {{20, 0}, {30, 0}}, {950, 1000, 1000}, {1000, 1000, 1000}, {150, 100}},
        {"left past the first column stops it at 0", 7, 0, 0, {{1500, 0}}, {0, 1000, 1000}, {1000, 1000, 1000},
         {1100, 100}},
        {"top-left", 0, 0, 0, {{-100, 200}}, {1100, 1000, 1000}, {800, 1000, 1000}, {0, 300}},
        {"top-right", 2, 0, 0, {{300, -100}}, {1000, 1000, 1300}, {1100, 1000, 1000}, {100, 0}},
        {"bottom-right", 4, 0, 0, {{-300, 2000}}, {1000, 1000, 700}, {1000, 1000, 3000}, {100, 100}},
        {"bottom-left", 6, 0, 0, {{-40, -1200}}, {1040, 1000, 1000}, {1000, 1000, 0}, {60, 100}},
        {"row divider keeps the total height", 9, 0, 1, {{0, 300}}, {1000, 1000, 1000}, {1300, 700, 1000},
         {100, 100}},
        {"row divider stops at the next rule", 9, 0, 2, {{0, 5000}}, {1000, 1000, 1000}, {1000, 2000, 0}, {100, 100}},
        {"column divider", 10, 1, 0, {{-400, 0}}, {600, 1400, 1000}, {1000, 1000, 1000}, {100, 100}},
        {"divider outside the table", 9, 0, 3, {{0, 300}}, {1000, 1000, 1000}, {1000, 1000, 1000}, {100, 100}},
        {"unknown code", 11, 0, 0, {{300, 300}}, {1000, 1000, 1000}, {1000, 1000, 1000}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new paper and table, so resizes from one case never carry into the
        // next.
        DPaper paper = Paper254();
        std::unique_ptr<DTable> table = Table3x3(paper);
        // The bounds from before the drag go unchanged to every call, as they would during one
        // drag.
        const Rect start = table->GetBounds();
        Point total;
        for (const Point& step : c.steps) {
            // The running total is passed along with each step. Two steps of 20 and 30 must end
            // where one step of 50 does.
            total = Point{total.x + step.x, total.y + step.y};
            table->ResizeByHandle(c.handle, c.index, c.row, step.x, step.y, total.x, total.y, false, start);
        }
        EXPECT_EQ(table->columnWidths, c.columns);
        EXPECT_EQ(table->rowHeights, c.rows);
        // Worked cases: a left drag of +50 narrows the first column to 950 and moves x to 150,
        // keeping the right edge at 150 + 2950 = 3100. A drag of +1500 stops the column at 0 with
        // x 1100. A bottom-left drag of −1200 takes the last row to 0, not −200.
        EXPECT_EQ((Point{table->x, table->y}), c.corner);
    }
}

TEST(TableElement, ShiftDragsScaleTheSavedLengthsToTheMovedEdges)
{
    DPaper paper = Paper254();
    // Zero lengths at creation are replaced directly, giving bounds (0, 0)-(600, 1000).
    std::unique_ptr<DTable> table = DTable::CreateAt(paper, Point{0, 0}, 2, 3, 0, 0, 20, 0, -1, 0);
    table->columnWidths = {100, 200, 300};
    table->rowHeights = {400, 600};
    HitResult hit;
    // Passing true makes the hit also save the current lengths and bounds, which later Shift
    // resizes scale from.
    ASSERT_TRUE(table->HitTest(Point{600, 1000}, hit, 1.0f, true));  // the corner; begins the resize
    ASSERT_EQ(hit.handle, 4);
    // Scaled from the saved lengths on every call, so steps do not accumulate rounding.
    table->ResizeByHandle(4, 0, 0, 100, 100, 100, 100, true, hit.bounds);
    // Only the totals matter here. A width of 600 + 400 = 1000 scales {100, 200, 300} to {167,
    // 333, 500}, and a height of 1000 + 500 = 1500 scales {400, 600} to {600, 900}. The first call
    // leaves no trace.
    table->ResizeByHandle(4, 0, 0, 300, 400, 400, 500, true, hit.bounds);
    EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{167, 333, 500}));
    EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{600, 900}));
    EXPECT_EQ(table->GetBounds(), (Rect{0, 0, 1000, 1500}));

    // The top-left corner moves the table; a drag past the far edge leaves one unit.
    table->BeginResize(table->GetBounds());
    table->ResizeByHandle(0, 0, 0, 0, 0, 500, 3000, true, Rect{0, 0, 1000, 1500});
    // The left edge moves to 500. The top edge is asked to go to 3000, past the bottom at 1500, so
    // the height is held at 1 and the top lands at 1499.
    EXPECT_EQ(table->GetBounds(), (Rect{500, 1499, 1000, 1500}));
    EXPECT_EQ(table->TotalHeight(), 1);

    // A row divider with Shift changes the row above it; the table grows by the drag.
    table->rowHeights = {1000, 1000, 1000};
    // Row divider index 2 lies above row 2, so row 1 grows by 250 and the table grows with it.
    table->ResizeByHandle(DTable::kRowDivider, 0, 2, 0, 250, 0, 250, true, table->GetBounds());
    EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{1000, 1250, 1000}));
    // A drag of −5000 on divider 1 would make row 0 negative, so row 0 stops at 0.
    table->ResizeByHandle(DTable::kRowDivider, 0, 1, 0, -5000, 0, -5000, true, table->GetBounds());
    EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{0, 1250, 1000}));

    // Saved lengths belong to the table that began the resize: another table's are untouched.
    std::unique_ptr<DTable> other = Table3x3(paper);
    // This table never began a resize, so a Shift drag of its right handle changes nothing.
    other->ResizeByHandle(3, 0, 0, 300, 0, 300, 0, true, other->GetBounds());
    EXPECT_EQ(other->columnWidths, (std::vector<int32_t>{1000, 1000, 1000})) << "no saved lengths of its own";
}

TEST(TableElement, TurnedTableKeepsTheFarCornerInPlace)
{
    // Turned 90 degrees about (100, 100): a drag down the paper is a drag right in the table.
    DPaper paper = Paper254();
    std::unique_ptr<DTable> table = Table3x3(paper);
    table->angle = 90;
    const Rect start = table->GetBounds();
    // At 90 degrees the paper's +y runs along the table's width, so the right handle adds 100 to
    // the last column.
    table->ResizeByHandle(3, 0, 0, 0, 100, 0, 100, false, start);
    EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{1000, 1000, 1100}));
    EXPECT_EQ((Point{table->x, table->y}), (Point{100, 100}));

    // The left handle: the corner at the table's top-right, on the paper (100, 100 + width), stays.
    std::unique_ptr<DTable> left = Table3x3(paper);
    left->angle = 90;
    // The first column narrows to 900 and y moves to 200, so y plus the width stays at 3100.
    left->ResizeByHandle(7, 0, 0, 0, 100, 0, 100, false, left->GetBounds());
    EXPECT_EQ(left->columnWidths, (std::vector<int32_t>{900, 1000, 1000}));
    EXPECT_EQ((Point{left->x, left->y + left->TotalWidth()}), (Point{100, 3100}));

    // With Shift the anchor follows the turned top-left corner as well.
    std::unique_ptr<DTable> scaled = Table3x3(paper);
    scaled->angle = 90;
    scaled->BeginResize(scaled->GetBounds());
    // The width drops to 3000 − 300 = 2700, scaled from the saved {1000, 1000, 1000} to 900 each.
    scaled->ResizeByHandle(7, 0, 0, 0, 300, 0, 300, true, scaled->GetBounds());
    EXPECT_EQ(scaled->columnWidths, (std::vector<int32_t>{900, 900, 900}));
    EXPECT_EQ((Point{scaled->x, scaled->y + scaled->TotalWidth()}), (Point{100, 3100}));
}

TEST(TableElement, MergedCellsOwnOneBottomAndOneRightRule)
{
    DPaper paper = Paper254();
    std::unique_ptr<DTable> table = Table3x3(paper);
    // Cell (0, 0) spans 2 × 2; the three cells it covers draw nothing.
    table->cells[0] = TableCell{2, 2, 0};
    for (int i : {1, 3, 4}) table->cells[i].covered = 1;
    // Cell (0, 2) reaches past both edges: it stops at the table's edge.
    table->cells[2] = TableCell{9, 5, 0};
    table->cells[5].covered = table->cells[8].covered = 1;
    // At 0.1 pixels per unit the rules fall on pixels 10, 110, 210 and 310.
    const QImage image = Drawn(*table);

    struct Probe {
        const char* what;
        int x, y;
        bool dark;
    };
    const Probe probes[] = {
        {"top border", 60, 10, true},
        {"left border", 10, 160, true},
        {"merged bottom rule, first column", 60, 210, true},
        {"merged bottom rule, second column", 160, 210, true},
        {"merged right rule, first row", 210, 60, true},
        {"merged right rule, second row", 210, 160, true},
        {"no inner rule across the merge", 110, 60, false},
        {"no inner rule across the merge, lower", 110, 160, false},
        {"no inner rule down the merge", 60, 110, false},
        {"no inner rule down the merge, right", 160, 110, false},
        {"plain cell below the merge", 110, 260, true},
        {"clipped span: no rule inside it", 260, 110, false},
        {"clipped span: no rule inside it, lower", 260, 210, false},
        {"clipped span: right rule at the edge", 310, 160, true},
        {"clipped span: bottom rule at the edge", 260, 310, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Each rule is 2 pixels wide and sits on one side of its line, so the probe also looks at
        // the pixels to the left and above.
        EXPECT_EQ(DarkAt(image, p.x, p.y) || DarkAt(image, p.x - 1, p.y) || DarkAt(image, p.x, p.y - 1), p.dark);
    }
    // Nothing is dark from pixel 312 on, which shows the span clipped at column 2 draws no rule
    // beyond the table's edge.
    for (int x = 312; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) ASSERT_FALSE(DarkAt(image, x, y)) << x << ", " << y;
}

TEST(TableElement, FillAndLineStyles)
{
    struct Case {
        const char* what;
        int32_t fill;
        int32_t style;
        QRgb inside;
        std::vector<int> runs;  // dark and light runs along the top border from its start
    };
    // Rules 2 pixels wide: style 1 repeats 6 2 2 2 2 pen widths with the pen's own period.
    const Case cases[] = {
        {"no fill, solid", -1, 0, qRgb(255, 255, 255), {300}},
        {"fill red (0x00BBGGRR)", 0x0000FF, 0, qRgb(255, 0, 0), {300}},
        {"style 5 draws solid", -1, 5, qRgb(255, 255, 255), {300}},
        {"style 1", -1, 1, qRgb(255, 255, 255), {12, 4, 4, 4, 4, 12, 4, 4, 4, 4, 12, 4, 4, 4, 4, 12}},
        {"style 2", -1, 2, qRgb(255, 255, 255), {2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DPaper paper = Paper254();
        // A single 3000 × 3000 cell fills pixels 10 to 310, so pixel 160 is well inside it.
        std::unique_ptr<DTable> table = DTable::CreateAt(paper, Point{100, 100}, 1, 1, 3000, 3000, 20, 0, c.fill,
                                                         c.style);
        const QImage image = Drawn(*table);
        EXPECT_EQ(image.pixel(160, 160) & 0xFFFFFF, c.inside & 0xFFFFFF);
        // Pixel (5, 5) lies outside the table, so neither the fill nor any rule may reach it.
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
        std::vector<int> runs = DarkLightRuns(image, 9, 10, 310);
        // Only the first runs are compared, so a solid rule counts as one run of 300.
        runs.resize(std::min(runs.size(), c.runs.size()));
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(TableElement, DrawsTurnedAndHighlighted)
{
    DPaper paper = Paper254();
    // At 0.1 the corner is pixel (150, 10), and the unturned body would span 100 × 50 pixels.
    std::unique_ptr<DTable> table = DTable::CreateAt(paper, Point{1500, 100}, 1, 1, 1000, 500, 20, 0, 0x00FF00, 0);
    table->angle = 90;  // turned about (150, 10): the body lies at x 100..150, y 10..110
    QImage image = Canvas(330, 330);
    QPainter painter(&image);
    // The second argument is true here, where other draws pass false. This is the draw the test
    // name calls highlighted.
    table->Draw(painter, true, false, 0.1f);
    painter.end();
    EXPECT_EQ(image.pixel(125, 60) & 0xFFFFFF, 0x00FF00u);
    // (175, 30) lies inside where the body would be if it were not turned, so it must stay white.
    EXPECT_EQ(image.pixel(175, 30) & 0xFFFFFF, 0xFFFFFFu);
    // Pixel 97 is three pixels left of the turned body's left edge.
    EXPECT_NE(image.pixel(100 - 3, 60) & 0xFFFFFF, 0xFFFFFFu) << "green frame outside the turned body";
}

TEST(TableElement, RoundTripsThroughItsRecord)
{
    DPaper paper = Paper254();
    std::unique_ptr<DTable> table = DTable::CreateAt(paper, Point{120, -40}, 2, 3, 650, 420, 35, 0x123456, 0xFF, 3);
    table->angle = 270;
    table->printable = false;
    // A zero-width column and a changed row height check that lengths are stored one by one, not
    // rebuilt from the sizes given at creation.
    table->columnWidths[1] = 0;
    table->rowHeights[0] = 999;
    table->cells[0] = TableCell{2, 3, 0};
    for (int i = 1; i < 6; ++i) table->cells[i].covered = 1;

    const TableRecord record = table->ToRecord();
    DTable back(paper);
    // The record is packed into bytes and read back, so every field must survive the byte form,
    // not just a copy.
    back.FromRecord(ThroughBytes(record));
    EXPECT_EQ(back.ToRecord(), record);
    EXPECT_EQ(back.GetBounds(), table->GetBounds());
    EXPECT_EQ(back.cells, table->cells);
    EXPECT_EQ(back.lineWidth, 35);
    EXPECT_EQ(back.lineStyle, 3);
    EXPECT_FALSE(back.printable);

    // Cloning gives the copy the new id, yet its record equals the original's.
    const std::unique_ptr<DElement> clone = table->CloneWithId(77);
    EXPECT_EQ(clone->GetId(), 77);
    EXPECT_EQ(dynamic_cast<const DTable&>(*clone).ToRecord(), record);
    // Copy construction keeps the id, unlike CloneWithId.
    const DTable snapshot(*table);
    EXPECT_EQ(snapshot.GetId(), table->GetId());
}

}  // namespace table_element_test
