/*
 * Computes the sheet size and label corners from the paper's dot lengths and counts, using 64-bit
 * arithmetic clamped to the dot range. PlaceLabels pairs those corners with records by holding
 * pointers into the records, so the records must outlive the places.
 */
#include "printing/engine/SheetLayout.h"

#include <algorithm>

#include "model/print/PrintUnits.h"

namespace morvak {

namespace {

int64_t Count(int32_t stored)
{
    return std::max(stored, 1);
}

// count lengths with the gaps between them and both margins.
int32_t SheetLength(int64_t count, int32_t length, int32_t gap, int32_t margin1, int32_t margin2)
{
    // Two 100-dot labels with a 10-dot gap and margins of 5 give 2 × 100 + 10 + 5 + 5 = 220.
    return static_cast<int32_t>(std::min<int64_t>(count * length + (count - 1) * gap + margin1 + margin2, kMaxDots));
}

int32_t WithinDots(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxDots, kMaxDots));
}

}  // namespace

Size SheetSize(const KPaper& paper)
{
    const PaperLengths& d = paper.dots;
    return Size{SheetLength(Count(paper.columns), d.width, d.columnGap, d.leftMargin, d.rightMargin),
                SheetLength(Count(paper.rows), d.height, d.rowGap, d.topMargin, d.bottomMargin)};
}

int64_t LabelsPerSheet(const KPaper& paper)
{
    return Count(paper.columns) * Count(paper.rows);
}

Point LabelOrigin(const KPaper& paper, int64_t index)
{
    const PaperLengths& d = paper.dots;
    const int64_t columns = Count(paper.columns);
    // With 3 columns, index 4 falls in column 1, row 1.
    return Point{WithinDots(index % columns * (int64_t{d.width} + d.columnGap) + d.leftMargin),
                 WithinDots(index / columns * (int64_t{d.height} + d.rowGap) + d.topMargin)};
}

bool PlaceLabels(const KPaper& paper, const Json::Value& records, std::vector<LabelPlace>& places)
{
    const LabelPlace atMargins{&records, LabelOrigin(paper, 0)};
    // A one-label sheet rejects an array, even an array of one record.
    if (paper.columns <= 1 && paper.rows <= 1) {
        if (!records.isNull() && !records.isObject()) return false;
        places.push_back(atMargins);
        return true;
    }
    if (records.isObject()) {
        places.push_back(atMargins);
        return true;
    }
    if (!records.isNull() && !records.isArray()) return false;
    // Null has size 0, so nothing is placed but the call still succeeds; records beyond one sheet
    // are dropped.
    const int64_t count = std::min<int64_t>(LabelsPerSheet(paper), records.size());
    for (int64_t i = 0; i < count; ++i)
        places.push_back({&records[static_cast<Json::ArrayIndex>(i)], LabelOrigin(paper, i)});
    return true;
}

}  // namespace morvak
