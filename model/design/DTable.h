#pragma once
// A static table: ruled cells with a height per row and a width per column, cells merged across
// rows and columns, and an optional fill. It holds no text. Its size is always the sum of its
// lengths: outer handles change the outermost row or column (with Shift they scale all of them),
// inner dividers move the line between two neighbours.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/design/DElement.h"
#include "model/file/TableRecord.h"

namespace morvak {

class DTable : public DElement {
public:
    // Hit codes of the inner dividers: the hit's row (9) or index (10) is the row or column below
    // or right of the line.
    static constexpr int32_t kRowDivider = 9;
    static constexpr int32_t kColumnDivider = 10;

    explicit DTable(DPaper& paper);
    DTable(const DTable&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DTable>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DTable&, const DTable&) = default;

    // rows × columns plain cells of the given lengths at the point; counts below 1 give no arrays.
    static std::unique_ptr<DTable> CreateAt(DPaper& paper, Point at, int32_t rows, int32_t columns,
                                            int32_t columnWidth, int32_t rowHeight, int32_t lineWidth,
                                            int32_t lineColor, int32_t fillColor, int32_t lineStyle);

    int32_t RowCount() const { return static_cast<int32_t>(rowHeights.size()); }
    int32_t ColumnCount() const { return static_cast<int32_t>(columnWidths.size()); }
    // Sums of the lengths, within int32.
    int32_t TotalWidth() const;
    int32_t TotalHeight() const;
    // The cell's merge information; a plain cell outside the stored cells.
    TableCell CellAt(int32_t row, int32_t column) const;

    // The lengths saved by BeginResize scaled to a new total (nothing without saved lengths).
    void ScaleColumns(int32_t newTotal);
    void ScaleRows(int32_t newTotal);
    // target = saved scaled to newTotal: a total of 0 or less zeroes every length; a saved sum of 0
    // or less spreads the total evenly; otherwise each length but the last is its saved length
    // × (newTotal / savedSum) rounded, never more than what remains. The last takes the rest, so
    // the lengths add up to newTotal. Nothing happens unless both have the same number of lengths.
    static void ScaleToTotal(std::span<const int32_t> saved, int64_t savedSum, int32_t newTotal,
                             std::span<int32_t> target);

    // Saves the current lengths and their sums for a Shift-resize.
    void BeginResize(const Rect& bounds) override;
    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    // Only moves the table: its size is the sum of its lengths.
    void SetBounds(const Rect& bounds) override;
    // The eight handles, then the inner row dividers and column dividers (tolerance: two device
    // pixels plus the line width), nearest the bottom and the right first.
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    // Without Shift the step changes the outermost lengths (never below 0) and a divider trades
    // length between its neighbours; with Shift the drag's total rescales all saved lengths to the
    // moved edges, and a divider changes the length before it. A turned table keeps its place.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Fill, top and left border, then the bottom and right rule of every uncovered cell across its
    // span (stopped at the table's edge), turned by angle; then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    TableRecord ToRecord() const;
    void FromRecord(const TableRecord& record);

    int32_t lineWidth = 20;  // 0.01 mm
    int32_t lineColor = 0;   // COLORREF 0x00BBGGRR
    int32_t fillColor = -1;  // COLORREF; negative = no fill
    int32_t lineStyle = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    std::vector<int32_t> rowHeights;    // top to bottom
    std::vector<int32_t> columnWidths;  // left to right
    std::vector<TableCell> cells;       // row after row, RowCount() × ColumnCount()

private:
    struct SavedLengths {
        std::vector<int32_t> lengths;
        int64_t sum = 0;
        friend bool operator==(const SavedLengths&, const SavedLengths&) = default;
    };

    Rect ResizeOuter(int32_t handle, Point step, const Rect& start);
    Rect ScaleToHandle(int32_t handle, Point total, const Rect& start);
    void DrawCells(QPainter& graphics, int32_t left, int32_t top, float scale) const;

    // Lengths of the table being resized, saved when the drag began.
    SavedLengths savedColumns_;
    SavedLengths savedRows_;
};

}  // namespace morvak
