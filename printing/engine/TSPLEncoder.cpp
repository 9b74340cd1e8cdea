/*
 * Writes one label's TSPL commands into out_. BeginLabel clears the buffer, sizes the sheet and
 * emits the gap and fixed setup; the element methods append their commands; EndLabel adds PRINT.
 * An element goes as a native command only when that command can reproduce it. Otherwise it is
 * placed as a picture or its method returns false, and pictures reach the printer as BITMAP rows
 * through AppendGraphic. EncodeNativeText declines every label.
 */
#include "printing/engine/TSPLEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "barcode/TwoDDrawing.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KEllipse.h"
#include "model/print/KLabel.h"
#include "model/print/KPaper.h"
#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/Code128Fields.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {

// Tenths of a millimetre to whole millimetres, half away from zero.
int32_t Millimetres(int64_t tenths)
{
    // The value is clamped to 32 bits first; 25 tenths give 3 mm and −25 give −3.
    return MulDiv(SaturateToInt32(tenths), 1, 10);
}

// The length in whole millimetres when the printer's dots per millimetre (8 at 203 dpi, 12 at 300
// and 24 at 600 as the manual counts them, else dpi / 25.4) give exactly dots; 0 when they do not.
int32_t WholeMillimetres(int32_t dots, int32_t dpi)
{
    const double perMm = dpi == 203 ? 8 : dpi == 300 ? 12 : dpi == 600 ? 24 : dpi / 25.4;
    if (dots < 1 || perMm <= 0) return 0;
    // At 203 dpi, 400 dots gives 400 / 8 = 50 mm, which maps back to exactly 400. 403 dots also
    // rounds to 50 mm, but 50 × 8 ≠ 403, so the result is 0.
    const double mm = std::round(dots / perMm);
    return std::lround(mm * perMm) == dots ? static_cast<int32_t>(mm) : 0;
}

constexpr SymbologyCode kTsplSymbologies[] = {
    {"UPC A", "UPCA", "UPCA"}, {"UPC E", "UPCE", "UPCE"}, {"EAN 13", "EAN13", "EAN13"}, {"EAN 8", "EAN8", "EAN8"},
    {"Code 39", "39", "39C"},  {"Code 93", "93", "93"},   {"Code 128", "128M", "128M"}, {"Codabar", "CODA", "CODA"},
};

// A double quote would end the quoted string early, so it, CR and LF go as these escapes.
constexpr TextEscape kTsplEscapes[] = {{u'"', u"\\[\"]"}, {u'\r', u"\\[R]"}, {u'\n', u"\\[A]"}};

}  // namespace

std::unique_ptr<BaseEncoder> CreateTSPLEncoder(const EncoderSetup& setup)
{
    return std::make_unique<TSPLEncoder>(setup);
}

TSPLEncoder::TSPLEncoder(const EncoderSetup& setup) : RawRowEncoder(setup) {}

void TSPLEncoder::BeginLabel()
{
    // Each label's commands start from an empty buffer, so BeginLabel must precede the element
    // calls.
    out_.clear();
    SetSheetShifts();
    const PaperLengths& t = paper().tenths;
    int32_t across = Millimetres(t.horizontalOffset), down = Millimetres(t.verticalOffset);
    const int32_t turn = paper().rotation % 360;
    // At 90 or 270 degrees, the horizontal offset goes out as the down gap and the vertical offset
    // as the across gap.
    if (turn == 90 || turn == 270) std::swap(across, down);
    const Size sheet = PrinterSheet();
    const int32_t width = WholeMillimetres(sheet.cx, paper().printDpi),
                  height = WholeMillimetres(sheet.cy, paper().printDpi);
    // Millimetres are used only when both sides convert exactly; otherwise both go in dots, never
    // one of each.
    if (width > 0 && height > 0)
        AppendParts(out_, "SIZE ", width, " mm,", height, " mm\r\n");
    else
        AppendParts(out_, "SIZE ", sheet.cx, " dot,", sheet.cy, " dot\r\n");
    AppendSetup(across, down);
}

void TSPLEncoder::AppendSetup(int32_t gapAcross, int32_t gapDown)
{
    AppendParts(out_, "GAP ", gapAcross, " mm,", gapDown, " mm\r\n");
    out_ += "SPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n";
}

void TSPLEncoder::EndLabel()
{
    // copies() is the first PRINT argument and 1 the second.
    AppendParts(out_, "PRINT ", copies(), ",1\r\n");
}

void TSPLEncoder::AppendGraphic(int32_t x, int32_t y, const RawRows& rows)
{
    AppendParts(out_, "BITMAP ", x, ",", y, ",", rows.bytesPerRow, ",", rows.rows, ",0,");
    // The binary rows follow unquoted, bytesPerRow × rows bytes, and then CRLF.
    out_ += rows.bytes;
    out_ += "\r\n";
}

void TSPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // Only solid horizontal or vertical lines become BAR; dashed or slanted lines are drawn as
    // pictures.
    if (lineStyle != 0 || (x1 != x2 && y1 != y2)) {
        PlaceLineGraphic(x1, y1, x2, y2, width, lineStyle);
        return;
    }
    const Rect rule = LineRule(x1, y1, x2, y2, width);
    if (!rule.IsEmpty())
        AppendParts(out_, "BAR ", rule.left, ",", rule.top, ",", rule.Width(), ",", rule.Height(), "\r\n");
}

void TSPLEncoder::EncodeBox(const KBox& box)
{
    const Rect edges = OuterEdges(box);
    // BOX covers only a square-cornered, unfilled, unrotated, solid outline lying wholly on the
    // sheet; any other box becomes a picture placed from its corner with the shape offset.
    if (box.cornerRadius != 0 || box.fillColor >= 0 || box.rotation != 0 || box.lineStyle != 0 ||
        !OnPrinterSheet(edges)) {
        PlaceGraphic(BoxPicture(box), NetAngle(box.rotation), {box.X, box.Y}, ShapePictureOffset(box));
        return;
    }
    // BOX takes both corners, whereas ELLIPSE below takes a corner and a size.
    AppendParts(out_, "BOX ", edges.left, ",", edges.top, ",", edges.right, ",", edges.bottom, ",", box.lineWidth,
                "\r\n");
}

void TSPLEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    // The same conditions as the box, except for the corner radius.
    if (ellipse.lineStyle != 0 || ellipse.fillColor >= 0 || ellipse.rotation != 0 ||
        !OnPrinterSheet(OuterEdges(ellipse)))
        AppendEllipseGraphic(ellipse);
    else
        AppendEllipseCommand(ellipse);
}

void TSPLEncoder::AppendEllipseCommand(const KEllipse& ellipse)
{
    const Rect edges = OuterEdges(ellipse);
    AppendParts(out_, "ELLIPSE ", edges.left, ",", edges.top, ",", edges.Width(), ",", edges.Height(), ",",
                ellipse.lineWidth, "\r\n");
}

void TSPLEncoder::AppendEllipseGraphic(const KEllipse& ellipse)
{
    PlaceGraphic(EllipsePicture(ellipse), NetAngle(ellipse.rotation), {ellipse.X, ellipse.Y},
                 ShapePictureOffset(ellipse));
}

void TSPLEncoder::EscapeText(const char16_t* text, int64_t length)
{
    AppendEscaped(text, length, kTsplEscapes);
}

bool TSPLEncoder::EncodeNativeText(const KLabel&)
{
    return false;
}

bool TSPLEncoder::ResidentFontText(const KLabel& text)
{
    const int32_t angle = NetAngle(text.rotation);
    Point corner;
    if (!ResidentFontCorner(text, angle, corner)) return false;
    // The font fills 24 dots down and, per character, 24 across for a two-byte one and 12 for a
    // one-byte one, times the magnifications (1 to 10): the text goes so only when that box, placed
    // where the preview's ink starts, ends within 3 dots of where it ends.
    int32_t cells = 0;
    // Two ASCII letters and one other character make 1 + 1 + 2 = 4 cells.
    for (const QChar c : text.content) cells += c.unicode() < 0x80 ? 1 : 2;
    const Rect ink = InkBounds(TextPicture(text));
    if (cells == 0 || ink.IsEmpty()) return false;
    // Ink 72 dots wide over 3 cells gives 72 / 36 = 2 across, and ink 48 high gives 2 down.
    const int32_t across = std::clamp<int32_t>(RoundToIntD(ink.Width() / (12.0 * cells)), 1, 10),
                  down = std::clamp<int32_t>(RoundToIntD(ink.Height() / 24.0), 1, 10);
    // The font box is then 2 × 12 × 3 = 72 by 48, an exact match. Ink 80 wide also rounds to 2 but
    // misses by 8, so the check fails and false is returned.
    if (std::abs(int64_t{across} * 12 * cells - ink.Width()) > 3 || std::abs(down * 24 - ink.Height()) > 3)
        return false;
    // The command's point is the ink's top-left turned with the element, not the element's corner.
    const Point at = TurnedElementPoint(text, {ink.left, ink.top});
    AppendParts(out_, "TEXT ", at.x, ",", at.y, ",\"TSS24.BF2\",", angle, ",", across, ",", down, ",\"");
    AppendQuotedEnd(text.content);
    return true;
}

bool TSPLEncoder::EncodeNativeBarcode(const KBarcode& barcode)
{
    int32_t readable = 0;
    if (barcode.showText) {
        // Shown text needs an alignment of 0 to 2, sent as 1 to 3; hidden text sends 0.
        if (barcode.textAlign < 0 || barcode.textAlign > 2) return false;
        readable = barcode.textAlign + 1;
    }
    NativeBarcode b;
    if (!NativeBarcodeOf(barcode, kTsplSymbologies, b)) return false;
    QString content = barcode.content;
    if (IsCode128(barcode.typeName)) {
        std::string manual;
        // Content that TsplCode128Content cannot rebuild keeps the barcode off the native path.
        if (!TsplCode128Content(barcode.typeName, barcode.content, manual)) return false;
        content = QString::fromLatin1(manual);
    } else if (barcode.typeName == QLatin1String("Codabar")) {
        content = u'A' + content + u'B';  // the start and stop characters the drawing uses
    }
    AppendParts(out_, "BARCODE ", b.at.x, ",", b.at.y, ",\"", b.code, "\",", barcode.barHeight, ",", readable, ",",
                b.angle, ",", b.narrow, ",", b.wide, ",\"");
    AppendQuotedEnd(content);
    return true;
}

bool TSPLEncoder::EncodeNativeBarcode2D(const KBarcode2D& code)
{
    Point at;
    int32_t angle = 0;
    if (!Native2DOf(code, at, angle)) return false;
    bool written = false;
    if (code.typeName == QLatin1String("QR Code"))
        written = AppendQrCode(code, at, angle);
    else if (code.typeName == QLatin1String("PDF 417"))
        written = AppendPdf417(code, at, angle);
    else if (code.typeName == QLatin1String("Data Matrix"))
        written = AppendDataMatrix(code, at, angle);
    // Each Append method checks before writing, so a rejected symbol leaves out_ untouched, and
    // the content is added only after its command.
    if (written) AppendQuotedEnd(code.content);
    return written;
}

bool TSPLEncoder::AppendQrCode(const KBarcode2D& code, Point at, int32_t angle)
{
    // The command has no version: a symbol the preview draws at a set version goes as a picture.
    if (code.errorLevel < 0 || code.errorLevel > 3 || code.version != 0) return false;
    // Only square modules of 1 to 10 dots are accepted.
    if (code.moduleWidth != code.moduleHeight || code.moduleWidth < 1 || code.moduleWidth > 10) return false;
    // errorLevel 0 to 3 indexes L, M, Q or H.
    AppendParts(out_, "QRCODE ", at.x, ",", at.y, ",", std::string(1, "LMQH"[code.errorLevel]), ",", code.moduleWidth,
                ",A,", angle, ",M2,\"");
    return true;
}

bool TSPLEncoder::AppendPdf417(const KBarcode2D& code, Point at, int32_t angle)
{
    Pdf417Size layout;
    // The columns, rows and error level come from encoding the content; content that will not
    // encode gives false.
    if (!Pdf417SizeOf(code.content, layout)) return false;
    const int32_t module = code.moduleWidth, row = code.moduleHeight;
    if (module < 2 || module > 9 || row < 4 || row > 99) return false;  // the command's ranges
    // 3 columns at module 2 give (3 × 17 + 69) × 2 = 240 dots across; the height is rows × row
    // height.
    const int64_t width = (int64_t{layout.columns} * 17 + 69) * module, height = int64_t{layout.rows} * row;
    // The command turns its symbol counter-clockwise.
    AppendParts(out_, "PDF417 ", at.x, ",", at.y, ",", SaturateToInt32(width), ",", SaturateToInt32(height), ",",
                (360 - angle) % 360, ",E", layout.errorLevel, ",W", module, ",H", row, ",C", layout.columns, ",M0,\"");
    return true;
}

bool TSPLEncoder::AppendDataMatrix(const KBarcode2D& code, Point at, int32_t angle)
{
    // The command takes 10 to 144 rows and columns: the rectangles 8 modules high go as pictures.
    int rows = 0, columns = 0;
    if (code.moduleWidth != code.moduleHeight || !DataMatrixSizeOf(code.content, rows, columns) || rows < 10 ||
        columns < 10)
        return false;
    const int32_t module = code.moduleWidth;
    // 16 × 16 modules at module 4 give 64 × 64 dots. Square symbols send no a1 flag, while
    // rectangles add it before the row and column counts.
    AppendParts(out_, "DMATRIX ", at.x, ",", at.y, ",", SaturateToInt32(int64_t{columns} * module), ",",
                SaturateToInt32(int64_t{rows} * module), ",x", module, ",r", angle, rows == columns ? "," : ",a1,",
                rows, ",", columns, ",\"");
    return true;
}

}  // namespace morvak
