#include "model/file/TableRecord.h"

#include <algorithm>

namespace morvak {

int64_t TableRecord::RecordSize(int64_t rows, int64_t columns)
{
    rows = std::max<int64_t>(rows, 0);
    columns = std::max<int64_t>(columns, 0);
    return FixedSize() + 4 * rows + 4 * columns + TableCell::kSize * rows * columns;
}

void TableRecord::Pack(ByteWriter& out, int) const
{
    const auto rows = static_cast<int32_t>(rowHeights.size());
    const auto columns = static_cast<int32_t>(columnWidths.size());
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, angle, rows, columns, lineWidth, lineColor, fillColor, lineStyle}) out.I32(v);
    out.Zeros(20);
    for (int32_t v : rowHeights) out.I32(v);
    for (int32_t v : columnWidths) out.I32(v);
    const size_t cellCount = rowHeights.size() * columnWidths.size();
    for (size_t i = 0; i < cellCount; ++i) {
        const TableCell cell = i < cells.size() ? cells[i] : TableCell();
        out.I32(cell.rowSpan);
        out.I32(cell.columnSpan);
        out.U8(cell.covered);
        out.Zeros(3);
    }
}

static std::vector<int32_t> ReadLengths(ByteReader& in, int64_t count, const char* what)
{
    std::vector<int32_t> lengths;
    if (!in.NeedItems(count, 4, what)) return lengths;
    lengths.resize(static_cast<size_t>(count));
    for (int32_t& v : lengths) v = in.I32();
    return lengths;
}

bool TableRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "table record")) return false;
    printable = in.U8();
    in.Skip(3);
    x = in.I32();
    y = in.I32();
    angle = in.I32();
    const int64_t rows = std::max(in.I32(), 0);
    const int64_t columns = std::max(in.I32(), 0);
    for (int32_t* v : {&lineWidth, &lineColor, &fillColor, &lineStyle}) *v = in.I32();
    in.Skip(20);

    rowHeights = ReadLengths(in, rows, "table row heights");
    columnWidths = ReadLengths(in, columns, "table column widths");
    if (!in.NeedItems(rows * columns, TableCell::kSize, "table cells")) return false;
    cells.resize(static_cast<size_t>(rows * columns));
    for (TableCell& cell : cells) {
        cell.rowSpan = in.I32();
        cell.columnSpan = in.I32();
        cell.covered = in.U8();
        in.Skip(3);
    }
    return in.Ok();
}

}  // namespace morvak
