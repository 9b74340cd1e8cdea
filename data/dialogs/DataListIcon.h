#pragma once
// The icon of the rows of the data lists (query solutions, data sets): bitmaps 13482 (32 × 32)
// and 13483 (16 × 16) with pure red transparent.

#include <QIcon>

namespace morvak {

QIcon DataListIcon();

}  // namespace morvak
