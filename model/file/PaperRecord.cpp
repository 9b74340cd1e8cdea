#include "model/file/PaperRecord.h"

namespace morvak {

void PaperRecord::Pack(ByteWriter& out) const
{
    for (int32_t v : {leftMargin, topMargin, rightMargin, bottomMargin, width, height, rows, columns, rowGap,
                      columnGap, dpi, backgroundColor, cornerRadius, backgroundPattern, rotation})
        out.I32(v);
    out.FixedText(labelId, kTextFieldSize);
    out.FixedText(language, kTextFieldSize);
    for (int32_t v : {elementCount, fieldNamesLength, horizontalOffset, verticalOffset, rfidLength}) out.I32(v);
    out.Zeros(16);
}

bool PaperRecord::Unpack(ByteReader& in)
{
    if (!in.Need(kSize, "paper record")) return false;
    for (int32_t* v : {&leftMargin, &topMargin, &rightMargin, &bottomMargin, &width, &height, &rows, &columns,
                       &rowGap, &columnGap, &dpi, &backgroundColor, &cornerRadius, &backgroundPattern, &rotation})
        *v = in.I32();
    labelId = in.FixedText(kTextFieldSize);
    language = in.FixedText(kTextFieldSize);
    for (int32_t* v : {&elementCount, &fieldNamesLength, &horizontalOffset, &verticalOffset, &rfidLength})
        *v = in.I32();
    in.Skip(16);
    return in.Ok();
}

}  // namespace morvak
