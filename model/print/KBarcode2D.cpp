#include "model/print/KBarcode2D.h"

#include <QPainter>
#include <cmath>

#include "barcode/BarcodeRegistry.h"
#include "barcode/LogoTile.h"
#include "barcode/SymbolPlacement.h"
#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/BitmapRaster.h"
#include "platform/GdiGraphics.h"

namespace morvak {

namespace {

LogoTile TileOver(const QPainterPath& symbol)
{
    const QRectF b = symbol.boundingRect();
    return CentredLogoTile(RectF{static_cast<float>(b.x()), static_cast<float>(b.y()), static_cast<float>(b.width()),
                                 static_cast<float>(b.height())});
}

}  // namespace

KBarcode2D::KBarcode2D(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& record)
    : KBarcode2D(dpi, paper, record, true)
{
}

KBarcode2D KBarcode2D::KBarcode2DV6(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& record)
{
    return KBarcode2D(dpi, paper, record, false);
}

KBarcode2D::KBarcode2D(int32_t dpi, const PaperRecord& paper, const Barcode2DRecord& r, bool version7)
    : KCode(KType::Barcode2D, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle),
      moduleWidthTenths(ToTenths(ClampModuleSize(r.moduleWidth))),
      moduleHeightTenths(ToTenths(ClampModuleSize(r.moduleHeight))),
      autoExtent(r.autoExtent != 0),
      moduleWidth(PrintModuleSize(r.moduleWidth, dpi, paper.dpi)),
      moduleHeight(PrintModuleSize(r.moduleHeight, dpi, paper.dpi)),
      errorLevel(r.errorLevel),
      version(r.version),
      mask(r.mask)
{
    printAsGraphic = r.printAsGraphic != 0;
    keyword = r.keyword != 0;
    dataSource = Utf8StringToWide(r.dataSource);
    typeName = Utf8StringToWide(r.typeName);
    SetLogo(r.logo);
    if (!version7) return;
    formatType = r.formatType;
    fixedSize = r.fixedSize != 0;
    foreColor = r.foreColor;
    backColor = r.backColor;
    margin = ToDots(ClampLength(r.margin), dpi);
}

void KBarcode2D::SetLogo(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        logo_.reset();
    else
        logo_ = BitmapFromBytes(bytes.data(), bytes.size());
}

std::optional<KCode::Placed> KBarcode2D::Place(PointF origin) const
{
    if (content.isEmpty() || typeName.isEmpty() || moduleWidth <= 0 || moduleHeight <= 0) return std::nullopt;
    QPainterPath path;
    Size size;
    if (!DrawBarcode2D(path, size, typeName, content, moduleWidth, moduleHeight, errorLevel, version,
                       autoExtent ? 1 : 0, mask) ||
        size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const int64_t m = margin;
    const PointF inside{origin.x + static_cast<float>(m), origin.y + static_cast<float>(m)};
    if (!fixedSize) return Placed{size.cx + 2 * m, size.cy + 2 * m, PlaceSymbol(path, inside)};
    if (W <= 0 || H <= 0) return std::nullopt;
    const int64_t room = int64_t{W} - 2 * m, roomY = int64_t{H} - 2 * m;
    if (room <= 0 || roomY <= 0) return Placed{W, H, QPainterPath()};  // the background only
    return Placed{W, H,
                  PlaceSymbol(path, inside, static_cast<float>(room) / static_cast<float>(size.cx),
                              static_cast<float>(roomY) / static_cast<float>(size.cy))};
}

void KBarcode2D::DrawOver(QPainter& graphics, const Placed& placed, bool forPrinter) const
{
    if (!logo_ || placed.symbol.isEmpty()) return;
    if (!forPrinter) {
        DrawLogoTile(graphics, TileOver(placed.symbol), *logo_);
        return;
    }
    const QImage binarized = BinarizeBitmap(*logo_);
    if (!binarized.isNull()) DrawLogoTile(graphics, TileOver(placed.symbol), binarized);
}

void KBarcode2D::WriteSvgOver(std::string& out, const Placed& placed) const
{
    if (!logo_ || placed.symbol.isEmpty()) return;
    const LogoTile tile = TileOver(placed.symbol);
    const int64_t width = static_cast<int64_t>(tile.box.width), height = static_cast<int64_t>(tile.box.height);
    QImage bitmap = CreateBitmap(width, height, QImage::Format_ARGB32);
    if (bitmap.isNull()) return;
    bitmap.fill(QColor(255, 255, 255, 0));
    // The first dot the tile covers when it is filled without antialiasing (the dots whose centres
    // lie inside), so that the picture's pixels fall where the print's do.
    const double left = std::floor(tile.box.x - 0.5) + 1, top = std::floor(tile.box.y - 0.5) + 1;
    {
        QPainter painter(&bitmap);
        SetRenderQuality(painter, RenderQuality::Print);
        painter.translate(-left, -top);
        DrawLogoTile(painter, tile, *logo_);
    }
    std::vector<uint8_t> png;
    if (!SaveBitmapPng(bitmap, png)) return;
    out += "<image";
    SvgImageHref(out, png.data(), png.size());
    SvgIntAttr(out, "x", static_cast<int64_t>(left));
    SvgIntAttr(out, "y", static_cast<int64_t>(top));
    SvgIntAttr(out, "width", width);
    SvgIntAttr(out, "height", height);
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += "/>";
}

QString KBarcode2D::Refusal() const
{
    return content.isEmpty() ? QString()
                             : Barcode2DRefusal(typeName, content, errorLevel, version, autoExtent ? 1 : 0, mask);
}

}  // namespace morvak
