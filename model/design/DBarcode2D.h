#pragma once
// A 2-D code on the label (QR Code, PDF 417 or Data Matrix), with an optional logo over its
// centre. The symbol is generated at one module per unit and drawn at moduleWidth × moduleHeight
// printer dots per module. The box follows the modules, and resizing chooses whole module sizes
// from 1 to 100 dots; with fixedSize the box is set freely and the symbol stretched into it.
//
// The element keeps the content as entered (rawContent, stored in the label file) and the content
// that is encoded (content): the entered text, or `format` applied to the label's named values.

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <memory>

#include "model/design/DElement.h"
#include "model/design/DPathInfo.h"
#include "model/design/SymbolGeometry.h"
#include "model/design/Picture.h"
#include "model/file/Barcode2DRecord.h"

namespace morvak {

class PictureStore;

class DBarcode2D : public DElement {
public:
    explicit DBarcode2D(DPaper& paper);
    DBarcode2D(const DBarcode2D&) = default;  // keeps the id, shares the symbol and the logo
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DBarcode2D>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DBarcode2D&, const DBarcode2D&) = default;

    // The record's fields (version 6 or 7); a bound version-7 code with a format encodes the format
    // applied to namedValues. A stored logo is decoded into pictures, which keeps it. Then the
    // symbol is generated without forcing the size.
    void FromRecord(const Barcode2DRecord& record, int version, PictureStore& pictures,
                    const Json::Value& namedValues = Json::Value());
    // The record, with the logo's PNG bytes when there is one.
    Barcode2DRecord ToRecord() const;

    // Generates the symbol from content; no content leaves none. Content the encoder refuses leaves
    // none either, with the reason as Refusal(), and keeps the box (the code's outline) unless it
    // has none. The size follows unless fixedSize is set and not forced.
    void Regenerate(bool forceSize);
    // The box from the symbol's modules at the module size, plus the margins; without a symbol a
    // square of ten module heights.
    void UpdateSize();
    // False when text equals content; else encodes it (without validating it first).
    bool SetText(const QString& text);
    void SetLogo(const Picture* picture) { logo = picture; }

    bool HasDataSource() const override;
    QString GetDisplayName() const override;
    QString Refusal() const override { return refusal_; }
    Rect GetBounds() const override;
    // With fixedSize the rectangle as given; else its width and height choose whole module sizes
    // (1 to 100) and the box follows the symbol.
    void SetBounds(const Rect& bounds) override;
    // Moves edges in whole module steps (a drag counts double); square codes move two edges by one
    // component, PDF 417 each edge by its own. No edge moves against the drag.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Background, symbol and logo tile in the box (the outline of the box when the content is
    // refused), then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    std::shared_ptr<const DPathInfo> symbol;  // in modules; null when there is none
    bool printAsGraphic = false;
    bool autoExtent = true;
    bool autoSerial = false;
    uint8_t formatType = 0;  // FormatType of `format`
    bool previewEditable = false;
    bool keyword = false;
    bool fixedSize = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t moduleWidth = 1;  // printer dots
    int32_t moduleHeight = 1;
    int32_t errorLevel = 1;  // QR Code: 0 to 3 = L, M, Q, H
    int32_t version = 0;     // 0 = the smallest that fits
    int32_t mask = -1;       // -1 = chosen by penalty
    int32_t foreColor = 0;
    int32_t backColor = -1;  // negative = none
    int32_t margin = 0;
    QString dataSource;
    QString content;
    QString typeName;
    QString rawContent;
    QString format;
    QString serialFactorId;
    QString serialFactorName;
    const Picture* logo = nullptr;  // not owned: the surface's PictureStore keeps it

private:
    // One module in 0.01 mm along each axis ((width − 2 × margin) / module size); 0 without room.
    int32_t StepX() const;
    int32_t StepY() const;
    // Places and fills the symbol in the device box, then the logo tile over it; a stretched symbol
    // that leaves no room inside the margins is not drawn.
    void DrawSymbol(QPainter& graphics, const RectF& box, float scale) const;

    QString refusal_;           // CodeRefusalMessage of refused content; empty otherwise
    PlacedSymbolCache placed_;  // the symbol as last drawn
};

}  // namespace morvak
