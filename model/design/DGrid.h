#pragma once
// A dynamic table (grid): a header row of column captions over rows of equal height whose cells
// come from data. Each column shows a fixed text or a member of each row record; column widths
// are weights sharing the table's width. In the designer `rows` is null and the data rows show
// each column's fixed text; a preview hands the element a record's rows to draw real data.

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/design/DElement.h"
#include "model/design/ElementText.h"
#include "model/file/GridColumn.h"
#include "model/file/GridRecord.h"
#include "platform/LOGFONTW.h"

namespace morvak {

using DGridColumn = GridColumn;

class DGrid : public DElement {
public:
    // Data rows shown at most; a negative rowCount shows none.
    static constexpr int32_t kMaxRows = 10000;

    explicit DGrid(DPaper& paper);
    // Keeps the id; the copy starts without rows.
    DGrid(const DGrid& other);
    DGrid& operator=(const DGrid&) = delete;
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DGrid>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DGrid&, const DGrid&) = default;

    // The grid column JSON of the columns.
    void ColumnsToJson(std::string& out) const;
    // Replaces the columns by those the text gives (none when it does not parse).
    void ColumnsFromJson(std::string_view text);
    // False when the list equals the current columns; otherwise takes a copy of it.
    bool SetColumns(const std::vector<DGridColumn>& newColumns);
    // False when the name is the current one.
    bool SetDataSource(const QString& name);
    // Whether the grid record's fixed field keeps the whole field name (49 UTF-8 bytes at most);
    // a longer one would be cut on save and bind no column.
    static bool FieldNameFits(const QString& name);
    // Why a field name that does not fit is refused.
    static QString FieldNameTooLong();
    // False when all 92 bytes equal the current font; a negative lfHeight becomes a line height first.
    bool SetFont(const LOGFONTW& newFont);
    // rowCount within 0 .. kMaxRows.
    int32_t DataRowCount() const;
    // Data rows drawn: with rowsFromData and rows given, as many as rows has (none unless it is
    // an array), at most DataRowCount(); otherwise DataRowCount().
    int32_t ShownRowCount() const;

    bool HasDataSource() const override;
    QString GetDisplayName() const override;
    // A grid does not turn by quarter turns.
    void Rotate90() override;
    // Header and DataRowCount() rows high.
    Rect GetBounds() const override;
    // Takes the position and the width; the height follows the rows.
    void SetBounds(const Rect& bounds) override;
    // Only the middle handles of the left and right edges (3 and 7).
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    // Handles 3 and 7 move the right or left edge by the drag's total; others change nothing.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Borders, header and ShownRowCount() data rows with their texts in black, turned by angle;
    // without columns only the highlight frame, with a weight sum below 1 only the borders.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;
    // Handle dots at the middles of the left and right edges.
    void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const override;

    GridRecord ToRecord() const;
    void FromRecord(const GridRecord& record);

    int32_t width = 1000;
    int32_t rowHeight = 500;  // the header and every data row
    int32_t rowCount = 1;     // data rows (their maximum with rowsFromData)
    int32_t rowsFromData = 0;  // non-zero: as many data rows as rows has, at most rowCount
    int32_t lineWidth = 20;    // 0.01 mm
    int32_t lineStyle = 0;     // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t lineColor = 0;     // COLORREF 0x00BBGGRR
    int32_t spareValue = 0;    // written to the record, never read back
    LOGFONTW font = DefaultTextFont();  // of every cell; lfHeight is the line height
    QString dataSource;                 // field whose value is the JSON array of rows; empty = unbound
    std::vector<DGridColumn> columns;
    Json::Value rows;  // the rows to draw; null in the designer

private:
    // The cell text of data row i in column c; empty for nothing to draw.
    QString CellText(int32_t i, const DGridColumn& column) const;
    void DrawRows(QPainter& graphics, int32_t left, int32_t top, int32_t shownRows, float scale) const;
};

}  // namespace morvak
