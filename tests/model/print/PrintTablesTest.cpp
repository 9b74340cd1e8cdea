/*
 * Tests the table and grid print elements. KTable converts each row height and column width on its
 * own, honours spans and covered cells, fills only in colour, and writes a group of one rect plus
 * inner lines. KGrid reads its columns from JSON and sets its row count from its mode and the rows
 * text given to SetRowsJson. It splits its width by column weight and fills cells from data
 * members or fixed values. Local helpers build records, column JSON and pixel checks for these
 * tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "model/print/KGrid.h"
#include "model/print/KTable.h"
#include "platform/LogFont.h"

namespace print_tables_test {

using namespace morvak;
using printtest::Drawn;
using printtest::InkBounds;
using printtest::Svg;

namespace {

// At 254 dpi a dot is 0.1 mm: a record value of 10 is one dot.
constexpr int32_t kDpi254 = 254;

// Cells are default and sized rows × columns, stored row by row, so index 1 is the first row's
// second column.
TableRecord Table(int32_t x, int32_t y, std::vector<int32_t> rows, std::vector<int32_t> columns, int32_t lineWidth = 20)
{
    TableRecord r;
    r.x = x;
    r.y = y;
    r.lineWidth = lineWidth;
    r.rowHeights = std::move(rows);
    r.columnWidths = std::move(columns);
    r.cells.resize(r.rowHeights.size() * r.columnWidths.size());
    return r;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Overlapping hits count, since each search resumes one past the last match.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool Inked(const QImage& image, int x, int y)
{
    // Alpha is masked off, so any colour but white counts as ink.
    return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// Columns as the grid column JSON: (name, value, data source, align, weight).
std::string ColumnsJson(std::initializer_list<std::tuple<const char*, const char*, const char*, int, int>> columns)
{
    std::string json = "[";
    for (const auto& [name, value, source, align, weight] : columns) {
        // A comma goes before every entry but the first.
        if (json.size() > 1) json += ",";
        json += std::string("{\"Name\":\"") + name + "\",\"Value\":\"" + value + "\",\"DataSource\":\"" + source +
                "\",\"Align\":" + std::to_string(align) + ",\"Weight\":" + std::to_string(weight) + "}";
    }
    return json + "]";
}

// At kDpi254 this gives an origin of (10, 10) dots, a width of 300 and rows of 40.
GridRecord Grid(int32_t rowCount, bool fromData, const std::string& columns)
{
    GridRecord r;
    r.x = 100;
    r.y = 100;
    r.width = 3000;
    r.rowHeight = 400;
    r.rowCount = rowCount;
    r.rowsFromData = fromData ? 1 : 0;
    r.lineWidth = 20;
    SetFaceName(r.font, QStringLiteral("Arial"));
    r.font.lfHeight = 250;
    r.dataSource = "items";
    r.columns = columns;
    return r;
}

}  // namespace

TEST(KTable, LengthsConvertPerRowAndColumn)
{
    // At 203 dpi each length converts on its own: 500 / 2540 × 203 = 39.96 → 40 and 1000 → 79.92 →
    // 80, so the table is 160 × 80 dots.
    const KTable table(203, Table(1000, 500, {500, 500}, {1000, 1000}));
    EXPECT_EQ(table.GetType(), KType::Table);
    EXPECT_EQ(table.rowHeights, (std::vector<int32_t>{40, 40})) << "R(39.96)";
    EXPECT_EQ(table.columnWidths, (std::vector<int32_t>{80, 80})) << "R(79.92)";
    // The record heights are also kept in tenths of a millimetre: 500 → 50.
    EXPECT_EQ(table.rowHeightsTenths, (std::vector<int32_t>{50, 50}));
    EXPECT_EQ(table.GetDeviceRect(), (Rect{table.X, table.Y, table.X + 160, table.Y + 80}));
    // In tenths, (1000, 500) becomes (100, 50), plus 200 × 100 from the summed widths and heights.
    EXPECT_EQ(table.GetRect(), (Rect{100, 50, 300, 150}));
    // A 0.2 mm line is 1.6 dots at 203 dpi, rounded to 2.
    EXPECT_EQ(table.lineWidth, 2);

    TableRecord turned = Table(0, 0, {500}, {500});
    turned.angle = -90;
    EXPECT_EQ(KTable(203, turned).angle, 270);
    turned.angle = 450;
    EXPECT_EQ(KTable(203, turned).angle, 90);
    turned.rowHeights = {-5, 2'000'000};
    // Two rows and one column need two cells.
    turned.cells.resize(2);
    // -5 is raised to 0, and 2,000,000, which would be 200,000 dots, is capped at 100,000.
    EXPECT_EQ(KTable(kDpi254, turned).rowHeights, (std::vector<int32_t>{0, 100'000})) << "lengths are clamped";

    // (100, 200) with one 100 × 100 cell is (10, 20) dots, 10 × 10.
    KTable moved(kDpi254, Table(100, 200, {100}, {100}));
    const std::string svg = Svg(moved);
    moved.Offset(5, -5);
    EXPECT_EQ(moved.GetDeviceRect(), (Rect{15, 15, 25, 25}));
    // The tenths rectangle does not follow Offset.
    EXPECT_EQ(moved.GetRect(), (Rect{10, 20, 20, 30}));
    moved.Offset(-5, 5);
    EXPECT_EQ(Svg(moved), svg);
}

TEST(KTable, MergedCellsHaveNoInnerRules)
{
    // 2 × 2 of 20 × 10 dots at (10, 10); the first row is one cell across both columns.
    TableRecord r = Table(100, 100, {100, 100}, {200, 200});
    r.cells[0].columnSpan = 2;
    r.cells[1].covered = 1;
    const QImage image = Drawn(KTable(kDpi254, r), false, 60, 40);
    EXPECT_FALSE(Inked(image, 30, 15)) << "no rule between the merged cells";
    EXPECT_TRUE(Inked(image, 30, 25)) << "the second row keeps its middle rule";
    EXPECT_TRUE(Inked(image, 20, 20)) << "the rule between the rows";
    // The 2-dot rules straddle the edges, so ink reaches one dot outside 10..50 and 10..30.
    EXPECT_EQ(InkBounds(image), (::Rect{9, 9, 51, 31}));

    // Spans past the edge stop there; a span below 1 counts as 1.
    r.cells[0] = TableCell{5, 0, 0};
    r.cells[1].covered = 0;
    r.cells[2].covered = 1;
    const QImage clipped = Drawn(KTable(kDpi254, r), false, 60, 40);
    EXPECT_FALSE(Inked(clipped, 15, 20)) << "the first cell spans both rows";
    EXPECT_TRUE(Inked(clipped, 30, 15)) << "and one column";
    EXPECT_TRUE(Inked(clipped, 30, 25));
    EXPECT_EQ(Occurrences(Svg(KTable(kDpi254, r)), "<line"), 2u) << "the middle rule and the second row's split";
}

TEST(KTable, ColourFillsMonochromeRulesBlack)
{
    // One 30 × 20 dot cell at (10, 10): (25, 20) lies inside it and (10, 20) on its left edge.
    TableRecord r = Table(100, 100, {200}, {300}, 20);
    r.lineColor = 0x0000FF;
    r.fillColor = 0x00FFFF;
    const KTable table(kDpi254, r);
    const QImage colour = Drawn(table, false, 60, 40);
    EXPECT_EQ(colour.pixel(25, 20), qRgb(255, 255, 0)) << "filled";
    EXPECT_EQ(colour.pixel(10, 20), qRgb(255, 0, 0));
    const QImage mono = Drawn(table, true, 60, 40);
    EXPECT_EQ(mono.pixel(25, 20), qRgb(255, 255, 255)) << "monochrome never fills";
    EXPECT_EQ(mono.pixel(10, 20), qRgb(0, 0, 0));

    EXPECT_EQ(Svg(table),
              "<g><rect x=\"10\" y=\"10\" width=\"30\" height=\"20\" stroke-width=\"2\" "
              "stroke=\"rgb(255,0,0)\" fill=\"rgb(255,255,0)\"/></g>")
        << "a 1 × 1 table has no line";

    r.angle = -90;
    r.lineStyle = 2;
    r.fillColor = -1;
    // Line style 2 writes 2,2 at a 2-dot width, and fill -1 writes fill none.
    EXPECT_EQ(Svg(KTable(kDpi254, r)),
              "<g transform=\"rotate(270 10 10)\"><rect x=\"10\" y=\"10\" width=\"30\" "
              "height=\"20\" stroke-width=\"2\" stroke-dasharray=\"2,2\" "
              "stroke=\"rgb(255,0,0)\" fill=\"none\"/></g>");
    const ::Rect turned = InkBounds(Drawn(KTable(kDpi254, r), false, 60, 40));
    EXPECT_LE(turned.bottom, 12) << "turned to 270: above Y";

    // No rows, or no columns, writes and draws nothing.
    EXPECT_TRUE(Svg(KTable(kDpi254, Table(0, 0, {}, {100}))).empty());
    EXPECT_TRUE(InkBounds(Drawn(KTable(kDpi254, Table(0, 0, {100}, {})), false, 20, 20)).IsEmpty());
}

TEST(KGrid, RowCountFollowsTheModeAndTheData)
{
    // One fixed column; the cases vary only the count, the mode and the rows text.
    const std::string one = ColumnsJson({{"A", "a", "", 0, 1}});
    // From data, the count is the array length capped by rowCount, and a non-array gives 0.
    // Otherwise it is rowCount itself, with negatives as 0 and values above KGrid::kMaxRows capped
    // there.
    const struct {
        int32_t rowCount;
        bool fromData;
        const char* rows;
        int32_t expected;
    } cases[] = {
        {5, true, "[]", 0},
        {5, true, "[{},{},{}]", 3},
        {5, true, "[1,2,3,4,5,6,7,8]", 5},
        {5, true, "{\"a\":1}", 0},
        {5, true, "null", 0},
        {-1, true, "[1,2,3]", 3},  // a negative maximum takes every element
        {4, false, "[1]", 4},
        {4, false, "{}", 4},
        {-3, false, "[1]", 0},  // the header alone
        {50'000, false, "[]", KGrid::kMaxRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rowCount << " " << c.fromData << " " << c.rows);
        KGrid grid(kDpi254, Grid(c.rowCount, c.fromData, one));
        grid.SetRowsJson(c.rows);
        EXPECT_EQ(grid.RowCount(), c.expected);
        // A header row is added: 3 rows end at 10 + 4 × 40 = 170. At 254 dpi tenths equal dots, so
        // both rectangles match.
        EXPECT_EQ(grid.GetDeviceRect(), (Rect{10, 10, 310, 10 + (c.expected + 1) * 40}));
        EXPECT_EQ(grid.GetRect(), (Rect{10, 10, 310, 10 + (c.expected + 1) * 40}));
    }
    KGrid moved(kDpi254, Grid(2, false, one));
    const std::string svg = Svg(moved);
    moved.Offset(5, -5);
    // Two rows and a header are 120 dots tall, so (10, 10) moved by (5, -5) ends at (315, 125).
    EXPECT_EQ(moved.GetDeviceRect(), (Rect{15, 5, 315, 125}));
    EXPECT_EQ(moved.GetRect(), (Rect{10, 10, 310, 130}));
    moved.Offset(-5, 5);
    EXPECT_EQ(Svg(moved), svg);
}

TEST(KGrid, CellsShowMembersOrFixedValuesWhereRowsExist)
{
    // Column 0 has a fixed value and no data source; column 1 is bound to the member qty.
    KGrid grid(kDpi254, Grid(4, false, ColumnsJson({{"名称", "固定", "", 0, 1}, {"数量", "", "qty", 2, 1}})));
    ASSERT_EQ(grid.columns.size(), 2u);
    // Two data rows under a fixed count of four.
    grid.SetRowsJson(R"([{"qty":3},{"qty":"七"}])");
    const KGridColumn& fixed = grid.columns[0];
    const KGridColumn& bound = grid.columns[1];
    // Fixed values show only on rows backed by data. A number member is written as its digits and
    // a string as it stands, while rows 2 and 3 stay blank.
    const QString expected[4][2] = {
        {QStringLiteral("固定"), QStringLiteral("3")}, {QStringLiteral("固定"), QStringLiteral("七")}, {}, {}};
    for (int32_t row = 0; row < 4; ++row) {
        EXPECT_EQ(grid.CellText(row, fixed), expected[row][0]) << row;
        EXPECT_EQ(grid.CellText(row, bound), expected[row][1]) << row;
    }

    // An object is kept as rows but backs no row, so all four fixed rows stay blank.
    grid.SetRowsJson(R"({"qty":3})");
    EXPECT_TRUE(grid.rows.isObject());
    EXPECT_EQ(grid.RowCount(), 4);
    for (int32_t row = 0; row < 4; ++row)
        EXPECT_TRUE(grid.CellText(row, fixed).isEmpty() && grid.CellText(row, bound).isEmpty()) << row;

    grid.SetRowsJson(R"([{"qty":3}])");
    grid.SetRowsJson("[{\"qty\":");  // does not parse: no row of the previous record shows
    EXPECT_TRUE(grid.rows.isArray());
    EXPECT_EQ(grid.rows.size(), 0u);
    EXPECT_TRUE(grid.CellText(0, bound).isEmpty());
    grid.SetRowsJson(R"([{"qty":3}])");
    grid.SetRowsJson("");
    EXPECT_TRUE(grid.rows.isArray() && grid.rows.empty()) << "an empty text empties the rows";
}

TEST(KGrid, ColumnsComeFromTheSharedReader)
{
    KGrid grid(kDpi254, Grid(1, false, ColumnsJson({{"A", "", "", 0, 1}})));
    // Only the third column is kept: the first writes its Weight as 1.0 and the second has no
    // Align.
    grid.ParseColumns(R"([
        {"Name":"real weight","Value":"","DataSource":"","Align":0,"Weight":1.0},
        {"Name":"no align","Value":"","DataSource":"","Weight":1},
        {"Name":"kept","Value":"v","DataSource":"d","Align":2,"Weight":3,"Multiline":true}
    ])");
    ASSERT_EQ(grid.columns.size(), 1u);
    EXPECT_EQ(grid.columns[0].Name, QStringLiteral("kept"));
    EXPECT_EQ(grid.columns[0].Weight, 3);
    EXPECT_EQ(grid.columns[0].Multiline, 0) << "a boolean is not a number";
    // Text that does not parse leaves no columns, which draws and writes nothing, not even the
    // borders.
    grid.ParseColumns("not json");
    EXPECT_TRUE(grid.columns.empty());
    EXPECT_TRUE(Svg(grid).empty());
    EXPECT_TRUE(InkBounds(Drawn(grid, false, 400, 200)).IsEmpty()) << "no columns: nothing at all";
}

TEST(KGrid, WidthsShareWByWeight)
{
    GridRecord r = Grid(1, false, ColumnsJson({{"A", "", "", 0, 1}, {"B", "", "", 0, 1}, {"C", "", "", 0, 1}}));
    r.width = 10000;  // 1000 dots
    // Each share is 1000 × weight / total, rounded: 1000 / 3 = 333.3 → 333, and with weights 2, 0,
    // 1 the first gets 666.7 → 667.
    EXPECT_EQ(KGrid(kDpi254, r).ColumnWidths(), (std::vector<int32_t>{333, 333, 333}));
    r.columns = ColumnsJson({{"A", "", "", 0, 2}, {"B", "", "", 0, -7}, {"C", "", "", 0, 1}});
    EXPECT_EQ(KGrid(kDpi254, r).ColumnWidths(), (std::vector<int32_t>{667, 0, 333})) << "negative weights count as 0";
    // Two weights of 2147483647 sum past int32, so the total is kept in 64 bits and each column
    // gets half.
    r.columns = ColumnsJson({{"A", "", "", 0, 2147483647}, {"B", "", "", 0, 2147483647}});
    EXPECT_EQ(KGrid(kDpi254, r).ColumnWidths(), (std::vector<int32_t>{500, 500})) << "a 64-bit sum";
}

// No column has a width: the drawing shows the two borders, the SVG an empty group.
TEST(KGrid, ZeroWeightsDrawOnlyTheBordersAndWriteAnEmptyGroup)
{
    GridRecord r = Grid(2, false, ColumnsJson({{"A", "a", "", 0, 0}, {"B", "b", "", 0, -3}}));
    const KGrid grid(kDpi254, r);
    const QImage image = Drawn(grid, false, 400, 200);
    EXPECT_EQ(InkBounds(image), (::Rect{9, 9, 310, 130}));
    // Nothing inside the borders is inked, not even the fixed values a and b.
    for (int y = 12; y < 131; ++y)
        for (int x = 12; x < 311; ++x) ASSERT_FALSE(Inked(image, x, y)) << x << "," << y;
    EXPECT_EQ(Svg(grid), "<g></g>");
}

TEST(KGrid, TextIsBlackWhateverTheLineColour)
{
    // One header and one row under a red rule colour.
    GridRecord r = Grid(1, false, ColumnsJson({{"HH", "HH", "", 1, 1}}));
    r.lineColor = 0x0000FF;
    const QImage image = Drawn(KGrid(kDpi254, r), false, 400, 200);
    int black = 0, red = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            black += c == 0;
            red += c == 0xFF0000;
            other += c != 0 && c != 0xFF0000 && c != 0xFFFFFF;
        }
    EXPECT_GT(black, 100);
    // 300 × 2 × 3 counts three full-width rules 2 dots thick.
    EXPECT_GT(red, 300 * 2 * 3);
    // No pixel is a blend of colours.
    EXPECT_EQ(other, 0);
    const QImage mono = Drawn(KGrid(kDpi254, r), true, 400, 200);
    // (100, 10) lies on the top rule.
    EXPECT_EQ(mono.pixel(100, 10), qRgb(0, 0, 0)) << "monochrome rules are black";
}

}  // namespace print_tables_test
