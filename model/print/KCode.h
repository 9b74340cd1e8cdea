#pragma once
// What the print-time barcode and 2-D code share: colours, margin, the texts the print context sets
// for each data record, and one way of drawing, writing and rendering a symbol that is generated
// afresh from the current content at every call (nothing is cached).
//
// Colours: in colour the background box is painted with backColor when that is a colour other than
// foreColor, and the symbol with foreColor. The black-and-white rule (monochrome drawing and
// RenderSymbol): modules black on white, but white on a black box when the background is painted
// and darker than the modules (the sum of its three colour bytes is smaller).

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "barcode/LinearSymbol.h"
#include "model/print/KRectElement.h"

namespace morvak {

class KCode : public KRectElement {
public:
    // Turned by rotation about (X, Y): the background box, then the symbol, then what the code
    // draws over it. Nothing when there is no symbol.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<rect" of the background box (when it is painted), "<path" of the symbol with stroke "none",
    // fill foreColor and fill-rule "evenodd" (as drawn), then what the code writes over it; each
    // turned by rotation about (X, Y). Nothing when there is no symbol.
    void WriteSvg(std::string& out) const override;
    // The symbol in black and white in a new 24-bit bitmap of the background box's size, unturned
    // and unmoved (the printer command languages place and turn it). Null when there is no symbol
    // or the bitmap would be too large (platform/BitmapRaster.h CreateBitmap).
    QImage RenderSymbol() const;
    // Why the current content cannot be drawn: the symbology's reason (BarcodeRegistry.h); empty
    // when it encodes or there is no content.
    virtual QString Refusal() const = 0;
    // The background box's size as drawn from the current content (the symbol and its margin); 0 × 0
    // when there is no symbol.
    Size DrawnSize() const;

    int32_t foreColor = 0;   // modules, bars and text
    int32_t backColor = -1;  // negative: none
    int32_t margin = 0;      // quiet margin, dots
    bool printAsGraphic = false;
    uint8_t formatType = 0;  // FormatType of format
    bool keyword = false;    // the bound field is a keyword of the print log
    QString dataSource;      // bound field name
    QString format;          // set by the print context
    QString content;         // the encoded content, set by the print context for each data record
    QString typeName;
    QString defaultContent;  // the record's content, set by the print context

protected:
    using KRectElement::KRectElement;

    // The current symbol placed with the background box's top-left corner at origin.
    struct Placed {
        int64_t width = 0;   // background box, dots
        int64_t height = 0;
        QPainterPath symbol;  // in place; empty when only the background shows
        // A linear symbol's bars and text, which symbol holds placed at linearAt: rasters fill them
        // from here. Null for other symbols.
        std::shared_ptr<const LinearSymbol> linear = nullptr;
        PointF linearAt = {};
    };
    // Generates the symbol from the current content; nothing when it cannot.
    virtual std::optional<Placed> Place(PointF origin) const = 0;
    // Drawn over the placed symbol (the 2-D code's logo); forPrinter draws for RenderSymbol.
    virtual void DrawOver(QPainter& /*graphics*/, const Placed& /*placed*/, bool /*forPrinter*/) const {}
    // Written over the placed symbol.
    virtual void WriteSvgOver(std::string& /*out*/, const Placed& /*placed*/) const {}

private:
    struct Ink {
        std::optional<QColor> background;  // the box's fill; none leaves it unpainted
        QColor symbol;
    };
    Ink InkOf(bool monochrome) const;
    // Fills the placed symbol with color.
    static void FillSymbol(QPainter& graphics, const Placed& placed, const QColor& color);
    bool DarkBackground() const;
};

}  // namespace morvak
