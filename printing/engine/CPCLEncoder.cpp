#include "printing/engine/CPCLEncoder.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/TextConversion.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KGrid.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KPaper.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclHexRows.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/GridParts.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/SheetLayout.h"

namespace morvak {

namespace {

// The text in the ANSI code page; empty when it does not convert.
std::string AnsiBytes(const QString& text)
{
    std::vector<uint8_t> bytes;
    if (!WideToAnsi(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Whether data would end or break the command line it is written on.
bool HasControlByte(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; });
}

struct BarcodeTemplate {
    const char* symbology;
    const char* command;  // up to the narrow width
    const char* ratio;    // between the narrow width and the height
};

constexpr BarcodeTemplate kBarcodeTemplates[] = {
    {"UPC A", "UPCA ", " 1 "}, {"UPC E", "UPCE ", " 1 "}, {"EAN 13", "EAN13 ", " 1 "}, {"EAN 8", "EAN8 ", " 1 "},
    {"Code 39", "39 ", " 1 "}, {"Code 93", "93 ", " 1 "}, {"Code 128", "128 ", " 1 "}, {"Codabar", "CODABAR ", " 1 "},
};

}  // namespace

std::string CpclNumbers(std::initializer_list<int64_t> numbers)
{
    std::string out;
    for (const int64_t n : numbers) out += std::to_string(n) + ' ';
    return out;
}

std::unique_ptr<BaseEncoder> CreateCPCLEncoder(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoder>(setup);
}

CPCLEncoder::CPCLEncoder(const EncoderSetup& setup) : BaseEncoder(setup) {}

void CPCLEncoder::BeginLabel()
{
    out_.clear();
    SetSheetShifts();
    const Size sheet = SheetSize(paper());
    const int32_t turn = paper().rotation % 360;
    const bool upright = turn == 90 || turn == 270;
    const int64_t width = upright ? sheet.cy : sheet.cx;
    const int64_t height = upright ? sheet.cx : sheet.cy;
    const int32_t dpi = paper().designDpi;
    out_ += "! " + CpclNumbers({0, dpi, dpi, height});
    out_ += std::to_string(copies()) + "\r\nPW " + std::to_string(width) + "\r\n";
}

void CPCLEncoder::EndLabel()
{
    out_ += "FORM\r\nPRINT\r\n";
}

void CPCLEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    out.assign(out_.begin(), out_.end());
}

int32_t CPCLEncoder::NetAngle(int32_t elementRotation) const
{
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

void CPCLEncoder::PlacePicture(const QImage& picture, int32_t angle, Point corner, Point offset, bool setBitsAreBlack)
{
    if (picture.isNull()) return;
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    int32_t bytesPerRow = 0, rows = 0;
    std::string hex;
    if (!HexRowsFromMonochrome(ToMonochrome(turned, setBitsAreBlack), bytesPerRow, rows, hex)) return;
    RotatePoint(corner);
    const int64_t x = int64_t{corner.x} + offset.x, y = int64_t{corner.y} + offset.y;
    out_ += "EG " + CpclNumbers({bytesPerRow, rows, x, y});
    out_ += hex;
    out_ += "\r\n";
}

void CPCLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    if (lineStyle == 0) {
        Point a{x1, y1}, b{x2, y2};
        RotatePoint(a);
        RotatePoint(b);
        out_ += "LINE " + CpclNumbers({a.x, a.y, b.x, b.y}) + std::to_string(width) + "\r\n";
        return;
    }
    PlacePicture(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), {std::min(x1, x2), std::min(y1, y2)}, {});
}

void CPCLEncoder::EncodeBox(const KBox& box)
{
    if (box.cornerRadius == 0 && box.fillColor < 0 && box.rotation == 0 && box.lineStyle == 0) {
        const int64_t pen = box.lineWidth, half = pen / 2;
        const int64_t left = int64_t{box.X} - half, top = int64_t{box.Y} - half;
        Point a{SaturateToInt32(left), SaturateToInt32(top)};
        Point b{SaturateToInt32(left + box.W + pen), SaturateToInt32(top + box.H + pen)};
        RotatePoint(a);
        RotatePoint(b);
        out_ += "BOX " + CpclNumbers({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x)}) +
                std::to_string(std::max(a.y, b.y)) + " " + std::to_string(pen) + "\r\n";
        return;
    }
    PlacePicture(BoxPicture(box), NetAngle(box.rotation), {box.X, box.Y}, ShapePictureOffset(box));
}

void CPCLEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    PlacePicture(EllipsePicture(ellipse), NetAngle(ellipse.rotation), {ellipse.X, ellipse.Y},
                 ShapePictureOffset(ellipse));
}

void CPCLEncoder::EncodeText(const KLabel& text)
{
    if (EncodeNativeText(text)) return;
    QImage picture = TextPicture(text);
    if (!text.invert && !picture.isNull()) picture = TrimBitmapRight(picture, false);
    PlacePicture(picture, NetAngle(text.rotation), {text.X, text.Y}, {}, !text.invert);
}

void CPCLEncoder::EncodeImage(const KImage& image)
{
    PlacePicture(ImagePicture(image), NetAngle(image.rotation), {image.X, image.Y}, {});
}

void CPCLEncoder::EncodeDiamond(const KDiamond& diamond)
{
    PlacePicture(DiamondPicture(diamond), NetAngle(diamond.rotation), {diamond.X, diamond.Y},
                 ShapePictureOffset(diamond));
}

void CPCLEncoder::EncodeTriangle(const KTriangle& triangle)
{
    PlacePicture(TrianglePicture(triangle), NetAngle(triangle.rotation), {triangle.X, triangle.Y},
                 ShapePictureOffset(triangle));
}

void CPCLEncoder::EncodePath(const KPath& path)
{
    PlacePicture(PathPicture(path), NetAngle(path.rotation), {path.X, path.Y}, {});
}

void CPCLEncoder::EncodeWordArt(const KWordArt& art)
{
    PlacePicture(WordArtPicture(art), NetAngle(art.rotation), {art.X, art.Y}, {});
}

void CPCLEncoder::EncodeBarcode(const KBarcode& barcode)
{
    if (EncodeNativeBarcode(barcode)) return;
    PlacePicture(barcode.RenderSymbol(), NetAngle(barcode.rotation), {barcode.X, barcode.Y}, {});
}

void CPCLEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    if (EncodeNativeBarcode2D(code)) return;
    PlacePicture(code.RenderSymbol(), NetAngle(code.rotation), {code.X, code.Y}, {});
}

void CPCLEncoder::EncodeGrid(const KGrid& grid)
{
    VisitGridParts(grid, *this,
                   [&](const QImage& picture, Point corner) { PlacePicture(picture, rotation(), corner, {}); });
}

bool CPCLEncoder::EncodeNativeText(const KLabel& /*text*/)
{
    return false;
}

bool CPCLEncoder::EncodeNativeBarcode(const KBarcode& barcode)
{
    if (barcode.printAsGraphic || NetAngle(barcode.rotation) != 0) return false;
    const BarcodeTemplate* form = nullptr;
    for (const BarcodeTemplate& t : kBarcodeTemplates)
        if (barcode.typeName == QLatin1String(t.symbology)) form = &t;
    if (form == nullptr) return false;
    const std::string data = AnsiBytes(barcode.content);
    if (HasControlByte(data)) return false;
    const bool wide = form->command == std::string_view("39 ") && barcode.wideRatio >= 2.5f;
    const Point at = PivotOrigin(barcode, 0);
    if (barcode.showText) out_ += "BT 7 0 5\r\n";
    out_ += "B ";
    out_ += form->command;
    out_ += std::to_string(barcode.moduleWidth) + (wide ? " 3 " : form->ratio);
    out_ += CpclNumbers({barcode.barHeight, at.x, at.y}) + data + "\r\n";
    if (barcode.showText) out_ += "BT OFF\r\n";
    return true;
}

bool CPCLEncoder::EncodeNativeBarcode2D(const KBarcode2D& code)
{
    if (code.printAsGraphic || code.fixedSize || code.HasLogo() || NetAngle(code.rotation) != 0) return false;
    const bool qr = code.typeName == QLatin1String("QR Code");
    const bool pdf = code.typeName == QLatin1String("PDF 417");
    if (!qr && !pdf) return false;
    const std::string data = AnsiBytes(code.content);
    const std::string_view end = qr ? "\r\nENDQR" : "\r\nENDPDF";
    if (data.find(end) != std::string::npos) return false;
    const Point at = PivotOrigin(code, 0);
    if (qr)
        out_ += "B QR " + CpclNumbers({at.x, at.y}) + "M 2 U " + std::to_string(code.moduleWidth) + "\r\nMA,";
    else
        out_ += "B PDF-417 " + CpclNumbers({at.x, at.y}) + "XD " + std::to_string(code.moduleWidth) + " YD " +
                std::to_string(code.moduleHeight) + "\r\n";
    out_ += data;
    out_ += end;
    out_ += "\r\n";
    return true;
}

bool CPCLEncoder::PrepareNativeText(const KLabel& text, bool reverseAllowed, const TextKeywords& keywords,
                                    NativeText& native) const
{
    if (!text.singleLine || !text.autoSize || text.shrinkToFit || (text.invert && !reverseAllowed)) return false;
    const int32_t angle = NetAngle(text.rotation);
    if (angle % 90 != 0) return false;
    native.bytes = AnsiBytes(text.content);
    if (HasControlByte(native.bytes)) return false;
    native.keyword = keywords[static_cast<size_t>(angle / 90)];
    const Point at = PivotOrigin(text, angle);
    native.x = at.x;
    native.y = at.y;
    native.height = text.font.lfHeight;
    native.bold = text.font.lfWeight > 699;
    native.underline = text.font.lfUnderline != 0;
    native.reversed = text.invert;
    return true;
}

bool CPCLEncoder::EncodeTableFontText(const KLabel& text, std::span<const CpclFont> fonts, const TextKeywords& keywords)
{
    NativeText native;
    if (!PrepareNativeText(text, false, keywords, native)) return false;
    const CpclFont font = NearestCpclFont(fonts, native.height);
    AppendNativeText(native.bold ? "SETBOLD 1\r\n" : "", native,
                     CpclNumbers({font.font, font.size, native.x, native.y}), native.bold ? "SETBOLD 0\r\n" : "");
    return true;
}

void CPCLEncoder::AppendNativeText(std::string_view before, const NativeText& native, std::string_view numbers,
                                   std::string_view after)
{
    out_ += before;
    out_ += native.keyword;
    out_ += numbers;
    out_ += native.bytes;
    out_ += "\r\n";
    out_ += after;
}

}  // namespace morvak
