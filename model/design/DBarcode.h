#pragma once
// A 1-D barcode on the label. The element keeps the symbol's parameters and a generated outline
// of it in printer dots; its box is the symbol plus a margin on every side. Resizing chooses a
// whole module width (1 to 10 dots on a drag) and a bar height, then generates the symbol again.
//
// The element keeps the content as entered (rawContent, stored in the label file) and the content
// that is encoded (content): the entered text, or `format` applied to the label's named values.
// Its printable flag is the base's.

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <memory>

#include "model/design/DElement.h"
#include "model/design/DPathInfo.h"
#include "model/design/SymbolGeometry.h"
#include "model/file/BarcodeRecord.h"
#include "platform/LOGFONTW.h"

namespace morvak {

// The font of a barcode's text: Arial, weight 400, a text line of nine module widths.
LOGFONTW DefaultBarcodeFont();

// What the barcode editor sets in one go.
struct BarcodeProperties {
    QString content;
    QString typeName;
    int32_t moduleWidth = 2;
    int32_t barHeight = 500;
    int32_t margin = 0;
    int32_t textAlign = 1;
    float wideRatio = 2.0f;
    bool checkDigit = true;
    bool showText = true;
    bool textAbove = false;
    bool includeAsterisks = false;
    bool customFont = false;
    LOGFONTW font = DefaultBarcodeFont();
};

class DBarcode : public DElement {
public:
    explicit DBarcode(DPaper& paper);
    DBarcode(const DBarcode&) = default;  // keeps the id and shares the symbol
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DBarcode>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DBarcode&, const DBarcode&) = default;

    // The record's fields (version 6 or 7); a bound version-7 code with a format encodes the format
    // applied to namedValues. Then the symbol, width and height are generated.
    void FromRecord(const BarcodeRecord& record, int version, const Json::Value& namedValues = Json::Value());
    BarcodeRecord ToRecord() const;

    // Generates the symbol from content at moduleWidth and barHeight; width and height follow it
    // (plus the margins). Without a symbol (no content or type, a module width or bar height below
    // 1) both become 2 × margin. Content the encoder refuses leaves no symbol and the reason as
    // Refusal(); the box stays as it was, or takes the size of the type's sample symbol when it had
    // none, so that the code's outline shows where it is.
    void Regenerate();
    // The text line's height in 0.01 mm: lfHeight (7 to 20, else 9) module widths.
    int32_t TextHeight() const;
    // False when text equals content or is not valid content; else encodes it.
    bool SetText(const QString& text);
    // A record's content in a print preview, taken as it is (refused content shows its outline);
    // regenerates when it changed.
    void ShowContent(const QString& text);
    // Takes the editor's values; regenerates and returns true when one of them changed (a font
    // change counts only with a custom font).
    bool SetProperties(const BarcodeProperties& properties);

    void EndResize(const Rect& bounds) override;
    bool HasDataSource() const override;
    QString GetDisplayName() const override;
    QString Refusal() const override { return refusal_; }
    Rect GetBounds() const override;
    // The width chooses a whole module width (at most 10 when widening, at least 1 when narrowing);
    // the height a bar height that leaves room for the text line. A code without a symbol only moves.
    void SetBounds(const Rect& bounds) override;
    // Side handles move in whole module steps, module widths 1 to 10; the top and bottom stop at
    // two text heights with text, one without. No edge moves against the drag.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Background, then the symbol stretched into the box inside the margins (the outline of the box
    // when the content is refused), then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    std::shared_ptr<const DPathInfo> symbol;  // null when there is none
    bool showText = false;
    bool textAbove = false;
    bool checkDigit = true;
    bool includeAsterisks = false;
    bool customFont = false;
    bool printAsGraphic = false;
    bool autoSerial = false;
    uint8_t formatType = 0;  // FormatType of `format`
    bool previewEditable = false;
    bool keyword = false;
    int32_t textAlign = 1;  // 0 left, 1 centre, 2 right, 3 spread
    int32_t width = 0;
    int32_t height = 0;
    int32_t moduleWidth = 0;  // printer dots
    int32_t barHeight = 0;
    int32_t foreColor = 0;
    int32_t backColor = -1;  // negative = none
    int32_t margin = 0;
    float wideRatio = 2.0f;
    LOGFONTW font = DefaultBarcodeFont();
    QString dataSource;
    QString content;
    QString typeName;
    QString rawContent;
    QString serialFactorId;
    QString serialFactorName;
    QString format;

private:
    // Width in 0.01 mm per dot of module width; 0 without a symbol.
    int32_t ModuleStep() const;
    // A new bar height from the available height, then the symbol again.
    void FitBarHeight(int32_t available);
    // The box of a refused code: kept, or the sample symbol's when there is none.
    void KeepOutlineBox(int32_t dpi);

    QString refusal_;           // CodeRefusalMessage of refused content; empty otherwise
    PlacedSymbolCache placed_;  // the symbol as last drawn
};

}  // namespace morvak
