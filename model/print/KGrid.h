#pragma once
// Print-time dynamic table (type 12): a header row of column names over one row per element of the
// JSON array that the current data record gives, each cell a member of its element or a fixed
// text. The columns come from the grid column JSON (model/file/GridColumn.h); the print context
// sets the rows before each record with SetRowsJson.

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file/GridColumn.h"
#include "model/file/GridRecord.h"
#include "model/print/KElement.h"
#include "platform/GdiFont.h"
#include "platform/LOGFONTW.h"

namespace morvak {

using KGridColumn = GridColumn;

class KGrid : public KElement {
public:
    // Data rows at most, whatever rowCount or the data say.
    static constexpr int32_t kMaxRows = 10000;

    // Every field from the record (lengths clamped; the font's line height in dots), the columns
    // from its column list; rows null.
    KGrid(int32_t dpi, const GridRecord& record);

    // Replaces the columns by those of a grid column JSON text (none when it does not parse).
    void ParseColumns(std::string_view utf8);
    // Replaces the rows by the JSON text: an empty text leaves an emptied array or object (null
    // stays null), a text that does not parse leaves an empty array.
    void SetRowsJson(std::string_view json);

    // Data rows shown, 0..kMaxRows: with rowsFromData the elements of the rows (null counting as
    // none), at most rowCount when it is not negative, and none for rows of another kind; else
    // rowCount.
    int32_t RowCount() const;
    // MulDiv(W, weight, sum of weights) for each column, negative weights counting as 0; empty when
    // the weights sum to less than 1.
    std::vector<int32_t> ColumnWidths() const;
    // The text of data row `row` in `column`: a bound column's member of that row element, an
    // unbound column's Value while the row has an element, else empty; always empty when the rows
    // are neither null nor an array.
    QString CellText(int32_t row, const KGridColumn& column) const;
    // The font whose line spacing is font.lfHeight dots.
    GdiFont Font() const;

    // (X, Y, X + W, Y + (RowCount() + 1) × H).
    Rect GetDeviceRect() const override;
    // (x, y, x + width, y + (RowCount() + 1) × rowHeight).
    Rect GetRect() const override;
    // X += dx, Y += dy.
    void Offset(int32_t dx, int32_t dy) override;
    // Without columns nothing. The top and left borders, then, when the weights sum to 1 or more,
    // each cell's bottom and right rule and its text in black: the header row's names centred, the
    // data rows aligned by their column.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // Without columns nothing; else "<g>", every rule as a "<line" and every text as a black
    // "<path" in drawing order, "</g>". When the weights sum to less than 1 the group is empty.
    void WriteSvg(std::string& out) const override;

    int32_t x = 0, y = 0, width = 0, rowHeight = 0;  // 0.1 mm
    int32_t lineWidthTenths = 0;                     // 0.1 mm
    int32_t X = 0, Y = 0, W = 0, H = 0;              // dots; H is the height of one row
    int32_t rowCount = 0;                            // data rows, or their maximum with rowsFromData
    int32_t rowsFromData = 0;                        // non-zero: the rows follow the data
    int32_t lineWidth = 0;                           // dots
    int32_t lineStyle = 0;
    int32_t lineColor = 0;
    LOGFONTW font;  // lfHeight: the line height in dots
    QString dataSource;
    std::vector<KGridColumn> columns;
    Json::Value rows;  // of the current data record; null until set

private:
    // Hands each rule (x1, y1, x2, y2) and each cell text outline to the sinks, in drawing order.
    template <typename RuleSink, typename TextSink>
    void Trace(RuleSink&& rule, TextSink&& text) const;
};

}  // namespace morvak
