/*
 * Supplies KShape with an ellipse outline inscribed in the box, and writes it as an SVG ellipse
 * centred on the box with half the width and height as radii.
 */
#include "model/print/KEllipse.h"

#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"

namespace morvak {

KEllipse::KEllipse(int32_t dpi, const EllipseRecord& record) : KShape(KType::Ellipse, dpi, record) {}

QPainterPath KEllipse::Outline() const
{
    return EllipseOutline(X, Y, W, H);
}

void KEllipse::WriteSvg(std::string& out) const
{
    const int32_t hw = MulDiv(W, 1, 2), hh = MulDiv(H, 1, 2);
    out += "<ellipse";
    SvgIntAttr(out, "cx", AddDots(X, hw));
    SvgIntAttr(out, "cy", AddDots(Y, hh));
    SvgIntAttr(out, "rx", hw);
    SvgIntAttr(out, "ry", hh);
    WriteSvgStyle(out);
    out += "/>";
}

}  // namespace morvak
