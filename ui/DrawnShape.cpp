/*
 * Turns a shape tool's drag from start to end into a new design element, squaring a line to level
 * or upright when straight is set.
 */
#include "ui/DrawnShape.h"

#include <cstdint>
#include <cstdlib>

#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DLine.h"
#include "model/design/DTriangle.h"

namespace morvak {

Point StraightLineEnd(Point start, Point end)
{
    // Widened to 64 bits so the difference of two extreme coordinates cannot overflow. From (0,0)
    // to (10,3) the drag goes 10 across and 3 down, so the line ends at (10,0); a tie goes
    // upright.
    const int64_t across = std::llabs(int64_t{start.x} - end.x);
    const int64_t down = std::llabs(int64_t{start.y} - end.y);
    return down < across ? Point{end.x, start.y} : Point{start.x, end.y};
}

std::unique_ptr<DElement> MakeDrawnShape(int32_t tool, DPaper& paper, Point start, Point end, bool straight)
{
    switch (static_cast<ElementType>(tool)) {
    case ElementType::Line: return DLine::CreateAt(paper, start, straight ? StraightLineEnd(start, end) : end);
    case ElementType::Ellipse: return DEllipse::CreateAt(paper, start, end);
    case ElementType::Box: return DBox::CreateAt(paper, start, end);
    case ElementType::Diamond: return DDiamond::CreateAt(paper, start, end);
    case ElementType::Triangle: return DTriangle::CreateAt(paper, start, end);
    default: return nullptr;
    }
}

}  // namespace morvak
