#pragma once
// How many objects of each kind are selected, for the toolbars. Serial-number texts and grids
// count only in kSelected and kObjects.

#include <array>
#include <cstdint>

namespace morvak {

struct SelectionStats {
    enum Counter : int32_t {
        kLines = 0,
        kBoxes = 1,
        kEllipses = 2,
        kDiamonds = 3,
        kTriangles = 4,
        kTables = 5,
        kImages = 6,
        kTexts = 7,  // single-line and multi-line
        kMultilineTexts = 8,
        kBarcodes = 9,
        kCodes2D = 10,
        kIcons = 11,
        kShapes = 12,  // lines, ellipses, boxes, tables, diamonds, icons and triangles
        kWordArts = 13,
        kSelected = 14,  // every selected object
        kObjects = 15,   // every object on the label, selected or not
        kCount = 16,
    };

    int32_t operator[](Counter counter) const { return counts[counter]; }

    std::array<int32_t, kCount> counts{};
};

}  // namespace morvak
