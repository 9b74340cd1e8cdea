#pragma once
// Print-time static table (type 6): ruled cells with a height per row and a width per column,
// merged cells free of inner rules. It holds no text.

#include <cstdint>
#include <string>
#include <vector>

#include "model/file/TableRecord.h"
#include "model/print/KElement.h"

namespace morvak {

class KTable : public KElement {
public:
    // Position, line width and every row height and column width (clamped) in tenths and in dots,
    // the angle reduced, the cells as stored.
    KTable(int32_t dpi, const TableRecord& record);

    // (X, Y, X + the dot widths, Y + the dot heights).
    Rect GetDeviceRect() const override;
    // (x, y, x + the tenth widths, y + the tenth heights).
    Rect GetRect() const override;
    // X += dx, Y += dy.
    void Offset(int32_t dx, int32_t dy) override;
    // Turned by angle about (X, Y): in colour the fill (fillColor, when 0 or above), then the top and
    // left border and the bottom and right rule of every uncovered cell across its span, with the
    // outline pen (black when monochrome). Nothing without rows or columns.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<g" with the turn, the outline "<rect" with the fill, then a "<line" for each rule of an
    // uncovered cell that lies inside the table, "</g>". Nothing without rows or columns.
    void WriteSvg(std::string& out) const override;

    // Sums of the dot lengths, at most kMaxDots.
    int32_t TotalWidth() const;
    int32_t TotalHeight() const;

    int32_t x = 0, y = 0;                     // 0.1 mm
    int32_t lineWidthTenths = 0;              // 0.1 mm
    std::vector<int32_t> rowHeightsTenths;    // 0.1 mm, top to bottom
    std::vector<int32_t> columnWidthsTenths;  // 0.1 mm, left to right
    int32_t X = 0, Y = 0;                     // dots
    int32_t angle = 0;                        // degrees clockwise, 0..359
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    int32_t lineWidth = 0;  // dots
    int32_t lineColor = 0;
    int32_t fillColor = -1;  // negative: not filled
    int32_t lineStyle = 0;
    std::vector<int32_t> rowHeights;    // dots
    std::vector<int32_t> columnWidths;  // dots
    std::vector<TableCell> cells;       // rowCount × columnCount, row after row

private:
    // Where each length starts, from origin, and where the last ends (rowCount + 1 or
    // columnCount + 1 entries).
    static std::vector<int64_t> Edges(const std::vector<int32_t>& lengths, int32_t origin);
};

}  // namespace morvak
