#include "model/file/GridRecord.h"

namespace morvak {

void GridRecord::Pack(ByteWriter& out, int) const
{
    out.U8(1);  // a grid is always printed
    out.Zeros(3);
    for (int32_t v : {x, y, width, rowHeight, rowsFromData, rowCount, lineWidth, lineStyle, lineColor, spareValue})
        out.I32(v);
    out.LogFont(font);
    out.FixedText(dataSource, kFixedTextSize);
    out.Zeros(2);
    out.I32(ByteWriter::TailLength(columns));
    out.Zeros(20);
    out.Tail(columns);
}

bool GridRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "grid record")) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &rowHeight, &rowsFromData, &rowCount, &lineWidth, &lineStyle, &lineColor,
                       &spareValue})
        *v = in.I32();
    font = in.LogFont();
    dataSource = in.FixedText(kFixedTextSize);
    in.Skip(2);
    const int32_t columnsLength = in.I32();
    in.Skip(20);
    columns = in.Tail(columnsLength, "grid column list");
    return in.Ok();
}

}  // namespace morvak
