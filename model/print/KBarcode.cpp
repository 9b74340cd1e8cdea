#include "model/print/KBarcode.h"

#include "barcode/BarcodeRegistry.h"
#include "barcode/SymbolPlacement.h"
#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"

namespace morvak {

KBarcode::KBarcode(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& record)
    : KBarcode(dpi, paper, record, true)
{
}

KBarcode KBarcode::KBarcodeV6(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& record)
{
    return KBarcode(dpi, paper, record, false);
}

KBarcode::KBarcode(int32_t dpi, const PaperRecord& paper, const BarcodeRecord& r, bool version7)
    : KCode(KType::Barcode, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle),
      moduleWidthTenths(ToTenths(ClampModuleSize(r.moduleWidth))),
      barHeightTenths(ToTenths(ClampLength(r.barHeight))),
      moduleWidth(PrintModuleSize(r.moduleWidth, dpi, paper.dpi)),
      barHeight(ToDots(ClampLength(r.barHeight), dpi)),
      textAlign(r.textAlign),
      wideRatio(r.wideRatio),
      showText(r.showText != 0),
      textAbove(r.textAbove != 0),
      checkDigit(r.checkDigit != 0),
      includeAsterisks(r.includeAsterisks != 0),
      customFont(r.customFont != 0),
      font(r.font)
{
    printAsGraphic = r.printAsGraphic != 0;
    keyword = r.keyword != 0;
    dataSource = Utf8StringToWide(r.dataSource);
    typeName = Utf8StringToWide(r.typeName);
    if (!version7) return;
    foreColor = r.foreColor;
    backColor = r.backColor;
    margin = ToDots(ClampLength(r.margin), dpi);
    formatType = r.formatType;
}

std::optional<KCode::Placed> KBarcode::Place(PointF origin) const
{
    if (content.isEmpty() || typeName.isEmpty() || moduleWidth <= 0 || barHeight <= 0) return std::nullopt;
    auto symbol = std::make_shared<LinearSymbol>();
    if (!DrawBarcode1D(*symbol, typeName, content, moduleWidth, barHeight, textAlign, checkDigit, includeAsterisks,
                       showText, textAbove, wideRatio, customFont ? &font : nullptr) ||
        symbol->size.cx <= 0 || symbol->size.cy <= 0)
        return std::nullopt;
    const float m = static_cast<float>(margin);
    const PointF at{origin.x + m, origin.y + m};
    const Size size = symbol->size;
    return Placed{size.cx + 2 * int64_t{margin}, size.cy + 2 * int64_t{margin}, PlaceSymbol(symbol->Path(), at),
                  std::move(symbol), at};
}

QString KBarcode::Refusal() const
{
    return content.isEmpty() ? QString() : BarcodeRefusal(checkDigit, typeName, content);
}

}  // namespace morvak
