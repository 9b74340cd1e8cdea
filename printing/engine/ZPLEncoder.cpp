/*
 * Turns each label element into ZPL II text collected in out_: BeginLabel clears the buffer and
 * writes the byte prefix and set-up header, each Encode method appends the fields for one element,
 * EndLabel appends the ^PQ copies command, and TakeOutput copies the buffer out. Boxes, ellipses,
 * solid straight lines, 1-D barcodes and three 2-D codes are first tried as native commands, and
 * they fall back to a picture when the command cannot draw them or would start off the label.
 * PlaceGraphic turns, cuts, packs and downloads that picture as TEMP.GRF and recalls it at once
 * with ^XG. Text pictures can come from keptGraphics, looked up by the element and its picture
 * inputs.
 */
#include "printing/engine/ZPLEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "barcode/BarcodeRegistry.h"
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
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/Rounding.h"
#include "printing/engine/AppendParts.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/GridParts.h"
#include "printing/engine/QrLevelLetter.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/RfidObject.h"
#include "printing/engine/SheetLayout.h"
#include "printing/engine/ZplBarcodeCommand.h"
#include "printing/engine/ZplFieldData.h"
#include "printing/engine/ZplGraphic.h"

namespace morvak {

namespace {

// Every download uses this one name and so replaces the last one, which is why each download is
// followed at once by its recall and never left for a later field.
constexpr std::string_view kGraphicName = "TEMP.GRF";

// printf's "%04d".
std::string FourDigits(int64_t value)
{
    // Examples: 12 gives "0012", -5 gives "-005" (three digits after the sign keep the text four
    // characters wide), and 12345 stays "12345" because nothing is cut off.
    std::string digits = std::to_string(value < 0 ? -value : value);
    const size_t width = value < 0 ? 3 : 4;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Any angle other than a quarter turn maps to 'N'; EncodeBarcode only calls this after checking
// angle % 90 == 0 on a NetAngle result, which is already in 0..359.
char Orientation(int32_t angle)
{
    switch (angle) {
        case 90:
            return 'R';
        case 180:
            return 'I';
        case 270:
            return 'B';
        default:
            return 'N';
    }
}

}  // namespace

std::unique_ptr<BaseEncoder> CreateZPLEncoder(const EncoderSetup& setup)
{
    return std::make_unique<ZPLEncoder>(setup);
}

ZPLEncoder::ZPLEncoder(const EncoderSetup& setup) : BaseEncoder(setup) {}

void ZPLEncoder::BeginLabel()
{
    // Everything written before this BeginLabel is dropped, so the buffer holds only what follows
    // it.
    out_.clear();
    SetSheetShifts();
    const Size sheet = SheetSize(paper());
    const int32_t across = paper().dots.horizontalOffset;
    const int32_t down = paper().dots.verticalOffset;
    const int32_t turn = paper().rotation % 360;
    const bool upright = turn == 90 || turn == 270;
    // A quarter turn swaps the sheet's sides: an 800 × 400 sheet turned 90 gives ^PW400 and
    // ^LL0400, and unturned gives ^PW800 and ^LL0400.
    const int64_t width = upright ? sheet.cy : sheet.cx;
    const int64_t height = upright ? sheet.cx : sheet.cy;
    out_ += "\xEF\xBB\xBF\x10";
    out_ += "CT~~CD,~CC^~CT~\r\n";
    if (initParams() != 0) {
        // The offsets swap roles with a quarter turn. Unturned, with across 8 and down 4, the
        // header gets ^LT4 and ^LS-8. Turned by 90, it gets ^LT-8 and ^LS4.
        const int64_t top = upright ? -int64_t{across} : down;
        const int64_t shift = upright ? int64_t{down} : -int64_t{across};
        AppendParts(out_, "^XA~TA000~JSN^LT", top, "^MNW^MTT^PON^PMN^LH0,0^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ\r\n");
        AppendParts(out_, "^XA\r\n^MMT\r\n^PW", width, "\r\n^LL", FourDigits(height), "\r\n^LS", shift, "\r\n");
    } else {
        AppendParts(out_, "^XA^LH0,0^JUS^LRN^XZ\r\n");
        AppendParts(out_, "^XA\r\n^MMT\r\n^PW", width, "\r\n^LL", FourDigits(height), "\r\n");
    }
}

void ZPLEncoder::EndLabel()
{
    // Zero or negative copies also print one label.
    if (copies() < 2)
        out_ += "^PQ1,0,1,Y^XZ\r\n";
    else
        AppendParts(out_, "^PQ", copies(), ",0,1,Y^XZ\r\n");
}

void ZPLEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    out.assign(out_.begin(), out_.end());
}

int32_t ZPLEncoder::NetAngle(int32_t elementRotation) const
{
    // The double modulo brings a negative sum into 0..359: an element at -90 on an unturned label
    // gives (-90 % 360 + 360) % 360 = 270.
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

KeptGraphics::Graphic ZPLEncoder::MakeGraphic(const QImage& picture, int32_t angle, Point offset, bool setBitsAreBlack)
{
    KeptGraphics::Graphic graphic;
    if (picture.isNull()) return graphic;
    // RotateBitmap is handed the offset's address, so the offset can follow the picture through
    // the turn.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    const QImage mono = ToMonochrome(turned, true, !setBitsAreBlack);
    // On failure the graphic keeps empty bytes, which AppendGraphic reads as nothing to print.
    if (mono.isNull() || !ZplDownloadGraphic(mono, kGraphicName, graphic.bytes)) return graphic;
    graphic.offset = offset;
    return graphic;
}

Point ZPLEncoder::PrinterCorner(Point corner, Point offset) const
{
    RotatePoint(corner);
    // The sum is done in 64 bits and saturated, so an extreme position clamps at the int32 limits
    // instead of wrapping.
    return {SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y)};
}

void ZPLEncoder::AppendRecall(Point at, Recall recall)
{
    // A picture recall writes ^BY1,,10 between the origin and ^XG; a text recall writes nothing
    // there.
    AppendParts(out_, "^FO", at.x, ",", at.y, recall == Recall::Text ? "" : "^BY1,,10", "^XGR:", kGraphicName,
                ",1,1^FS\r\n");
}

void ZPLEncoder::AppendGraphic(const KeptGraphics::Graphic& graphic, Point corner, Recall recall)
{
    if (graphic.bytes.empty()) return;
    out_ += graphic.bytes;
    AppendRecall(PrinterCorner(corner, graphic.offset), recall);
}

void ZPLEncoder::PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool setBitsAreBlack,
                              Recall recall)
{
    if (picture.isNull()) return;
    // The printer corner is worked out before packing so that CutToLabel can trim the turned
    // picture to the label. The downloaded bytes then cover only the part on the label, which
    // MakeGraphic does not do.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    Point at = PrinterCorner(corner, offset);
    const QImage mono = ToMonochrome(CutToLabel(turned, at), true, !setBitsAreBlack);
    std::string bytes;
    if (mono.isNull() || !ZplDownloadGraphic(mono, kGraphicName, bytes)) return;
    out_ += bytes;
    AppendRecall(at, recall);
}

void ZPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // Only a solid (style 0) horizontal or vertical line uses ^GB; a styled or slanted line
    // becomes a picture turned with the label.
    if (lineStyle == 0 && (x1 == x2 || y1 == y2)) {
        // ^GB inks at least the thickness down and across from the field origin: the origin is the
        // corner of the line's ink (LineInk) turned with the label.
        Point a{x1, y1}, b{x2, y2};
        RotatePoint(a);
        RotatePoint(b);
        const Rect ink = TurnedRect(LineInk(x1, y1, x2, y2, width));
        const Point at{ink.left, ink.top};
        if (!StartsOffLabel(at)) {
            // The box sides are the extents of the turned endpoints: a line from 10,20 to 110,20
            // of width 3 on an unturned label gives ^GB100,0,3.
            AppendParts(out_, "^FO", at.x, ",", at.y, "^GB", std::abs(int64_t{b.x} - a.x), ",",
                        std::abs(int64_t{b.y} - a.y), ",", width, "^FS\r\n");
            return;
        }
        // Partly off the label: the part on it, filled.
        const Size sheet = PrinterSheet();
        // Clipped to the printer's sheet, the thickness becomes the smaller side, so ^GB fills the
        // box solid: a 50 × 3 rule gives ^GB50,3,3.
        const Rect rule = ink.Intersected({0, 0, sheet.cx, sheet.cy});
        if (!rule.IsEmpty())
            AppendParts(out_, "^FO", rule.left, ",", rule.top, "^GB", rule.Width(), ",", rule.Height(), ",",
                        std::min(rule.Width(), rule.Height()), "^FS\r\n");
        return;
    }
    PlaceGraphic(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), LinePictureCorner(x1, y1, x2, y2, width),
                 {}, true, Recall::Picture);
}

bool ZPLEncoder::AppendShapeFrame(const KShape& shape)
{
    const Point offset = ShapePictureOffset(shape);
    const int64_t left = int64_t{shape.X} + offset.x, top = int64_t{shape.Y} + offset.y;
    Point a{SaturateToInt32(left), SaturateToInt32(top)};
    // The extent includes the border's width on each axis, so a 100 × 40 shape with a 2-dot line
    // spans 102 × 42.
    Point b{SaturateToInt32(left + shape.W + shape.lineWidth), SaturateToInt32(top + shape.H + shape.lineWidth)};
    RotatePoint(a);
    RotatePoint(b);
    // After turning, either corner can be the top-left one, so the smaller of each coordinate is
    // the field origin.
    const Point at{std::min(a.x, b.x), std::min(a.y, b.y)};
    const int64_t w = std::abs(int64_t{b.x} - a.x), h = std::abs(int64_t{b.y} - a.y);
    const bool ellipse = shape.GetType() == KType::Ellipse;
    // ^GE takes sides of 3 to 4095 dots and a border of at least 2.
    if (StartsOffLabel(at) || (ellipse && (shape.lineWidth < 2 || std::min(w, h) < 3 || std::max(w, h) > 4095)))
        return false;
    // This line is left open without ^FS: EncodeBox adds the corner parameter and EncodeEllipse
    // the colour, each then closing the field.
    AppendParts(out_, "^FO", at.x, ",", at.y, "^G", ellipse ? "E" : "B", w, ",", h, ",", shape.lineWidth);
    return true;
}

void ZPLEncoder::EncodeBox(const KBox& box)
{
    // When AppendShapeFrame returns false it has written nothing, so the picture path starts from
    // a clean field. cornerRadius is always 0 here, so the box is closed with ",,0^FS".
    if (box.lineStyle == 0 && box.fillColor < 0 && box.rotation == 0 && box.cornerRadius == 0 &&
        AppendShapeFrame(box)) {
        AppendParts(out_, ",,", box.cornerRadius, "^FS\r\n");
        return;
    }
    PlaceGraphic(BoxPicture(box), NetAngle(box.rotation), {box.X, box.Y}, ShapePictureOffset(box), true,
                 Recall::Picture);
}

void ZPLEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    if (ellipse.lineStyle == 0 && ellipse.fillColor < 0 && ellipse.rotation == 0 && AppendShapeFrame(ellipse)) {
        out_ += ",B^FS\r\n";
        return;
    }
    PlaceGraphic(EllipsePicture(ellipse), NetAngle(ellipse.rotation), {ellipse.X, ellipse.Y},
                 ShapePictureOffset(ellipse), true, Recall::Picture);
}

void ZPLEncoder::EncodeText(const KLabel& text)
{
    const int32_t angle = NetAngle(text.rotation);
    const Point corner{text.X, text.Y};
    if (keptGraphics()) {
        const auto make = [&] {
            Point offset;
            QImage picture = TextPicture(text, &offset);
            return MakeGraphic(picture, angle, offset, !text.invert);
        };
        // The net angle's bytes are appended to the picture inputs, so the same text at another
        // angle is looked up separately from its unturned graphic.
        std::string inputs = TextPictureInputs(text);
        inputs.append(reinterpret_cast<const char*>(&angle), sizeof angle);
        const KeptGraphics::Graphic& kept = keptGraphics()->Get(&text, inputs, make);
        // A kept graphic is whole: one that would start off the label is cut afresh.
        if (kept.bytes.empty() || !StartsOffLabel(PrinterCorner(corner, kept.offset))) {
            AppendGraphic(kept, corner, Recall::Text);
            return;
        }
    }
    Point offset;
    const QImage picture = TextPicture(text, &offset);
    // The set bits are black unless the text is inverted, so inverted text is packed as light on
    // dark.
    PlaceGraphic(picture, angle, corner, offset, !text.invert, Recall::Text);
}

void ZPLEncoder::EncodeImage(const KImage& image)
{
    PlaceGraphic(ImagePicture(image), NetAngle(image.rotation), {image.X, image.Y}, {}, true, Recall::Picture);
}

void ZPLEncoder::EncodePath(const KPath& path)
{
    PlaceGraphic(PathPicture(path), NetAngle(path.rotation), {path.X, path.Y}, {}, true, Recall::Picture);
}

void ZPLEncoder::EncodeWordArt(const KWordArt& art)
{
    PlaceGraphic(WordArtPicture(art), NetAngle(art.rotation), {art.X, art.Y}, {}, true, Recall::Picture);
}

void ZPLEncoder::EncodeDiamond(const KDiamond& diamond)
{
    PlaceGraphic(DiamondPicture(diamond), NetAngle(diamond.rotation), {diamond.X, diamond.Y},
                 ShapePictureOffset(diamond), true, Recall::Picture);
}

void ZPLEncoder::EncodeTriangle(const KTriangle& triangle)
{
    PlaceGraphic(TrianglePicture(triangle), NetAngle(triangle.rotation), {triangle.X, triangle.Y},
                 ShapePictureOffset(triangle), true, Recall::Picture);
}

void ZPLEncoder::EncodeBarcode(const KBarcode& barcode)
{
    const int32_t angle = NetAngle(barcode.rotation);
    // A native barcode command is tried only at a quarter turn and only when the barcode is not to
    // be printed as a graphic.
    if (!barcode.printAsGraphic && angle % 90 == 0) {
        const std::string symbology = WideStringToUtf8(barcode.typeName);
        // The printer's field holds the bars and, beside EAN and UPC bars, its own interpretation
        // line; turned, the field starts at that line's side.
        Rect field = BarsBox(barcode);
        const int32_t line = barcode.showText && !barcode.textAbove
                                 ? ZplInterpretationLineHeight(symbology, barcode.moduleWidth, paper().printDpi)
                                 : 0;
        // The field grows by the printer's interpretation line when the text is shown below the
        // bars. For example, EAN 13 at 203 dpi with 2-dot modules adds 9 dots, so bars 100 high
        // give a field bottom of 109.
        if (line > 0) field.bottom = SaturateToInt32(int64_t{barcode.barHeight} + line);
        const Point at = FieldOrigin(barcode, field);
        const std::string data = WideStringToUtf8(barcode.content);
        ZplBarcodeField command;
        command.symbology = symbology;
        command.x = at.x;
        command.y = at.y;
        command.orientation = Orientation(angle);
        command.moduleWidth = barcode.moduleWidth;
        command.barHeight = barcode.barHeight;
        command.showText = barcode.showText;
        command.textAbove = barcode.textAbove;
        command.checkDigit = barcode.checkDigit;
        command.wideWidth = WideElementWidth(barcode.moduleWidth, barcode.wideRatio);
        command.data = data;
        // The picture fallback is used when the origin is off the label or when AppendZplBarcode
        // refuses the symbology, its ratio or its data.
        if (!StartsOffLabel(at) && AppendZplBarcode(command, out_)) return;
    }
    PlaceGraphic(barcode.RenderSymbol(), angle, {barcode.X, barcode.Y}, {}, true, Recall::Picture);
}

bool ZPLEncoder::AppendCode2D(const KBarcode2D& code)
{
    // ^BQ, ^BX and ^B7 start at the code's corner (^BQ its ^BY height higher), modules 1 to 10 dots;
    // ^B7 takes its row height as a whole number of modules.
    const std::string data = WideStringToUtf8(code.content);
    // Negative positions and modules wider than 10 dots have no native form.
    if (code.X < 0 || code.Y < 0 || code.moduleWidth > 10) return false;
    if (code.typeName == QLatin1String("QR Code")) {
        const char level = QrLevelLetter(code.errorLevel);
        // The drop cannot exceed Y: a code at Y 4 gets ^FO at y 0 and a ^BY height of 4, while one
        // at Y 0 gets drop 0 and becomes a graphic. A '\0' level letter also means no native
        // command.
        const int32_t drop = std::min(kQrFieldDrop, code.Y);
        if (level == '\0' || drop < 1) return false;
        AppendParts(out_, "^FO", code.X, ",", code.Y - drop, "^BY", code.moduleWidth, ",2.0,", drop, "^BQN,2,",
                    code.moduleWidth, ",", std::string(1, level));
        // The field data is the level letter, 'A' and a comma before the content: level M with
        // "abc" gives "MA,abc".
        AppendZplFieldData(std::string{level, 'A', ','} + data, out_);
        out_ += "^FS\r\n";
        return true;
    }
    if (code.typeName == QLatin1String("Data Matrix")) {
        // ZPL makes square symbols only; the escape character (here "`") is pinned.
        QPainterPath path;
        Size modules;
        // DrawBarcode2D is run at a module of 1 only to learn the symbol's column and row count,
        // which is then pinned in ^BX so the printer picks the same size.
        if (code.moduleWidth != code.moduleHeight || data.find('`') != std::string::npos ||
            !DrawBarcode2D(path, modules, code.typeName, code.content, 1, 1, 0, 0, 0, -1) || modules.cx != modules.cy)
            return false;
        AppendParts(out_, "^FO", code.X, ",", code.Y, "^BXN,", code.moduleWidth, ",200,", modules.cx, ",", modules.cy,
                    ",,`");
        AppendZplFieldData(data, out_);
        out_ += "^FS\r\n";
        return true;
    }
    if (code.typeName == QLatin1String("PDF 417")) {
        Pdf417Size size;
        // The module height must be a whole multiple of the width: a width of 2 with a height of 6
        // gives ^BY2 and a ^B7 row height of 3.
        if (code.moduleWidth < 1 || code.moduleHeight < code.moduleWidth || code.moduleHeight % code.moduleWidth != 0 ||
            !Pdf417SizeOf(code.content, size))
            return false;
        AppendParts(out_, "^FO", code.X, ",", code.Y, "^BY", code.moduleWidth, "^B7N,",
                    code.moduleHeight / code.moduleWidth, ",", size.errorLevel, ",", size.columns, ",", size.rows);
        AppendZplFieldData(data, out_);
        out_ += "^FS\r\n";
        return true;
    }
    return false;
}

void ZPLEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    // AppendCode2D writes orientation N only, so any turn of the code or of the label goes to the
    // picture.
    if (!code.printAsGraphic && !code.fixedSize && !code.HasLogo() && code.rotation == 0 && rotation() == 0 &&
        AppendCode2D(code))
        return;
    PlaceGraphic(code.RenderSymbol(), NetAngle(code.rotation), {code.X, code.Y}, {}, true, Recall::Picture);
}

void ZPLEncoder::EncodeGrid(const KGrid& grid)
{
    VisitGridParts(grid, *this, [&](const QImage& picture, Point corner) {
        // Each grid part is turned by the label rotation only and recalled with the text form.
        PlaceGraphic(picture, rotation(), corner, {}, true, Recall::Text);
    });
}

void ZPLEncoder::EncodeRfid(const RfidObject& rfid, const std::string& content)
{
    // A tag type of 0 writes nothing.
    if (rfid.type == 0) return;
    const bool hex = rfid.hex != 0;
    const bool epc = rfid.areaType == 0;
    // Hex content counts two characters per byte: "A1B2" gives 2.
    const size_t count = hex ? content.size() / 2 : content.size();
    AppendParts(out_, "^RFW,", hex ? "H" : "A", ",", epc ? 2 : 0, ",", count, ",", epc ? 1 : 3);
    AppendZplFieldData(content, out_);
    out_ += "^FS\r\n";
    // A tag marked read-only is also locked, with the P placed differently for the EPC area and
    // for other areas.
    if (rfid.readonly != 0) out_ += epc ? "^RLM,,,P^FS\r\n" : "^RLM,,,,P^FS\r\n";
}

}  // namespace morvak
