/*
 * Walks a grid's layout from its column widths, its row count and its row height H, reporting the
 * rules and the cell pictures to two callbacks in drawing order. Positions are worked in int64
 * from the grid's corner and saturated to int32 only when handed out. The second overload sends
 * each rule to an encoder's DrawLine in the grid's line width and style and passes the pictures on
 * unchanged.
 */
#include "printing/engine/GridParts.h"

#include "model/print/KGrid.h"
#include "platform/Rounding.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/ElementPictures.h"

namespace morvak {

namespace {

constexpr int32_t kCentred = 1;

}  // namespace

void VisitGridParts(const KGrid& grid, const std::function<void(const GridRule&)>& rule,
                    const std::function<void(const QImage& picture, Point corner)>& text)
{
    const std::vector<int32_t> widths = grid.ColumnWidths();
    if (grid.columns.empty() || widths.empty()) return;
    const auto s = SaturateToInt32;
    // A level rule keeps y1 for both ends, an upright one keeps x1, so each rule is a straight
    // bar.
    const auto across = [&](int64_t x1, int64_t y1, int64_t x2) { rule({s(x1), s(y1), s(x2), s(y1), true}); };
    const auto down = [&](int64_t x1, int64_t y1, int64_t y2) { rule({s(x1), s(y1), s(x1), s(y2), false}); };
    const int32_t shown = grid.RowCount();
    const int32_t pen = grid.lineWidth;
    const int64_t x = grid.X, y = grid.Y, rowHeight = grid.H;
    across(x, y, x + grid.W);
    // The left border runs down the header and the shown rows: 3 rows of height 30 give 4 × 30 =
    // 120 dots.
    down(x, y, y + (int64_t{shown} + 1) * rowHeight);
    const GdiFont font = grid.Font();
    // The text box leaves out the rule above it, so the picture starts one pen width below the
    // cell's top.
    const int32_t textHeight = s(rowHeight - pen);
    // Row −1 is the header at the grid's top; data row r lies (r + 1) row heights below it.
    for (int32_t r = -1; r < shown; ++r) {
        const int64_t top = y + (int64_t{r} + 1) * rowHeight;
        int64_t left = x;
        for (size_t c = 0; c < widths.size(); ++c) {
            const KGridColumn& column = grid.columns[c];
            const int64_t right = left + widths[c];
            across(left, top + rowHeight, right);
            down(right, top, top + rowHeight);
            const QString cell = r < 0 ? column.Name : grid.CellText(r, column);
            if (!cell.isEmpty()) {
                // Header names are always centred on one line; data cells use the column's
                // alignment and its multiline flag.
                const QImage picture =
                    r < 0 ? GridCellPicture(cell, font, widths[c], textHeight, kCentred, false)
                          : GridCellPicture(cell, font, widths[c], textHeight, column.Align, column.Multiline != 0);
                text(picture, Point{s(left), s(top + pen)});
            }
            left = right;
        }
    }
}

void VisitGridParts(const KGrid& grid, BaseEncoder& encoder,
                    const std::function<void(const QImage& picture, Point corner)>& text)
{
    VisitGridParts(
        grid,
        [&](const GridRule& r) { encoder.DrawLine(r.x1, r.y1, r.x2, r.y2, grid.lineWidth, grid.lineStyle); },
        text);
}

}  // namespace morvak
