#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "ElementTestSupport.h"
#include "TextTestSupport.h"
#include "model/design/DGrid.h"
#include "platform/LogFont.h"

namespace grid_element_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::Paper254;
using elementtest::ThroughBytes;

namespace {

DGridColumn Column(const char* name, const char* value, const char* dataSource = "", int32_t weight = 1,
                   int32_t align = 0, int32_t multiline = 0)
{
    return DGridColumn{QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(dataSource), align,
                       weight, multiline};
}

// At (100, 100), 3000 wide, rows 500 high, rules 20 wide: at scale 0.1 the header spans pixels
// 10..60 and row i the 50 pixels below it; x runs from 10 to 310.
std::unique_ptr<DGrid> Grid(DPaper& paper, std::vector<DGridColumn> columns, int32_t rowCount)
{
    auto grid = std::make_unique<DGrid>(paper);
    grid->x = grid->y = 100;
    grid->width = 3000;
    grid->rowCount = rowCount;
    grid->columns = std::move(columns);
    return grid;
}

QImage Drawn(const DGrid& grid, float scale = 0.1f, int width = 330, int height = 330)
{
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    grid.Draw(painter, false, false, scale);
    painter.end();
    return image;
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Where a line across x (or down y) is dark.
std::set<int> DarkRowsAt(const QImage& image, int x)
{
    std::set<int> ys;
    for (int y = 0; y < image.height(); ++y)
        if (Dark(image, x, y)) ys.insert(y);
    return ys;
}
std::set<int> DarkColumnsAt(const QImage& image, int y)
{
    std::set<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (Dark(image, x, y)) xs.insert(x);
    return xs;
}

// Dark pixels strictly inside a cell, clear of its rules.
int InkIn(const QImage& image, int left, int top, int width, int height)
{
    int n = 0;
    for (int y = top + 3; y < top + height - 3; ++y)
        for (int x = left + 3; x < left + width - 3; ++x) n += Dark(image, x, y);
    return n;
}

}  // namespace

TEST(GridElement, NewGridAndItsBounds)
{
    DPaper paper = Paper254();
    DGrid grid(paper);
    EXPECT_EQ(grid.type, ElementType::Grid);
    EXPECT_EQ(grid.GetId(), 1);
    EXPECT_EQ(grid.GetDisplayName(), QStringLiteral("动态表格"));
    EXPECT_EQ(grid.GetBounds(), (Rect{0, 0, 1000, 1000}));
    EXPECT_EQ(grid.font.lfHeight, 318);
    EXPECT_EQ(grid.font.lfWeight, 400);
    EXPECT_EQ(FaceName(grid.font), QStringLiteral("宋体"));
    EXPECT_EQ(grid.lineWidth, 20);
    EXPECT_TRUE(grid.rows.isNull());
    EXPECT_FALSE(grid.HasDataSource());
    EXPECT_TRUE(grid.SetDataSource(QStringLiteral("明细")));
    EXPECT_FALSE(grid.SetDataSource(QStringLiteral("明细")));
    EXPECT_TRUE(grid.HasDataSource());

    struct Case {
        int32_t rowCount;
        int32_t height;  // in row heights
    };
    const Case cases[] = {{3, 4}, {0, 1}, {-5, 1}, {10000, 10001}, {2000000000, 10001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowCount);
        grid.rowCount = c.rowCount;
        EXPECT_EQ(grid.GetBounds(), (Rect{0, 0, 1000, c.height * 500}));
    }
    grid.SetBounds(Rect{30, 40, 530, 99});  // the height follows the rows
    grid.rowCount = 3;
    EXPECT_EQ(grid.GetBounds(), (Rect{30, 40, 530, 2040}));
}

TEST(GridElement, SettersReportOnlyRealChanges)
{
    DPaper paper = Paper254();
    DGrid grid(paper);
    const std::vector<DGridColumn> columns = {Column("A", "1"), Column("B", "", "b", 2)};
    EXPECT_TRUE(grid.SetColumns(columns));
    EXPECT_FALSE(grid.SetColumns(columns));
    std::vector<DGridColumn> changed = columns;
    changed[1].Multiline = 1;
    EXPECT_TRUE(grid.SetColumns(changed));
    EXPECT_EQ(grid.columns, changed);
    EXPECT_TRUE(grid.SetColumns({}));

    LOGFONTW font = grid.font;
    EXPECT_FALSE(grid.SetFont(font));
    font.lfFaceName[20] = u'x';  // after the face name's NUL: still a different byte
    EXPECT_TRUE(grid.SetFont(font));
    EXPECT_EQ(std::memcmp(&grid.font, &font, sizeof font), 0);
    font.lfHeight = -16;  // an em height in pixels becomes a line height
    EXPECT_TRUE(grid.SetFont(font));
    EXPECT_GT(grid.font.lfHeight, 0);
}

TEST(GridElement, OnlyTheSideHandlesResize)
{
    DPaper paper = Paper254();
    std::unique_ptr<DGrid> grid = Grid(paper, {Column("A", "")}, 1);  // bounds (100, 100)-(3100, 1100)
    struct Case {
        Point p;
        int32_t handle;  // -1: no hit
    };
    const Case cases[] = {{{3100, 600}, 3}, {{3130, 630}, 3}, {{100, 600}, 7},  {{70, 570}, 7},
                          {{100, 100}, -1}, {{1600, 100}, -1}, {{1600, 1100}, -1}, {{3100, 1100}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        HitResult hit;
        hit.handle = -1;
        EXPECT_EQ(grid->HitTest(c.p, hit, 1.0f, false), c.handle >= 0);
        EXPECT_EQ(hit.handle, c.handle);
    }

    struct Drag {
        const char* what;
        int32_t handle;
        Point total;
        Rect expected;
    };
    const Drag drags[] = {
        {"right edge", 3, {400, 300}, {100, 100, 3500, 1100}},
        {"left edge", 7, {-100, 50}, {0, 100, 3100, 1100}},
        {"left edge past the right", 7, {5000, 0}, {3099, 100, 3100, 1100}},
        {"top edge", 1, {0, -300}, {100, 100, 3100, 1100}},
        {"bottom edge", 5, {0, 300}, {100, 100, 3100, 1100}},
        {"corner", 4, {300, 300}, {100, 100, 3100, 1100}},
        {"top-left corner", 0, {-300, -300}, {100, 100, 3100, 1100}},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        std::unique_ptr<DGrid> dragged = Grid(paper, {Column("A", "")}, 1);
        dragged->ResizeByHandle(d.handle, 0, 0, d.total.x, d.total.y, d.total.x, d.total.y, false,
                                dragged->GetBounds());
        EXPECT_EQ(dragged->GetBounds(), d.expected);
    }

    grid->Rotate90();
    EXPECT_EQ(grid->GetBounds(), (Rect{100, 100, 3100, 1100}));
    EXPECT_EQ(grid->angle, 0);

    // Turned a quarter, a drag down the paper moves the left edge right; the right end stays put.
    grid->angle = 90;
    grid->ResizeByHandle(7, 0, 0, 0, 200, 0, 200, false, grid->GetBounds());
    EXPECT_EQ(grid->width, 2800);
    EXPECT_EQ((Point{grid->x, grid->y + grid->width}), (Point{100, 3100}));
}

TEST(GridElement, WeightsShareTheWidth)
{
    DPaper paper = Paper254();
    // Three columns of weight 1 in 1000 at scale 1: cells of 333, rules 2 pixels wide.
    std::unique_ptr<DGrid> grid = Grid(paper, {Column("", ""), Column("", ""), Column("", "")}, 1);
    grid->x = grid->y = 10;
    grid->width = 1000;
    grid->rowHeight = 40;
    grid->lineWidth = 2;
    const QImage image = Drawn(*grid, 1.0f, 1030, 100);
    EXPECT_EQ(DarkColumnsAt(image, 30), (std::set<int>{9, 10, 342, 343, 675, 676, 1008, 1009}));

    struct Case {
        const char* what;
        std::vector<int32_t> weights;
        std::set<int> rules;  // dark pixels across the header at y 35
    };
    const Case cases[] = {
        {"weights 1 and 2", {1, 2}, {9, 10, 109, 110, 309, 310}},
        {"a negative weight counts as 0", {-5, 1}, {9, 10, 309, 310}},
        {"weights adding up to 0 draw the borders only", {0, 0}, {9, 10}},
        {"weights adding up below 0 draw the borders only", {-1, 0}, {9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DGridColumn> columns;
        for (int32_t w : c.weights) columns.push_back(Column("", "", "", w));
        std::unique_ptr<DGrid> weighted = Grid(paper, columns, 1);
        const QImage drawn = Drawn(*weighted);
        EXPECT_EQ(DarkColumnsAt(drawn, 35), c.rules);
        EXPECT_TRUE(Dark(drawn, 150, 10)) << "top border";
    }
}

TEST(GridElement, RowsShownFollowTheCountAndTheData)
{
    struct Case {
        const char* what;
        int32_t rowCount;
        int32_t rowsFromData;
        const char* rows;  // null: none given
        std::set<int> rules;  // dark pixels down x = 150
    };
    const std::set<int> header = {9, 10, 59, 60};
    const std::set<int> two = {9, 10, 59, 60, 109, 110, 159, 160};
    const Case cases[] = {
        {"rowCount 3: four row heights", 3, 0, nullptr, {9, 10, 59, 60, 109, 110, 159, 160, 209, 210}},
        {"rowsFromData without rows: rowCount", 2, 1, nullptr, two},
        {"rowsFromData with two records", 5, 1, R"([{"a":1},{"a":2}])", two},
        {"rowsFromData capped by rowCount", 1, 1, R"([{"a":1},{"a":2}])", {9, 10, 59, 60, 109, 110}},
        {"rowsFromData with an object: the header only", 5, 1, R"({"a":1})", header},
        {"rowsFromData with an empty array", 5, 1, "[]", header},
        {"fixed count ignores the data's length", 2, 0, "[]", two},
        {"negative rowCount: the header only", -3, 0, nullptr, header},
    };
    DPaper paper = Paper254();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DGrid> grid = Grid(paper, {Column("", "")}, c.rowCount);
        grid->rowsFromData = c.rowsFromData;
        if (c.rows) grid->rows = texttest::ParseJson(c.rows);
        EXPECT_EQ(DarkRowsAt(Drawn(*grid), 150), c.rules);
    }
    // Without columns only the highlight frame is drawn.
    std::unique_ptr<DGrid> bare = Grid(paper, {}, 2);
    EXPECT_TRUE(DarkRowsAt(Drawn(*bare), 150).empty());
    QImage image = Canvas(330, 330);
    QPainter painter(&image);
    bare->Draw(painter, true, false, 0.1f);
    painter.end();
    EXPECT_NE(image.pixel(7, 100) & 0xFFFFFF, 0xFFFFFFu) << "highlight frame";
}

TEST(GridElement, CellTextsComeFromValuesOrTheRows)
{
    struct Case {
        const char* what;
        int32_t rowCount;
        const char* rows;  // null: none given (the designer)
        std::vector<std::array<bool, 2>> ink;  // per data row: column A (bound), column B (fixed)
    };
    const Case cases[] = {
        {"designer: every row shows the fixed texts", 2, nullptr, {{true, true}, {true, true}}},
        {"bound cells from the records, fixed ones while records last", 3, R"([{"name":"Jia"},{"name":""}])",
         {{true, true}, {false, true}, {false, false}}},
        {"rows as an object: every cell empty", 2, R"({"name":"Jia"})", {{false, false}, {false, false}}},
    };
    DPaper paper = Paper254();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DGrid> grid = Grid(paper, {Column("A", "v", "name"), Column("B", "X")}, c.rowCount);
        if (c.rows) grid->rows = texttest::ParseJson(c.rows);
        const QImage image = Drawn(*grid);
        EXPECT_GT(InkIn(image, 10, 10, 150, 50), 0) << "header A";
        EXPECT_GT(InkIn(image, 160, 10, 150, 50), 0) << "header B";
        for (size_t i = 0; i < c.ink.size(); ++i) {
            const int top = 60 + 50 * static_cast<int>(i);
            EXPECT_EQ(InkIn(image, 10, top, 150, 50) > 0, c.ink[i][0]) << "row " << i << " A";
            EXPECT_EQ(InkIn(image, 160, top, 150, 50) > 0, c.ink[i][1]) << "row " << i << " B";
        }
    }
}

TEST(GridElement, CellTextsAlignAndWrap)
{
    DPaper paper = Paper254();
    struct Case {
        const char* what;
        int32_t align;
        int32_t multiline;
        int32_t width;
        const char* text;
        int leftMin, leftMax, rightMin, rightMax;  // where the ink box may start and end
        bool tall;  // more than one line of ink
    };
    const Case cases[] = {
        {"left", 0, 0, 3000, "AB", 10, 20, 10, 100, false},
        {"centre", 1, 0, 3000, "AB", 100, 160, 160, 220, false},
        {"right", 2, 0, 3000, "AB", 200, 310, 300, 310, false},
        {"one line without Multiline", 0, 0, 600, "aaaa bbbb cccc dddd", 10, 20, 100, 400, false},
        {"Multiline but short: centred", 0, 1, 3000, "AB", 10, 20, 10, 100, false},
        {"Multiline wraps in the cell", 0, 1, 600, "aaaa bbbb cccc dddd", 10, 20, 20, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DGrid> grid = Grid(paper, {Column("", c.text, "", 1, c.align, c.multiline)}, 1);
        grid->width = c.width;
        SetFaceName(grid->font, QStringLiteral("Arial"));
        const QImage image = Drawn(*grid, 0.1f, 430, 330);
        // The ink of the data row, clear of the rules: rows below the header's bottom rule.
        QRect text;
        for (int y = 62; y < image.height(); ++y)
            for (int x = 12; x < image.width(); ++x)
                if (Dark(image, x, y) && !(y >= 109 && y <= 110) && x != c.width / 10 + 9 && x != c.width / 10 + 10)
                    text |= QRect(x, y, 1, 1);
        ASSERT_TRUE(text.isValid());
        EXPECT_GE(text.left(), c.leftMin);
        EXPECT_LE(text.left(), c.leftMax);
        EXPECT_GE(text.right(), c.rightMin);
        EXPECT_LE(text.right(), c.rightMax);
        if (c.tall) {
            EXPECT_GT(text.height(), 50) << "several lines";
            // Taller than the cell: aligned to the top of its text box (y 62), not centred (about 22).
            EXPECT_GE(text.top(), 62);
            EXPECT_LT(text.top(), 80);
        } else {
            EXPECT_LT(text.height(), 32);
            EXPECT_NEAR((text.top() + text.bottom()) / 2.0, 86, 6) << "centred in the row 62..110";
        }
    }
}

TEST(GridElement, SelectionHasTwoHandles)
{
    DPaper paper = Paper254();
    std::unique_ptr<DGrid> grid = Grid(paper, {Column("", "")}, 1);  // scaled bounds (10, 10)-(310, 110)
    QImage image = Canvas(330, 330);
    QPainter painter(&image);
    grid->DrawSelection(painter, QPen(Qt::red), QBrush(Qt::red), 0.1f);
    painter.end();
    const auto red = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    EXPECT_TRUE(red(10, 60));
    EXPECT_TRUE(red(310, 60));
    EXPECT_FALSE(red(10, 10));
    EXPECT_FALSE(red(160, 10));
    EXPECT_FALSE(red(310, 110));
}

TEST(GridElement, RoundTripsThroughItsRecordAndCopiesDropTheRows)
{
    DPaper paper = Paper254();
    DGrid grid(paper);
    grid.x = -50;
    grid.y = 75;
    grid.width = 4321;
    grid.rowHeight = 333;
    grid.rowCount = 7;
    grid.rowsFromData = 1;
    grid.lineWidth = 15;
    grid.lineStyle = 3;
    grid.lineColor = 0x00AB12;
    grid.spareValue = 9;
    grid.font.lfWeight = 700;
    SetFaceName(grid.font, QStringLiteral("黑体"));
    grid.dataSource = QStringLiteral("明细");
    grid.columns = {Column("品名", "", "name", 3, 0, 1), Column("数量", "1", "", 1, 2)};
    grid.rows = texttest::ParseJson(R"([{"name":"x"}])");

    const GridRecord record = grid.ToRecord();
    EXPECT_EQ(record.printable, 1);
    EXPECT_EQ(record.spareValue, 9);
    EXPECT_EQ(morvak::ColumnsFromJson(record.columns), grid.columns);
    DGrid back(paper);
    back.FromRecord(ThroughBytes(record));
    EXPECT_EQ(back.columns, grid.columns);
    EXPECT_EQ(back.dataSource, grid.dataSource);
    EXPECT_EQ(back.GetBounds(), grid.GetBounds());
    EXPECT_EQ(back.spareValue, 0) << "never read back";
    back.spareValue = 9;
    EXPECT_EQ(back.ToRecord(), record);

    const DGrid copy(grid);
    EXPECT_EQ(copy.GetId(), grid.GetId());
    EXPECT_TRUE(copy.rows.isNull());
    EXPECT_EQ(copy.ToRecord(), record);
    const std::unique_ptr<DElement> clone = grid.CloneWithId(42);
    const auto& clonedGrid = dynamic_cast<const DGrid&>(*clone);
    EXPECT_EQ(clonedGrid.GetId(), 42);
    EXPECT_TRUE(clonedGrid.rows.isNull());
    EXPECT_EQ(clonedGrid.ToRecord(), record);

    // Column text that does not parse leaves the grid without columns.
    GridRecord broken = record;
    broken.columns = "[{";
    back.FromRecord(broken);
    EXPECT_TRUE(back.columns.empty());
}

}  // namespace grid_element_test
