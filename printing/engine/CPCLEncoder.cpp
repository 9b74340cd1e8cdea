/*
 * Builds a CPCL command stream as text in out_. BeginLabel clears it and writes the session header
 * and page width, and EndLabel adds FORM and PRINT. TakeOutput copies the text out as bytes. Each
 * element first tries a native command (LINE, BOX, B, B QR, B PDF-417). That command is used only
 * when the element is plain, unturned relative to the printer and wholly on the sheet. Otherwise
 * the element is drawn to a picture, cut to the sheet and sent as hex rows with EG through
 * PlacePicture. Native text is declined here; PrepareNativeText, EncodeTableFontText and
 * AppendNativeText build a native text command from a keyword, a font choice and position.
 */
#include "printing/engine/CPCLEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "barcode/LinearDrawing.h"
#include "barcode/TwoDDrawing.h"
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
#include "printing/engine/QrLevelLetter.h"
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
    // CR and LF fall below 0x20 and would end the command line early. The cast makes bytes from
    // 0x80 up count as high, not negative.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; });
}

struct BarcodeTemplate {
    const char* symbology;
    const char* command;  // up to the narrow width
    bool twoWidths;       // the ratio code sets the wide elements; else the printer's own ratio code 1
};

// Matched by exact symbology name. Each command ends in a space because the numbers follow
// directly. Without a loop break, a repeated name would resolve to its last entry.
constexpr BarcodeTemplate kBarcodeTemplates[] = {
    {"UPC A", "UPCA ", false}, {"UPC E", "UPCE ", false}, {"EAN 13", "EAN13 ", false}, {"EAN 8", "EAN8 ", false},
    {"Code 39", "39 ", true},  {"Code 93", "93 ", false}, {"Code 128", "128 ", false}, {"Codabar", "CODABAR ", true},
};

// The ratio code that makes the preview's wide elements from its narrow ones: 20 to 30 stand for
// 2.0:1 to 3.0:1. None when no code gives a whole wide width equal to the preview's.
std::optional<int64_t> RatioCode(int32_t narrow, float ratio)
{
    // Narrow 2 and wide 5 give 50 / 2 = code 25 (2.5:1). Narrow 3 and wide 7 leave 70 % 3 = 1, so
    // none. A narrow width of 0 or less gives none before any division.
    const int64_t wide = WideElementWidth(narrow, ratio);
    if (narrow <= 0 || wide * 10 % narrow != 0) return std::nullopt;
    const int64_t code = wide * 10 / narrow;
    if (code < 20 || code > 30) return std::nullopt;
    return code;
}

}  // namespace

// Each number is followed by a space, so the next token can be appended directly: {0, 200, 200,
// 600} gives "0 200 200 600 ".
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
    // The stream restarts at the header, so output never carries an earlier job's commands.
    out_.clear();
    // The shifts must be set before any element calls RotatePoint.
    SetSheetShifts();
    const Size sheet = SheetSize(paper());
    const int32_t turn = paper().rotation % 360;
    const bool upright = turn == 90 || turn == 270;
    // A 400 × 300 sheet whose paper is turned 90 gives "! 0 200 200 400 1" with one copy, then "PW
    // 300".
    const int64_t width = upright ? sheet.cy : sheet.cx;
    const int64_t height = upright ? sheet.cx : sheet.cy;
    // The manual's session header carries the two resolution fields as 200 200 on every printer.
    out_ += "! " + CpclNumbers({0, 200, 200, height});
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
    // The sum is taken in 64 bits so that it cannot overflow. Element −90 on an unturned label
    // gives (−90 + 360) % 360 = 270.
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

void CPCLEncoder::PlacePicture(const QImage& picture, int32_t angle, Point corner, Point offset, bool reverse)
{
    // A null picture emits nothing.
    if (picture.isNull()) return;
    // The picture is turned by the element's net angle, and offset goes to RotateBitmap with it.
    // The corner alone is then turned with the label, and the offset is added on the printer.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    RotatePoint(corner);
    Point at{SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y)};
    int32_t bytesPerRow = 0, rows = 0;
    std::string hex;
    // The picture is cut to the printer sheet so that no position goes negative. If the hex rows
    // cannot be made, the element is left out.
    if (!HexRowsFromMonochrome(ToMonochrome(CutToLabel(turned, at, PrinterSheet()), true, reverse), bytesPerRow, rows,
                               hex))
        return;
    out_ += "EG " + CpclNumbers({bytesPerRow, rows, at.x, at.y});
    out_ += hex;
    out_ += "\r\n";
}

void CPCLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // A single point is neither level nor upright, so it takes the general path below.
    const bool level = y1 == y2 && x1 != x2, upright = x1 == x2 && y1 != y2;
    if ((level || upright) && lineStyle == 0 && width > 0) {
        // LINE draws its width below a level line and right of an upright one: it is given the edge
        // of the ink the preview centres on the line.
        const Size sheet = PrinterSheet();
        // The ink is clipped to the sheet, so a solid level or upright line partly off the sheet
        // still goes out as LINE with the part off the sheet dropped.
        const Rect cut = TurnedRect(LineInk(x1, y1, x2, y2, width)).Intersected({0, 0, sheet.cx, sheet.cy});
        if (cut.IsEmpty()) return;
        // The longer side says which way the line runs. A 6 × 6 ink (a line shorter than its
        // width) counts as across.
        const bool across = cut.right - cut.left >= cut.bottom - cut.top;
        const int64_t thick = across ? cut.bottom - cut.top : cut.right - cut.left;
        out_ += "LINE " + CpclNumbers({cut.left, cut.top, across ? cut.right : cut.left}) +
                std::to_string(across ? cut.top : cut.bottom) + " " + std::to_string(thick) + "\r\n";
        return;
    }
    Point a{x1, y1}, b{x2, y2};
    RotatePoint(a);
    RotatePoint(b);
    const Size sheet = PrinterSheet();
    // The span reaches one pen width past the far ends. A solid sloped line must fit on the sheet
    // with that margin before it goes out as LINE.
    const Rect span{std::min(a.x, b.x), std::min(a.y, b.y), SaturateToInt32(int64_t{std::max(a.x, b.x)} + width),
                    SaturateToInt32(int64_t{std::max(a.y, b.y)} + width)};
    if (lineStyle == 0 && !level && !upright && span.Intersected({0, 0, sheet.cx, sheet.cy}) == span) {
        out_ += "LINE " + CpclNumbers({a.x, a.y, b.x, b.y}) + std::to_string(width) + "\r\n";
        return;
    }
    // Dashed lines, zero-width straight lines and sloped lines that leave the sheet are drawn as
    // pictures, turned with the label only.
    PlacePicture(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), LinePictureCorner(x1, y1, x2, y2, width),
                 {});
}

void CPCLEncoder::EncodeBox(const KBox& box)
{
    // BOX draws only an unfilled, square-cornered, solid, unturned outline. The size checked
    // includes the pen so that its outer edge is on the sheet.
    if (box.cornerRadius == 0 && box.fillColor < 0 && box.rotation == 0 && box.lineStyle == 0 &&
        OnSheet(box,
                {SaturateToInt32(int64_t{box.W} + box.lineWidth), SaturateToInt32(int64_t{box.H} + box.lineWidth)})) {
        const int64_t pen = box.lineWidth, half = pen / 2;
        const int64_t left = int64_t{box.X} - half, top = int64_t{box.Y} - half;
        Point a{SaturateToInt32(left), SaturateToInt32(top)};
        // X 10, Y 20, 100 × 50, pen 4 gives the corners (8, 18) and (112, 72): the outline's outer
        // edge, half a pen out.
        Point b{SaturateToInt32(left + box.W + pen), SaturateToInt32(top + box.H + pen)};
        RotatePoint(a);
        RotatePoint(b);
        // Both corners are turned with the label, so the minimum and maximum are taken again.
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
    Point offset;
    QImage picture = TextPicture(text, &offset);
    if (!text.invert && !picture.isNull()) picture = TrimBitmapRight(picture, false);
    // Inverted text is sent with its monochrome bits reversed.
    PlacePicture(picture, NetAngle(text.rotation), {text.X, text.Y}, offset, text.invert);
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
    // Native bars are used only when not forced to a graphic, unturned on the printer, and with
    // the drawn size on the sheet.
    if (barcode.printAsGraphic || NetAngle(barcode.rotation) != 0 || !OnSheet(barcode)) return false;
    const BarcodeTemplate* form = nullptr;
    for (const BarcodeTemplate& t : kBarcodeTemplates)
        if (barcode.typeName == QLatin1String(t.symbology)) form = &t;
    if (form == nullptr) return false;
    std::string data = AnsiBytes(barcode.content);
    if (HasControlByte(data)) return false;
    // Symbologies with one element width send 1 for the ratio.
    int64_t ratio = 1;
    if (form->twoWidths) {
        const std::optional<int64_t> code = RatioCode(barcode.moduleWidth, barcode.wideRatio);
        if (!code) return false;
        ratio = *code;
    }
    // The printer takes Codabar data with its start and stop characters, the preview's A and B.
    if (barcode.typeName == QLatin1String("Codabar")) data = "A" + data + "B";
    // The position is where the bars start, past any digit box the preview draws beside them.
    const Point at = FieldOrigin(barcode, BarsBox(barcode));
    // The printed text is switched on for this barcode only and switched off after it, so later
    // barcodes do not inherit it.
    if (barcode.showText) out_ += "BT 7 0 5\r\n";
    out_ += "B ";
    // 39C adds the modulo 43 check character the preview draws.
    const bool code39Check = barcode.typeName == QLatin1String("Code 39") && barcode.checkDigit;
    out_ += code39Check ? "39C " : form->command;
    // A Code 128 of module 2 and height 80 at (30, 40) with data ABC gives "B 128 2 1 80 30 40
    // ABC".
    out_ += CpclNumbers({barcode.moduleWidth, ratio, barcode.barHeight, at.x, at.y}) + data + "\r\n";
    if (barcode.showText) out_ += "BT OFF\r\n";
    return true;
}

bool CPCLEncoder::EncodeNativeBarcode2D(const KBarcode2D& code)
{
    // A fixed size, a logo or a turn needs the preview's drawing, so the code is sent as a
    // picture.
    if (code.printAsGraphic || code.fixedSize || code.HasLogo() || NetAngle(code.rotation) != 0 || !OnSheet(code))
        return false;
    const bool qr = code.typeName == QLatin1String("QR Code");
    const bool pdf = code.typeName == QLatin1String("PDF 417");
    if (!qr && !pdf) return false;
    // The printer picks the smallest QR version: a chosen one is drawn as the preview draws it.
    if (qr && (code.version != 0 || code.errorLevel < 0 || code.errorLevel > 3)) return false;
    Pdf417Size pdf417;
    // If no PDF 417 column count and error level can be found, the code is sent as a picture.
    if (pdf && !Pdf417SizeOf(code.content, pdf417)) return false;
    const std::string data = AnsiBytes(code.content);
    const std::string_view end = qr ? "\r\nENDQR" : "\r\nENDPDF";
    // Data holding the terminator would end the data block early on the printer.
    if (data.find(end) != std::string::npos) return false;
    // Net angle 0 here, so this is the upper-left of the whole turned box.
    const Point at = PivotOrigin(code, 0);
    if (qr)
        out_ += "B QR " + CpclNumbers({at.x, at.y}) + "M 2 U " + std::to_string(code.moduleWidth) + "\r\n" +
                QrLevelLetter(code.errorLevel) + "A,";
    else
        out_ += "B PDF-417 " + CpclNumbers({at.x, at.y}) + "XD " + std::to_string(code.moduleWidth) + " YD " +
                std::to_string(code.moduleHeight) + " C " + std::to_string(pdf417.columns) + " S " +
                std::to_string(pdf417.errorLevel) + "\r\n";
    out_ += data;
    out_ += end;
    out_ += "\r\n";
    return true;
}

bool CPCLEncoder::PrepareNativeText(const KLabel& text, bool reverseAllowed, const TextKeywords& keywords,
                                    NativeText& native) const
{
    // Only single-line, auto-sized text that is not shrunk fits a fixed printer font. Reversed
    // text needs the caller's allowance.
    if (!text.singleLine || !text.autoSize || text.shrinkToFit || (text.invert && !reverseAllowed)) return false;
    // The text as the preview sizes it must lie on the sheet.
    const QImage drawn = TextPicture(text);
    // The check uses the preview's rendered size, because the printer's glyphs are placed at the
    // same corner.
    if (drawn.isNull() || !OnSheet(text, {drawn.width(), drawn.height()})) return false;
    const int32_t angle = NetAngle(text.rotation);
    // Only quarter turns have keywords: angle / 90 picks one of the four for 0, 90, 180 and 270.
    if (angle % 90 != 0) return false;
    native.bytes = AnsiBytes(text.content);
    if (HasControlByte(native.bytes)) return false;
    native.keyword = keywords[static_cast<size_t>(angle / 90)];
    const Point at = PivotOrigin(text, angle);
    native.x = at.x;
    native.y = at.y;
    native.height = text.font.lfHeight;
    // A weight of 700 or more counts as bold.
    native.bold = text.font.lfWeight > 699;
    native.underline = text.font.lfUnderline != 0;
    native.reversed = text.invert;
    return true;
}

bool CPCLEncoder::EncodeTableFontText(const KLabel& text, std::span<const CpclFont> fonts, const TextKeywords& keywords)
{
    NativeText native;
    if (!PrepareNativeText(text, false, keywords, native)) return false;
    // The table font whose height is nearest the text's height is used.
    const CpclFont font = NearestCpclFont(fonts, native.height);
    AppendNativeText(native.bold ? "SETBOLD 1\r\n" : "", native,
                     CpclNumbers({font.font, font.size, native.x, native.y}), native.bold ? "SETBOLD 0\r\n" : "");
    return true;
}

void CPCLEncoder::AppendNativeText(std::string_view before, const NativeText& native, std::string_view numbers,
                                   std::string_view after)
{
    // No space is put between keyword and numbers, so the keyword carries its own separator. The
    // text then ends the command line.
    out_ += before;
    out_ += native.keyword;
    out_ += numbers;
    out_ += native.bytes;
    out_ += "\r\n";
    out_ += after;
}

}  // namespace morvak
