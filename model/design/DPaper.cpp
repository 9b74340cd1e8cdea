/*
 * Copies the paper settings whole for cloning and assignment, and converts them to and from the
 * file's paper record. Clone and Assign copy all fields, elementCounter included; FromRecord
 * leaves elementCounter as it was and stores the RFID text passed beside the record. Lengths and
 * offsets are clamped on reading, while counts, dpi, colours, pattern and rotation are taken as
 * stored.
 */
#include "model/design/DPaper.h"

#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"

namespace morvak {

std::unique_ptr<DPaper> DPaper::Clone() const
{
    return std::make_unique<DPaper>(*this);
}

void DPaper::Assign(const DPaper& other)
{
    *this = other;
}

PaperRecord DPaper::ToRecord() const
{
    PaperRecord r;
    r.leftMargin = leftMargin;
    r.topMargin = topMargin;
    r.rightMargin = rightMargin;
    r.bottomMargin = bottomMargin;
    r.width = width;
    r.height = height;
    r.rows = rows;
    r.columns = columns;
    r.rowGap = rowGap;
    r.columnGap = columnGap;
    r.dpi = dpi;
    r.backgroundColor = backgroundColor;
    r.cornerRadius = cornerRadius;
    r.backgroundPattern = backgroundPattern;
    r.rotation = rotation;
    // Both texts are written as UTF-8 and converted back on reading.
    r.labelId = WideStringToUtf8(labelId);
    r.language = WideStringToUtf8(language);
    r.horizontalOffset = horizontalOffset;
    r.verticalOffset = verticalOffset;
    return r;
}

// elementCounter is not set here, so it keeps the value this paper already had.
void DPaper::FromRecord(const PaperRecord& r, const std::string& rfid)
{
    leftMargin = ClampLength(r.leftMargin);
    topMargin = ClampLength(r.topMargin);
    rightMargin = ClampLength(r.rightMargin);
    bottomMargin = ClampLength(r.bottomMargin);
    width = ClampLength(r.width);
    height = ClampLength(r.height);
    rows = r.rows;
    columns = r.columns;
    rowGap = ClampLength(r.rowGap);
    columnGap = ClampLength(r.columnGap);
    dpi = r.dpi;
    backgroundColor = r.backgroundColor;
    cornerRadius = ClampLength(r.cornerRadius);
    backgroundPattern = r.backgroundPattern;
    rotation = r.rotation;
    labelId = Utf8StringToWide(r.labelId);
    language = Utf8StringToWide(r.language);
    horizontalOffset = ClampPosition(r.horizontalOffset);
    verticalOffset = ClampPosition(r.verticalOffset);
    rfidText = rfid;
}

}  // namespace morvak
