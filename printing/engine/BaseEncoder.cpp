/*
 * Geometry and default drawing shared by every printer-language encoder. Points on the sheet are
 * turned clockwise, with y pointing down, about a centre. They are turned first by the element's
 * own angle about its corner, then by the label rotation about (0, 0), and the shifts from
 * SetSheetShifts are subtracted. SetSheetShifts must therefore run before RotatePoint or anything
 * built on it. Lines and tables drawn here end in the subclass's DrawLine. Sums are taken in 64
 * bits and clamped back to int32 only at the end.
 */
#include "printing/engine/BaseEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "barcode/BarcodeRegistry.h"
#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "model/file/TableSpans.h"
#include "model/print/KBarcode.h"
#include "model/print/KCode.h"
#include "model/print/KLine.h"
#include "model/print/KShape.h"
#include "model/print/KTable.h"
#include "platform/Rounding.h"
#include "printing/engine/SheetLayout.h"

namespace morvak {

namespace {

// Holds turned coordinates in 64 bits, so a coordinate plus an offset or a negated difference
// cannot overflow before it is clamped.
struct Point64 {
    int64_t x = 0;
    int64_t y = 0;
};

// Clamps to the int32 range: 3,000,000,000 becomes 2,147,483,647.
int32_t Saturated(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Saturated(double v)
{
    return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// (x, y) turned clockwise by degrees about (cx, cy), with y pointing down; quarter turns exact,
// other angles rounded half away from zero to whole dots.
Point64 Turned(Point64 p, Point64 centre, int32_t degrees)
{
    const int64_t dx = p.x - centre.x;
    const int64_t dy = p.y - centre.y;
    // Quarter turns swap and negate whole differences, which keeps them exact; cos and sin of 90°
    // are not exactly 0 and 1 as doubles. At 90, (10, 0) about (0, 0) becomes (0, 10).
    switch (ReduceAngle(degrees)) {
    case 0: return p;
    case 90: return {centre.x - dy, centre.y + dx};
    case 180: return {centre.x - dx, centre.y - dy};
    case 270: return {centre.x + dy, centre.y - dx};
    default: break;
    }
    // At 45°, (10, 0) about (0, 0) becomes (7.07, 7.07), which rounds to (7, 7).
    const double radians = ReduceAngle(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {Saturated(RoundHalfAway(centre.x + dx * c - dy * s)), Saturated(RoundHalfAway(centre.y + dx * s + dy * c))};
}

// Where each length starts from origin, and where the last one ends.
std::vector<int64_t> Edges(const std::vector<int32_t>& lengths, int64_t origin)
{
    // Lengths {30, 40} from origin 5 give {5, 35, 75}: one more edge than lengths, so an end index
    // may name the last edge.
    std::vector<int64_t> edges{origin};
    for (const int32_t length : lengths) edges.push_back(edges.back() + length);
    return edges;
}

}  // namespace

BaseEncoder::BaseEncoder(const EncoderSetup& setup)
    : paper_(setup.paper), copies_(setup.copies), rotation_(RotationOf(setup.rotation)), initParams_(setup.initParams)
{
}

// So −90 and 450 both give 0: only these three exact values are taken as turns.
int32_t BaseEncoder::RotationOf(int32_t paperRotation)
{
    return paperRotation == 90 || paperRotation == 180 || paperRotation == 270 ? paperRotation : 0;
}

void BaseEncoder::DrawRotatedLine(int32_t originX, int32_t originY, int32_t angle, int32_t x1, int32_t y1, int32_t x2,
                                  int32_t y2, int32_t width, int32_t lineStyle)
{
    const Point64 origin{originX, originY};
    const Point64 a = Turned({x1, y1}, origin, angle);
    const Point64 b = Turned({x2, y2}, origin, angle);
    DrawLine(Saturated(a.x), Saturated(a.y), Saturated(b.x), Saturated(b.y), width, lineStyle);
}

void BaseEncoder::EncodeLine(const KLine& line)
{
    DrawLine(line.X1, line.Y1, line.X2, line.Y2, line.lineWidth, line.lineStyle);
}

void BaseEncoder::EncodeTable(const KTable& table)
{
    // The edges are kept in 64 bits, so a long run of rows cannot overflow before each end is
    // clamped.
    const std::vector<int64_t> rows = Edges(table.rowHeights, table.Y);
    const std::vector<int64_t> columns = Edges(table.columnWidths, table.X);
    const int64_t w = table.lineWidth;
    // Every border is turned about the table's own corner by its angle, so the grid turns as one
    // piece.
    const auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        DrawRotatedLine(table.X, table.Y, table.angle, Saturated(x1), Saturated(y1), Saturated(x2), Saturated(y2),
                        table.lineWidth, table.lineStyle);
    };
    // The top and left borders run the table's full width and height and are not lengthened.
    line(table.X, table.Y, columns.back(), table.Y);
    line(table.X, table.Y, table.X, rows.back());
    for (const CellSpan& span : UncoveredCells(table.rowHeights.size(), table.columnWidths.size(), table.cells)) {
        const int64_t top = rows[span.row];
        const int64_t bottom = rows[span.rowEnd];
        const int64_t left = columns[span.column];
        const int64_t right = columns[span.columnEnd];
        // For a cell spanning columns 5 to 35 with its bottom at 75 and w 2, the bottom edge runs
        // from (5, 75) to (37, 75), so it covers the corner where the next line meets it.
        line(left, bottom, right + w, bottom);
        line(right, top, right, bottom + w);
    }
}

void BaseEncoder::EncodeRfid(const RfidObject& /*rfid*/, const std::string& /*content*/) {}

void BaseEncoder::RotatePoint(Point& point) const
{
    // At rotation 0 the point is left alone; the shifts are 0 then as well.
    if (rotation_ == 0) return;
    const Point64 turned = Turned({point.x, point.y}, {0, 0}, rotation_);
    point = Point{Saturated(turned.x - xShift_), Saturated(turned.y - yShift_)};
}

Point BaseEncoder::FieldOrigin(const KRectElement& element) const
{
    return FieldOrigin(element, Rect{0, 0, element.W, element.H});
}

Point BaseEncoder::FieldOrigin(const KRectElement& element, const Rect& box) const
{
    const int64_t corners[4][2] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                   {box.left, box.bottom}};
    // Starting from the largest int32 lets the first turned corner set the minimum.
    Point origin{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    for (const auto& corner : corners) {
        // Element at (100, 50), 40 × 20, turned 90 on an unturned label: the corners go to (100,
        // 50), (100, 90), (80, 90) and (80, 50), so the origin is (80, 50).
        const Point64 turned = Turned({element.X + corner[0], element.Y + corner[1]}, {element.X, element.Y},
                                      element.rotation);
        Point p{Saturated(turned.x), Saturated(turned.y)};
        RotatePoint(p);
        origin = {std::min(origin.x, p.x), std::min(origin.y, p.y)};
    }
    return origin;
}

Point BaseEncoder::PivotOrigin(const KRectElement& element, int32_t netAngle) const
{
    return PivotOrigin(element, netAngle, Rect{0, 0, element.W, element.H});
}

Point BaseEncoder::PivotOrigin(const KRectElement& element, int32_t netAngle, const Rect& box) const
{
    // With no net turn, the command lays its field out unturned, so the upper-left of the turned
    // box is the start.
    if (netAngle == 0) return FieldOrigin(element, box);
    const Point64 turned =
        Turned({int64_t{element.X} + box.left, int64_t{element.Y} + box.top}, {element.X, element.Y}, element.rotation);
    Point corner{Saturated(turned.x), Saturated(turned.y)};
    RotatePoint(corner);
    return corner;
}

Rect BaseEncoder::BarsBox(const KBarcode& barcode)
{
    const DigitModules digits = DigitModulesBesideBars(barcode.typeName, barcode.showText);
    const int64_t module = barcode.moduleWidth;
    // With module 2, seven modules of digits before the bars, none after, and W 200: the box runs
    // from 14 to 200.
    const int64_t left = digits.before * module;
    // std::max keeps the right edge from falling left of the left one when the digits are wider
    // than W.
    return Rect{Saturated(left), 0, Saturated(std::max(left, barcode.W - digits.after * module)), barcode.H};
}

void BaseEncoder::SetSheetShifts()
{
    // The shifts are reset first, so a second call on the same encoder starts from zero.
    xShift_ = yShift_ = 0;
    if (rotation_ == 0) return;
    const Size sheet = SheetSize(*paper_);
    const Point64 corner = Turned({sheet.cx, sheet.cy}, {0, 0}, rotation_);
    // A positive coordinate of the turned corner already lies on the printer, so it needs no shift
    // and 0 is kept.
    xShift_ = static_cast<int32_t>(std::min<int64_t>(corner.x, 0));
    yShift_ = static_cast<int32_t>(std::min<int64_t>(corner.y, 0));
}

Point BaseEncoder::TurnedElementPoint(const KRectElement& element, Point offset) const
{
    int64_t dx = offset.x, dy = offset.y;
    // The rotation is first brought into 0 to 359, then counted in whole quarter turns: −90 gives
    // 270, so three turns; 45 gives none. Each turn maps (dx, dy) to (−dy, dx).
    for (int32_t turn = 0; turn < (element.rotation % 360 + 360) % 360 / 90; ++turn) {
        const int64_t x = dx;
        dx = -dy;
        dy = x;
    }
    Point point{SaturateToInt32(int64_t{element.X} + dx), SaturateToInt32(int64_t{element.Y} + dy)};
    RotatePoint(point);
    return point;
}

Rect BaseEncoder::TurnedRect(const Rect& rect) const
{
    Point a{rect.left, rect.top}, b{rect.right, rect.bottom};
    RotatePoint(a);
    RotatePoint(b);
    // Turning can swap which corner is upper-left, so the rectangle is rebuilt from the minimum
    // and maximum of both ends.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Size BaseEncoder::PrinterSheet() const
{
    Size sheet = SheetSize(paper());
    // A quarter turn of the label lays the sheet on its side on the printer.
    if (rotation() == 90 || rotation() == 270) std::swap(sheet.cx, sheet.cy);
    return sheet;
}

bool BaseEncoder::OnSheet(const KRectElement& element, Size size) const
{
    // Only the offsets (0, 0) and (cx, cy) are turned; under quarter turns these two opposite
    // corners span the same box as all four.
    const Point a = TurnedElementPoint(element, {0, 0}), b = TurnedElementPoint(element, {size.cx, size.cy});
    return OnPrinterSheet({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}

bool BaseEncoder::OnSheet(const KRectElement& element) const
{
    return OnSheet(element, {element.W, element.H});
}

bool BaseEncoder::OnSheet(const KCode& code) const
{
    return OnSheet(code, code.DrawnSize());
}

Rect BaseEncoder::LineInk(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width)
{
    // A level line from (10, 50) to (110, 50), width 4: thick 4, along 100, giving (10, 48, 110,
    // 52). A line shorter than its width is lengthened to the width.
    const int64_t thick = std::max(width, 0), length = std::max(std::abs(int64_t{x2} - x1), std::abs(int64_t{y2} - y1));
    const int64_t along = std::max(length, thick);
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const bool level = y1 == y2;
    const int64_t x = level ? left : left - thick / 2, y = level ? top - thick / 2 : top;
    return {Saturated(x), Saturated(y), Saturated(x + (level ? along : thick)), Saturated(y + (level ? thick : along))};
}

bool BaseEncoder::OnPrinterSheet(const Rect& rect) const
{
    const Size sheet = PrinterSheet();
    // An empty rectangle is never on the sheet; the intersection equals the rectangle only when
    // none of it sticks out.
    return !rect.IsEmpty() && rect.Intersected({0, 0, sheet.cx, sheet.cy}) == rect;
}

Rect BaseEncoder::OuterEdges(const KShape& shape) const
{
    // With pen 5 the half is 2 (integer division): X 10, W 100 gives left 8 and right 8 + 100 + 5
    // = 113.
    const int64_t half = shape.lineWidth / 2;
    const int64_t left = int64_t{shape.X} - half, top = int64_t{shape.Y} - half;
    return TurnedRect({SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + shape.W + shape.lineWidth),
                       SaturateToInt32(top + shape.H + shape.lineWidth)});
}

}  // namespace morvak
