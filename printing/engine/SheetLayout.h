#pragma once
// Where the labels of a sheet lie, in dots at the loading resolution: the same for encoding and for
// drawing. Columns and rows below 1 count as 1.

#include <cstdint>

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

}  // namespace morvak
