#pragma once
// Where the labels of a sheet lie, in dots at the loading resolution: the same for encoding and for
// drawing. Columns and rows below 1 count as 1.

#include <json/value.h>

#include <cstdint>
#include <vector>

#include "model/print/KPaper.h"
#include "platform/Geometry.h"

namespace morvak {

// The whole sheet: the labels across with the gaps between them and both side margins, and the
// same down; each side at most kMaxDots.
Size SheetSize(const KPaper& paper);

// Labels on one sheet: columns × rows.
int64_t LabelsPerSheet(const KPaper& paper);

// The top-left corner of label i (0-based, left to right, then top to bottom): column i mod
// columns, row i div columns, at column × (width + column gap) + left margin and row × (height +
// row gap) + top margin; each coordinate within ±kMaxDots.
Point LabelOrigin(const KPaper& paper, int64_t index);

// One label of a job: its record and its top-left corner on the sheet.
struct LabelPlace {
    const Json::Value* record;  // within the records given to PlaceLabels
    Point origin;
};

// The labels of one sheet for the records. A single label takes one object or null, at the
// margins. A sheet of more labels takes one object (one label at the margins), or an array of
// records or null (one label each, at most a sheet). False, places untouched, for anything else.
bool PlaceLabels(const KPaper& paper, const Json::Value& records, std::vector<LabelPlace>& places);

}  // namespace morvak
