// The geometry every encoder shares: the label rotation of points, the sheet size and its shifts,
// turned lines and table borders.

#include <gtest/gtest.h>

#include "model/file/TableRecord.h"
#include "model/print/KPaper.h"
#include "model/print/KTable.h"
#include "printing/engine/SheetLayout.h"
#include "tests/printing/engine/EngineTestSupport.h"

namespace encoder_interface_test {

namespace {

using namespace morvak;
using enginetest::Calls;
using enginetest::Paper254;
using enginetest::RecordingEncoder;

// A paper of 400 × 240 dots (at 254 dpi a record's 0.01 mm are tenths of a dot).
KPaper PaperOf(const PaperRecord& record)
{
    // At 254 dpi ten record units make one dot, so Paper254(4000, 2400) loads as the 400 × 240 dot
    // sheet the rotation table uses.
    KPaper paper;
    paper.LoadRecord(254, record);
    return paper;
}

// One row of the rotation table: the rotation given to the encoder, the rotation and shifts
// expected after BeginLabel, and a point before and after RotatePoint.
struct Turn {
    int32_t paperRotation;
    int32_t rotation;
    int32_t xShift, yShift;
    Point from, to;
};

TEST(EncoderInterface, RotatePointTurnsTheSheetBackToTheOrigin)
{
    const KPaper paper = PaperOf(Paper254(4000, 2400));
    // Each turn keeps the sheet at the origin: at 90, (10, 20) goes to (240 − 20, 10); at 180, to
    // (400 − 10, 240 − 20); at 270, to (20, 400 − 10). A 45 setting is not a right angle and gives
    // rotation 0, no shift and an unchanged point.
    const Turn turns[] = {
        {0, 0, 0, 0, {5, 7}, {5, 7}},
        {90, 90, -240, 0, {10, 20}, {220, 10}},
        {180, 180, -400, -240, {10, 20}, {390, 220}},
        {270, 270, 0, -400, {10, 20}, {20, 390}},
        {45, 0, 0, 0, {10, 20}, {10, 20}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.paperRotation);
        Calls calls;
        RecordingEncoder encoder({&paper, 1, t.paperRotation, 1}, calls);
        // RecordingEncoder::BeginLabel runs SetSheetShifts, so the shifts are read only after it.
        encoder.BeginLabel();
        EXPECT_EQ(encoder.rotation(), t.rotation);
        EXPECT_EQ(encoder.xShift(), t.xShift);
        EXPECT_EQ(encoder.yShift(), t.yShift);
        Point p = t.from;
        encoder.RotatePoint(p);
        EXPECT_EQ(p, t.to);
    }
}

TEST(EncoderInterface, SheetsCountEveryLabelGapAndMargin)
{
    PaperRecord record = Paper254(1000, 500);
    record.leftMargin = 10;
    record.rightMargin = 20;
    record.topMargin = 30;
    record.bottomMargin = 40;
    record.columnGap = 50;
    record.rowGap = 60;
    // The record gives labels of 100 × 50 dots, margins of 1, 2, 3 and 4 dots, and gaps of 5 and
    // 6. A 3 × 2 sheet is 300 + 10 + 3 = 313 wide, and its label 4 is row 1, column 1, at (1 +
    // 105, 3 + 56). Counts of zero or below act as 1 × 1.
    struct Case {
        int32_t columns, rows;
        Size sheet;
        int64_t labels;
        Point fifth;  // the origin of label 4
    } cases[] = {
        {1, 1, {100 + 3, 50 + 7}, 1, {1, 4 * 56 + 3}},
        {3, 2, {3 * 100 + 2 * 5 + 3, 2 * 50 + 6 + 7}, 6, {105 + 1, 56 + 3}},
        {0, -4, {100 + 3, 50 + 7}, 1, {1, 4 * 56 + 3}},
    };
    for (const Case& c : cases) {
        record.columns = c.columns;
        record.rows = c.rows;
        const KPaper paper = PaperOf(record);
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        EXPECT_EQ(SheetSize(paper), c.sheet);
        EXPECT_EQ(LabelsPerSheet(paper), c.labels);
        EXPECT_EQ(LabelOrigin(paper, 0), (Point{1, 3}));
        EXPECT_EQ(LabelOrigin(paper, 4), c.fifth);
    }
}

TEST(EncoderInterface, RotatedLinesTurnAboutTheirOrigin)
{
    const KPaper paper = PaperOf(Paper254());
    Calls calls;
    RecordingEncoder encoder({&paper, 1, 0, 1}, calls);
    encoder.DrawRotatedLine(3, 4, 0, 10, 20, 30, 40, 2, 1);
    // Turning (10, 0) and (0, 10) by 45 about the origin gives about (7.07, 7.07) and (−7.07,
    // 7.07), kept as whole dots.
    encoder.DrawRotatedLine(0, 0, 45, 10, 0, 0, 10, 1, 0);
    // About the pivot (10, 10), −90 sends the offsets (10, 0) and (0, 20) to (0, −10) and (20, 0),
    // so the ends land at (10, 0) and (30, 10).
    encoder.DrawRotatedLine(10, 10, -90, 20, 10, 10, 30, 1, 0);
    EXPECT_EQ(calls, (Calls{"line 10,20 30,40 w2 s1", "line 7,7 -7,7 w1 s0", "line 10,0 30,10 w1 s0"}));
}

// A table of two rows of 50 dots and two columns of 100 at (10, 10), lines 3 dots wide.
KTable TableOf(std::vector<TableCell> cells, int32_t angle = 0)
{
    TableRecord record;
    record.x = record.y = 100;
    record.lineWidth = 30;
    record.lineStyle = 2;
    record.angle = angle;
    record.rowHeights = {500, 500};
    record.columnWidths = {1000, 1000};
    record.cells = std::move(cells);
    return KTable(254, record);
}

Calls TableLines(const KTable& table)
{
    const KPaper paper = PaperOf(Paper254());
    Calls calls;
    RecordingEncoder encoder({&paper, 1, 0, 1}, calls);
    encoder.EncodeTable(table);
    return calls;
}

// After the outer top and left edges, each uncovered cell in row order adds its bottom edge, then
// its right edge. Each runs 3 dots, the line width, past the far corner: cell (0, 0) gives 10,60
// to 113,60 and 110,10 to 110,63.
TEST(EncoderInterface, TablesDrawTheBottomAndRightEdgeOfEveryUncoveredSpan)
{
    const TableCell plain;
    const TableCell covered{1, 1, 1};
    EXPECT_EQ(TableLines(TableOf({plain, plain, plain, plain})),
              (Calls{"line 10,10 210,10 w3 s2", "line 10,10 10,110 w3 s2",      //
                     "line 10,60 113,60 w3 s2", "line 110,10 110,63 w3 s2",     //
                     "line 110,60 213,60 w3 s2", "line 210,10 210,63 w3 s2",    //
                     "line 10,110 113,110 w3 s2", "line 110,60 110,113 w3 s2",  //
                     "line 110,110 213,110 w3 s2", "line 210,60 210,113 w3 s2"}));

    // The top-left cell spans both rows: its right edge runs down the whole table.
    const Calls rowSpan = TableLines(TableOf({{2, 1, 0}, plain, covered, plain}));
    // Two outer edges, plus two for each of the three uncovered cells.
    ASSERT_EQ(rowSpan.size(), 8u);
    EXPECT_EQ(rowSpan[2], "line 10,110 113,110 w3 s2");
    EXPECT_EQ(rowSpan[3], "line 110,10 110,113 w3 s2");

    // Spans past the last row and column are cut back at the table's edge.
    EXPECT_EQ(TableLines(TableOf({{5, 7, 0}, covered, covered, covered})),
              (Calls{"line 10,10 210,10 w3 s2", "line 10,10 10,110 w3 s2", "line 10,110 213,110 w3 s2",
                     "line 210,10 210,113 w3 s2"}));
}

TEST(EncoderInterface, TurnedTablesTurnAboutTheirTopLeftCorner)
{
    // An empty cell list still draws ten lines, as four plain cells do. The last line, 210,60 to
    // 210,113, turns to (10 − 50, 10 + 200) and (10 − 103, 210).
    const Calls turned = TableLines(TableOf({}, 90));
    ASSERT_EQ(turned.size(), 10u);
    // (x, y) → (10 − (y − 10), 10 + (x − 10))
    EXPECT_EQ(turned[0], "line 10,10 10,210 w3 s2");
    EXPECT_EQ(turned[1], "line 10,10 -90,10 w3 s2");
    EXPECT_EQ(turned[9], "line -40,210 -93,210 w3 s2");
}

}  // namespace

}  // namespace encoder_interface_test
