/*
 * Builds the dynamic table from its record and draws or writes it. Geometry is converted once into
 * tenths and dots; SetRowsJson replaces the rows before each data record, and RowCount,
 * ColumnWidths and CellText read them. Trace walks rules and cell texts in one fixed order and
 * hands each to a sink, so Draw and WriteSvg produce the same picture.
 */
#include "model/print/KGrid.h"

#include <QLineF>
#include <algorithm>

#include "foundation/JsonParse.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/CellText.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Header cells always use this alignment, whatever their column's Align says.
constexpr int32_t kHeaderAlign = 1;  // centred

}  // namespace

KGrid::KGrid(int32_t dpi, const GridRecord& record)
    : KElement(KType::Grid, record.printable != 0),
      x(ToTenths(ClampPosition(record.x))),
      y(ToTenths(ClampPosition(record.y))),
      width(ToTenths(ClampLength(record.width))),
      rowHeight(ToTenths(ClampLength(record.rowHeight))),
      lineWidthTenths(ToTenths(ClampLength(record.lineWidth))),
      X(ToDots(ClampPosition(record.x), dpi)),
      Y(ToDots(ClampPosition(record.y), dpi)),
      W(ToDots(ClampLength(record.width), dpi)),
      H(ToDots(ClampLength(record.rowHeight), dpi)),
      rowCount(record.rowCount),
      rowsFromData(record.rowsFromData),
      lineWidth(ToDots(ClampLength(record.lineWidth), dpi)),
      lineStyle(record.lineStyle),
      lineColor(record.lineColor),
      font(ToDotFont(record.font, dpi)),
      dataSource(Utf8StringToWide(record.dataSource))
{
    if (!record.columns.empty()) ParseColumns(record.columns);
}

void KGrid::ParseColumns(std::string_view utf8)
{
    columns = ColumnsFromJson(utf8);
}

void KGrid::SetRowsJson(std::string_view json)
{
    // Resetting first makes an empty text clear the previous record's rows while keeping their
    // container kind.
    if (rows.isArray() || rows.isObject()) rows = Json::Value(rows.type());
    if (json.empty()) return;
    // A parse failure falls back to an empty array, so with rowsFromData RowCount then gives 0
    // whatever rowCount is.
    if (!ParseJson(json, rows)) rows = Json::Value(Json::arrayValue);
}

int32_t KGrid::RowCount() const
{
    int64_t n = rowCount;
    if (rowsFromData != 0) {
        if (rows.isNull() || rows.isArray()) {
            const int64_t elements = rows.size();
            // A negative rowCount, or one at or beyond the element count, shows every element; for
            // example 5 elements with rowCount 3 show 3, and with rowCount 8 or -1 show 5.
            n = rowCount < 0 || rowCount >= elements ? elements : rowCount;
        } else {
            n = 0;
        }
    }
    // Counted in 64 bits and clamped to 0..kMaxRows, so the later 64-bit (RowCount() + 1) × H
    // products cannot overflow.
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, kMaxRows));
}

std::vector<int32_t> KGrid::ColumnWidths() const
{
    std::vector<int32_t> widths;
    const int64_t total = WeightSum(columns);
    if (total < 1) return widths;
    // Each width is rounded on its own, so the widths need not sum to W; for example W 100 with
    // weights 1, 1, 1 gives 33 each, leaving the last right rule at X + 99.
    for (const KGridColumn& column : columns) widths.push_back(MulDiv(W, std::max(column.Weight, 0), total));
    return widths;
}

QString KGrid::CellText(int32_t row, const KGridColumn& column) const
{
    QString text;
    if (!rows.isNull() && !rows.isArray()) return text;
    if (!column.DataSource.isEmpty()) {
        if (!RecordFieldText(rows, row, column.DataSource, text)) text.clear();
    } else if (row >= 0 && static_cast<Json::ArrayIndex>(row) < rows.size()) {
        text = column.Value;
    }
    return text;
}

GdiFont KGrid::Font() const
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight));
}

Rect KGrid::GetDeviceRect() const
{
    // The height counts the header row plus every shown row, computed in 64 bits and saturated
    // into int32.
    const int64_t height = (int64_t{RowCount()} + 1) * H;
    return Rect{X, Y, AddDots(X, W), SaturateToInt32(Y + height)};
}

Rect KGrid::GetRect() const
{
    const int64_t height = (int64_t{RowCount()} + 1) * rowHeight;
    return Rect{x, y, x + width, SaturateToInt32(y + height)};
}

void KGrid::Offset(int32_t dx, int32_t dy)
{
    X = AddDots(X, dx);
    Y = AddDots(Y, dy);
}

template <typename RuleSink, typename TextSink>
void KGrid::Trace(RuleSink&& rule, TextSink&& text) const
{
    const int32_t shown = RowCount();
    // Top and left borders come first; the left one spans the header and all shown rows.
    rule(X, Y, int64_t{X} + W, Y);
    rule(X, Y, X, Y + (int64_t{shown} + 1) * H);
    const std::vector<int32_t> widths = ColumnWidths();
    if (widths.empty()) return;
    const GdiFont cellFont = Font();
    // Header row, then the data rows; each cell's rules, then its text.
    for (int32_t r = -1; r < shown; ++r) {
        // r = -1 is the header row, so row r's top lies at Y + (r + 1) × H.
        const int64_t top = Y + (int64_t{r} + 1) * H;
        int64_t cx = X;
        for (size_t c = 0; c < widths.size(); ++c) {
            const KGridColumn& column = columns[c];
            const int64_t right = cx + widths[c];
            rule(cx, top + H, right, top + H);
            rule(right, top, right, top + H);
            const QString content = r < 0 ? column.Name : CellText(r, column);
            if (!content.isEmpty()) {
                // The text box starts lineWidth below the row's top and is that much shorter,
                // keeping text clear of the upper rule.
                const RectF box{static_cast<float>(cx), static_cast<float>(top + lineWidth),
                                static_cast<float>(widths[c]), static_cast<float>(H - lineWidth)};
                text(r < 0 ? CellTextPath(content, cellFont, box, kHeaderAlign, false)
                           : CellTextPath(content, cellFont, box, column.Align, column.Multiline != 0));
            }
            cx = right;
        }
    }
}

void KGrid::Draw(bool monochrome, QPainter& graphics) const
{
    if (columns.empty()) return;
    graphics.save();
    graphics.setPen(OutlinePen(monochrome, lineColor, lineWidth, lineStyle));
    // With no brush the pen draws only the rules; texts are filled in black whatever monochrome or
    // lineColor say.
    graphics.setBrush(Qt::NoBrush);
    const QBrush ink(QColor(0, 0, 0));
    Trace(
        [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
            graphics.drawLine(
                QLineF(static_cast<qreal>(x1), static_cast<qreal>(y1), static_cast<qreal>(x2), static_cast<qreal>(y2)));
        },
        [&](const QPainterPath& outline) { graphics.fillPath(outline, ink); });
    graphics.restore();
}

void KGrid::WriteSvg(std::string& out) const
{
    if (columns.empty()) return;
    out += "<g>";
    // Without a column width there is no cell to write, and no border either.
    if (ColumnWidths().empty()) {
        out += "</g>";
        return;
    }
    Trace([&](int64_t x1, int64_t y1, int64_t x2,
              int64_t y2) { WriteSvgLine(out, x1, y1, x2, y2, lineWidth, lineColor, lineStyle); },
          [&](const QPainterPath& outline) {
              out += "<path";
              WriteSvgPathData(out, outline);
              SvgAttr(out, "stroke", "none");
              SvgColorAttr(out, "fill", 0);
              out += "/>";
          });
    out += "</g>";
}

}  // namespace morvak
