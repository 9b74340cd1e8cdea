#pragma once
// A grid as the languages that send it in pieces print it: its rules as straight lines and each
// non-empty header name and cell text as a picture of its text box, in the order KGrid draws them.

#include <QImage>
#include <cstdint>
#include <functional>

#include "platform/Geometry.h"

namespace morvak {

class BaseEncoder;
class KGrid;

struct GridRule {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool level = false;  // runs across; else down
};

// Nothing without columns or when the weights sum to less than 1. Otherwise the top and left
// borders, then for the header row and each data row every cell's bottom and right rule and its
// text: a picture of the column width × (row height − line width), unturned, whose top-left corner
// lies one line width below the cell's. Rules and corners are sheet dots, saturated to int32.
void VisitGridParts(const KGrid& grid, const std::function<void(const GridRule&)>& rule,
                    const std::function<void(const QImage& picture, Point corner)>& text);
// The same with every rule drawn through the encoder's DrawLine in the grid's line width and style.
void VisitGridParts(const KGrid& grid, BaseEncoder& encoder,
                    const std::function<void(const QImage& picture, Point corner)>& text);

}  // namespace morvak
