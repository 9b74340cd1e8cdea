#pragma once
// Print-time 2-D code (type 8): QR Code, PDF 417 or Data Matrix through DrawBarcode2D in dots,
// at its module size (background box: the symbol plus the margin on every side) or, with
// fixedSize, stretched into the element box inside the margin. A logo sits on a white tile over
// the symbol's centre (barcode/LogoTile.h), as in the designer.

#include <QImage>
#include <optional>
#include <vector>

#include "model/file/Barcode2DRecord.h"
#include "model/file/PaperRecord.h"
#include "model/print/KCode.h"

namespace morvak {

class KBarcode2D : public KCode {
public:
    // From a version-7 record; module sizes follow the print resolution (PrintModuleSize with the
    // paper's design dpi), and the record's logo is decoded and owned here. format, content and
    // defaultContent start empty.
    KBarcode2D(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& record);
    // From a version-6 record: black modules, no background, no margin, not stretched, format type 0.
    static KBarcode2D KBarcode2DV6(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& record);

    // The logo from PNG (or other picture) bytes; empty bytes remove it. Bytes that do not decode
    // still give a logo: its white tile is drawn without a picture, and RenderSymbol leaves it out.
    void SetLogo(const std::vector<uint8_t>& bytes);
    bool HasLogo() const { return logo_.has_value(); }
    QString Refusal() const override;

    int32_t moduleWidthTenths = 0;  // the record's module sizes / 10, for some printer languages
    int32_t moduleHeightTenths = 0;
    bool autoExtent = false;  // QR auto-extent
    bool fixedSize = false;   // stretched into the element box
    int32_t moduleWidth = 1;  // dots
    int32_t moduleHeight = 1;
    int32_t errorLevel = 0;
    int32_t version = 0;
    int32_t mask = -1;

protected:
    std::optional<Placed> Place(PointF origin) const override;
    // The logo tile centred on the placed symbol; for the printer with the logo binarised (left out
    // when that fails).
    void DrawOver(QPainter& graphics, const Placed& placed, bool forPrinter) const override;
    // "<image" of the tile as a PNG where and as large as it prints: from the first dot the tile
    // covers, its size truncated to whole dots.
    void WriteSvgOver(std::string& out, const Placed& placed) const override;

private:
    KBarcode2D(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& record, bool version7);

    std::optional<QImage> logo_;  // a null image when the bytes did not decode
};

}  // namespace morvak
