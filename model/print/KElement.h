#pragma once
// The root of the print-time label model: read-only objects that the print context builds from the
// records of one label at the printer's resolution (dpi). Each keeps its geometry in tenths of a
// millimetre (GetRect) and in printer dots (GetDeviceRect and the public dot fields that the
// printer command languages read), draws itself on a QPainter in dots, and writes itself as SVG.
//
// Conventions of every subclass (helpers in PrintUnits.h):
// - record values pass the clamps of model/file/RecordClamp.h, then ToTenths and ToDots;
// - angles are reduced into 0..359 (ReduceAngle); a turn is clockwise about the element's top-left
//   dot corner and is prepended to the painter's world transform, so a caller's scale or offset
//   still holds for turned elements (ScopedRotation);
// - colours are stored 0x00BBGGRR values, negative for none; a monochrome Draw uses black for
//   lines and outlines, no fills, and MonochromeColor for colours it keeps;
// - the SVG writes the stored colours, never monochrome ones (SvgWriters.h);
// - after construction only Offset pairs and the per-record texts and pictures change an object.

#include <QPainter>
#include <cstdint>
#include <string>

#include "platform/Geometry.h"

namespace morvak {

// Print-time type codes.
enum class KType : int32_t {
    Paper = 0,
    Line = 1,
    Image = 2,
    Label = 3,
    Ellipse = 4,
    Box = 5,
    Table = 6,
    Barcode = 7,
    Barcode2D = 8,
    Diamond = 9,
    Path = 10,
    WordArt = 11,
    Grid = 12,
    Triangle = 13,
};

class KElement {
public:
    virtual ~KElement() = default;
    KElement& operator=(const KElement&) = delete;

    KType GetType() const { return type; }

    // (left, top, right, bottom) in dots; the base gives an empty rectangle.
    virtual Rect GetDeviceRect() const { return {}; }
    // The same in tenths of a millimetre; never changed by Offset.
    virtual Rect GetRect() const { return {}; }
    // Moves the dot geometry only. Offset(dx, dy) then Offset(−dx, −dy) restores every dot field
    // exactly (the printer command languages place each label on the sheet this way).
    virtual void Offset(int32_t /*dx*/, int32_t /*dy*/) {}
    // Draws in dots on graphics under its current world transform; monochrome draws black on white
    // as the subclass says. The painter's state is left as it was.
    virtual void Draw(bool /*monochrome*/, QPainter& /*graphics*/) const {}
    // Appends the element's SVG fragment in dots.
    virtual void WriteSvg(std::string& /*out*/) const {}

    const KType type;
    // The record's printable flag: the print context neither draws nor encodes an element without it.
    bool visible = true;

protected:
    KElement(KType type, bool visible) : type(type), visible(visible) {}
    // Copies are made of whole objects only, never through the base.
    KElement(const KElement&) = default;
};

}  // namespace morvak
