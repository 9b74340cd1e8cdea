/*
 * Dynamic table element. Its height follows rowHeight for the header plus the data rows, and only
 * the width changes, through the two middle edge handles. Draw paints the borders, then DrawRows
 * shares the width among columns by weight and draws the header captions and each data row.
 * CellText supplies each cell from the column's fixed Value or from a field of the rows array.
 * ToRecord and FromRecord carry the fields to and from GridRecord, with the columns passed as JSON
 * text.
 */
#include "model/design/DGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/design/ElementDrawing.h"
#include "model/design/TableRules.h"
#include "model/file/RecordClamp.h"
#include "platform/CellText.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Handle numbers shared by HitTest, ResizeByHandle and the base resize; HitTest reports only these
// two.
constexpr int32_t kRightHandle = 3;
constexpr int32_t kLeftHandle = 7;
// A cell's text box starts line device pixels below the row top, so the text clears the rule, and
// it is that much shorter.
RectF CellTextBox(int32_t x, int64_t top, int32_t width, int32_t rowHeight, int32_t line)
{
    return RectF{static_cast<float>(x), static_cast<float>(top + line), static_cast<float>(width),
                 static_cast<float>(rowHeight - line)};
}

}  // namespace

DGrid::DGrid(DPaper& paper) : DElement(paper, ElementType::Grid) {}

DGrid::DGrid(const DGrid& other)
    : DElement(other),
      width(other.width),
      rowHeight(other.rowHeight),
      rowCount(other.rowCount),
      rowsFromData(other.rowsFromData),
      lineWidth(other.lineWidth),
      lineStyle(other.lineStyle),
      lineColor(other.lineColor),
      spareValue(other.spareValue),
      font(other.font),
      dataSource(other.dataSource),
      columns(other.columns)
{
}

void DGrid::ColumnsToJson(std::string& out) const
{
    out = morvak::ColumnsToJson(columns);
}

void DGrid::ColumnsFromJson(std::string_view text)
{
    columns = morvak::ColumnsFromJson(text);
}

bool DGrid::SetColumns(const std::vector<DGridColumn>& newColumns)
{
    if (newColumns == columns) return false;
    columns = newColumns;
    return true;
}

bool DGrid::SetDataSource(const QString& name)
{
    if (name == dataSource) return false;
    dataSource = name;
    return true;
}

bool DGrid::FieldNameFits(const QString& name)
{
    // Counts UTF-8 bytes, not characters, so each CJK character uses three.
    return name.toUtf8().size() < static_cast<qsizetype>(kFixedTextSize);
}

QString DGrid::FieldNameTooLong()
{
    return QStringLiteral("数据源名称过长，最多16个汉字或49个英文字符");
}

bool DGrid::SetFont(const LOGFONTW& newFont)
{
    // The comparison runs on the normalized font, so it compares exactly what would be stored.
    const LOGFONTW taken = WithLineHeight(newFont);
    if (std::memcmp(&taken, &font, sizeof(LOGFONTW)) == 0) return false;
    font = taken;
    return true;
}

int32_t DGrid::DataRowCount() const
{
    return std::clamp(rowCount, 0, kMaxRows);
}

int32_t DGrid::ShownRowCount() const
{
    const int32_t limit = DataRowCount();
    // Without rowsFromData, or in the designer where rows is null, every clamped row shows.
    if (rowsFromData == 0 || rows.isNull()) return limit;
    if (!rows.isArray()) return 0;
    // Example: rowCount 5 with an array of 3 rows shows 3; with 8 rows it shows 5.
    return static_cast<int32_t>(std::min<Json::ArrayIndex>(static_cast<Json::ArrayIndex>(limit), rows.size()));
}

bool DGrid::HasDataSource() const
{
    return !dataSource.isEmpty();
}

QString DGrid::GetDisplayName() const
{
    return QStringLiteral("动态表格");
}

void DGrid::Rotate90() {}

Rect DGrid::GetBounds() const
{
    // The added one is the header row, so rowCount 3 at rowHeight 500 gives a height of 2000. The
    // sums run in 64 bits and saturate to int32.
    const int64_t height = (static_cast<int64_t>(DataRowCount()) + 1) * rowHeight;
    return Rect{x, y, SaturateToInt32(static_cast<int64_t>(x) + width), SaturateToInt32(y + height)};
}

void DGrid::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    width = SaturateToInt32(static_cast<int64_t>(bounds.right) - bounds.left);
}

bool DGrid::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    const float tolerance = HitTolerance(zoom, paper->dpi);
    const Rect b = GetBounds();
    // Handles sit at the vertical middle of the unturned bounds, and the point is turned back into
    // that frame before the comparison.
    const auto midY = static_cast<float>((static_cast<int64_t>(b.top) + b.bottom) / 2);
    const PointF p = TurnBack(point);
    const auto near = [&](int32_t edgeX) {
        return std::fabs(p.x - static_cast<float>(edgeX)) <= tolerance && std::fabs(p.y - midY) <= tolerance;
    };
    // The right edge is tried first, so when a narrow grid puts both edges within tolerance, the
    // right handle wins.
    const int32_t handle = near(b.right) ? kRightHandle : near(b.left) ? kLeftHandle : -1;
    if (handle < 0) return false;
    result.Set(handle, 0, 0, b, this, begin);
    return true;
}

void DGrid::ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy,
                           int32_t totalDx, int32_t totalDy, bool shift, const Rect& start)
{
    // Other handles stop here, so the base resize only ever sees a left or right edge handle.
    if (handle != kRightHandle && handle != kLeftHandle) return;
    DElement::ResizeByHandle(handle, index, row, stepDx, stepDy, totalDx, totalDy, shift, start);
}

void DGrid::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const int32_t shownRows = ShownRowCount();
    // The drawn height uses ShownRowCount, so with data rows it can be shorter than GetBounds,
    // which uses DataRowCount.
    const int32_t height = SaturateToInt32((static_cast<int64_t>(shownRows) + 1) * rowHeight);
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, box.x, box.y);
    if (!columns.empty()) {
        graphics.setPen(TableRulePen(lineColor, lineWidth, lineStyle, scale));
        graphics.setBrush(Qt::NoBrush);
        DrawTopLeftBorders(graphics, box);
        DrawRows(graphics, box.x, box.y, shownRows, scale);
    }
    if (selected || hovered) DrawHighlightRect(graphics, box.x, box.y, box.width, box.height, selected);
    graphics.restore();
}

void DGrid::DrawRows(QPainter& graphics, int32_t left, int32_t top, int32_t shownRows, float scale) const
{
    // Returning here leaves only the borders Draw already drew, and it keeps the division below
    // from using a zero sum.
    const int64_t weights = WeightSum(columns);
    if (weights < 1) return;
    const int32_t r = ToDevice(rowHeight, scale);
    const int32_t line = ToDevice(lineWidth, scale);
    const GdiFont cellFont = ElementFont(font, scale);
    const QBrush ink(QColor(0, 0, 0));
    const auto drawText = [&](const QString& text, int32_t cx, int64_t rowTop, int32_t cw, int32_t align,
                              bool multiline) {
        if (!text.isEmpty())
            graphics.fillPath(CellTextPath(text, cellFont, CellTextBox(cx, rowTop, cw, r, line), align, multiline),
                              ink);
    };
    std::vector<int32_t> cellWidths;
    // Each column gets width times scale times its weight over the sum, with negative weights
    // taken as 0. Width 1000 at scale 0.5 with weights 1 and 3 gives 125 and 375. Each width is
    // rounded on its own, so a row can miss the full width by a pixel or so.
    for (const DGridColumn& column : columns)
        cellWidths.push_back(RoundToInt(static_cast<float>(width) * scale *
                                        static_cast<float>(std::max(column.Weight, 0)) / static_cast<float>(weights)));

    int32_t cx = left;
    for (size_t c = 0; c < columns.size(); ++c) {
        DrawCellRules(graphics, cx, top, cellWidths[c], r);
        // Header captions use alignment 1 on a single line, whatever the column's own settings.
        drawText(columns[c].Name, cx, top, cellWidths[c], 1, false);
        cx += cellWidths[c];
    }
    for (int32_t i = 0; i < shownRows; ++i) {
        // Row i starts below the header and the i earlier rows; the sum is taken in 64 bits.
        const int64_t rowTop = top + (static_cast<int64_t>(i) + 1) * r;
        cx = left;
        for (size_t c = 0; c < columns.size(); ++c) {
            const DGridColumn& column = columns[c];
            const int32_t cw = cellWidths[c];
            DrawCellRules(graphics, cx, static_cast<qreal>(rowTop), cw, r);
            drawText(CellText(i, column), cx, rowTop, cw, column.Align, column.Multiline != 0);
            cx += cw;
        }
    }
}

QString DGrid::CellText(int32_t i, const DGridColumn& column) const
{
    // Null rows is the designer case, where every data row shows the fixed text.
    if (rows.isNull()) return column.Value;
    if (!rows.isArray()) return QString();
    // A column with no field shows its fixed text only on rows the array has. Rows beyond it,
    // which occur when rowsFromData is zero, stay blank.
    if (column.DataSource.isEmpty())
        return static_cast<Json::ArrayIndex>(i) < rows.size() ? column.Value : QString();
    QString text;
    // A field that cannot be read gives an empty cell.
    if (!RecordFieldText(rows, i, column.DataSource, text)) text.clear();
    return text;
}

void DGrid::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    const Rect scaled = ScaledBounds(scale);
    const int32_t cy = (scaled.top + scaled.bottom) / 2;
    Point handles[] = {Point{scaled.left, cy}, Point{scaled.right, cy}};
    DrawTurnedHandles(graphics, pen, brush, handles, scaled);
}

GridRecord DGrid::ToRecord() const
{
    GridRecord record;
    // The record is always written as printable, and FromRecord sets printable whatever the record
    // holds.
    record.printable = 1;
    record.x = x;
    record.y = y;
    record.width = width;
    record.rowHeight = rowHeight;
    record.rowsFromData = rowsFromData;
    record.rowCount = rowCount;
    record.lineWidth = lineWidth;
    record.lineStyle = lineStyle;
    record.lineColor = lineColor;
    record.spareValue = spareValue;
    record.font = font;
    record.dataSource = WideStringToUtf8(dataSource);
    ColumnsToJson(record.columns);
    return record;
}

void DGrid::FromRecord(const GridRecord& record)
{
    printable = true;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    rowHeight = ClampLength(record.rowHeight);
    // rowsFromData and rowCount are taken as stored; DataRowCount clamps rowCount where it is
    // used.
    rowsFromData = record.rowsFromData;
    rowCount = record.rowCount;
    lineWidth = ClampLength(record.lineWidth);
    lineStyle = record.lineStyle;
    lineColor = record.lineColor;
    font = FontFromRecord(record.font);
    dataSource = Utf8StringToWide(record.dataSource);
    ColumnsFromJson(record.columns);
}

}  // namespace morvak
