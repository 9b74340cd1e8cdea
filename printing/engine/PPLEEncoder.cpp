/*
 * Turns label elements into PPLE commands gathered in out_. BeginLabel clears the buffer and
 * writes the sheet set-up. DrawLine and the Encode methods then append one command per element, or
 * hand the element to the raw-row picture path, which ends in AppendGraphic. EndLabel appends the
 * copy count. The native hooks return false for a turned label or for content the quoting cannot
 * carry, so that element goes as a picture; the RFID lock password is kept across labels until
 * SetRfidLockPassword replaces it.
 */
#include "printing/engine/PPLEEncoder.h"

#include <algorithm>
#include <cstdlib>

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
#include "printing/engine/RfidLockPassword.h"
#include "printing/engine/RfidObject.h"
#include "printing/engine/SheetLayout.h"

namespace morvak {

namespace {

// NativeBarcodeOf looks symbologies up here; a type name without an entry makes
// EncodeNativeBarcode return false, so that code goes as a picture.
constexpr SymbologyCode kPpleSymbologies[] = {
    {"UPC A", "UA0", "UA0"},    {"UPC E", "UE0", "UE0"},    {"EAN 13", "E30", "E30"}, {"EAN 8", "E80", "E80"},
    {"Code 39", "3", "3C"},     {"Code 93", "9", "9"},      {"Code 128", "1", "1"},   {"Code 128 A", "1A", "1A"},
    {"Code 128 B", "1B", "1B"}, {"Code 128 C", "1C", "1C"}, {"Interleaved 2 of 5", "2", "2C"},
};

// The manual's backslash makes the next character literal, so "\r" and "\n" would print the
// letters: a code whose content breaks lines goes as a picture.
bool BreaksLines(const QString& content)
{
    return content.contains(u'\r') || content.contains(u'\n');
}

// AppendEscaped uses this table in EscapeText: each listed character becomes its two-character
// sequence, so a"b is written as a\"b.
constexpr TextEscape kPpleEscapes[] = {{u'"', u"\\\""}, {u'\\', u"\\\\"}, {u'\r', u"\\r"}, {u'\n', u"\\n"}};

}  // namespace

// Each call builds a new encoder, so every job gets its own output buffer and its own lock
// password.
std::unique_ptr<BaseEncoder> CreatePPLEEncoder(const EncoderSetup& setup)
{
    return std::make_unique<PPLEEncoder>(setup);
}

// The password starts at the default, so a read-only tag is still locked when SetRfidLockPassword
// is never called.
PPLEEncoder::PPLEEncoder(const EncoderSetup& setup)
    : RawRowEncoder(setup), lockPassword_(kDefaultRfidLockPassword)
{
}

void PPLEEncoder::SetRfidLockPassword(const std::string& setting)
{
    // RfidLockPassword chooses between the setting and the default, so a setting it rejects
    // replaces an earlier accepted one with the default.
    lockPassword_ = RfidLockPassword(setting);
}

void PPLEEncoder::BeginLabel()
{
    // Clearing here leaves out_ holding only this label's commands, from N to W.
    out_.clear();
    SetSheetShifts();
    const Size sheet = SheetSize(paper());
    // At 90 or 270 the printer's width is the sheet's height: a 400 × 240 dot sheet turned by 90
    // is written as q240 and Q400,gap.
    const bool upright = rotation() == 90 || rotation() == 270;
    // With no vertical offset set, the gap is derived from the print resolution: at printDpi 203
    // it is 200 × 203 / 2540, close to 16 dots.
    const int32_t gap =
        paper().dots.verticalOffset > 0 ? paper().dots.verticalOffset : MulDiv(200, paper().printDpi, 2540);
    AppendParts(out_, "N\r\nq", upright ? sheet.cy : sheet.cx, "\r\nQ", upright ? sheet.cx : sheet.cy, ",", gap,
                "\r\nI8,G\r\nR0,0\r\nZT\r\n");
}

void PPLEEncoder::EndLabel()
{
    // Zero or negative copies still print one label.
    AppendParts(out_, "W", std::max(1, copies()), "\r\n");
}

void PPLEEncoder::AppendGraphic(int32_t x, int32_t y, const RawRows& rows)
{
    // The header gives the left and top in dots, the bytes per row and the row count; exactly
    // bytesPerRow × rows raw bytes follow, so 13 bytes per row over 50 rows carries 650 bytes.
    AppendParts(out_, "GW", x, ",", y, ",", rows.bytesPerRow, ",", rows.rows, ",");
    out_ += rows.bytes;
    out_ += "\r\n";
}

void PPLEEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // There is no command for styled strokes, so any non-solid line goes as a picture.
    if (lineStyle != 0) {
        PlaceLineGraphic(x1, y1, x2, y2, width, lineStyle);
        return;
    }
    if (x1 == x2 || y1 == y2) {
        // LineRule gives the line's ink rectangle; an empty rectangle writes nothing at all, not
        // even a picture.
        const Rect rule = LineRule(x1, y1, x2, y2, width);
        if (!rule.IsEmpty())
            AppendParts(out_, "LO", rule.left, ",", rule.top, ",", rule.Width(), ",", rule.Height(), "\r\n");
        return;
    }
    Point a{x1, y1}, b{x2, y2};
    // The endpoints are turned into the printer's frame before the sheet test and LS, because LS
    // is written unturned.
    RotatePoint(a);
    RotatePoint(b);
    // The thickness reaches past both ends: a line not wholly on the sheet goes as its picture.
    const int32_t reach = std::max(width, 0) / 2 + 1;
    if (!OnPrinterSheet({std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                         std::max(a.y, b.y) + reach})) {
        PlaceLineGraphic(x1, y1, x2, y2, width, lineStyle);
        return;
    }
    AppendParts(out_, "LS", a.x, ",", a.y, ",", width, ",", b.x, ",", b.y, "\r\n");
}

void PPLEEncoder::EncodeBox(const KBox& box)
{
    const Rect edges = OuterEdges(box);
    // X draws only a plain square-cornered outline, so a rounded, filled, turned or styled box
    // goes as a picture, as does any box that reaches past the sheet.
    if (box.cornerRadius != 0 || box.fillColor >= 0 || box.rotation != 0 || box.lineStyle != 0 ||
        !OnPrinterSheet(edges)) {
        PlaceGraphic(BoxPicture(box), NetAngle(box.rotation), {box.X, box.Y}, ShapePictureOffset(box));
        return;
    }
    // X takes the outer edges and the stroke width, drawing the stroke inward from those edges.
    AppendParts(out_, "X", edges.left, ",", edges.top, ",", box.lineWidth, ",", edges.right, ",", edges.bottom,
                "\r\n");
}

void PPLEEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    // There is no ellipse command, so every ellipse becomes a picture turned by its own angle plus
    // the label's.
    PlaceGraphic(EllipsePicture(ellipse), NetAngle(ellipse.rotation), {ellipse.X, ellipse.Y},
                 ShapePictureOffset(ellipse));
}

void PPLEEncoder::EncodeText(const KLabel& text)
{
    EncodeTextGraphic(text);
}

void PPLEEncoder::EscapeText(const char16_t* text, int64_t length)
{
    AppendEscaped(text, length, kPpleEscapes);
}

int32_t PPLEEncoder::ResidentFontMagnification(int32_t height)
{
    if (height <= 0) return 1;
    // The height is divided by 24 and rounded half up: 30 gives 1, 36 gives 2, and 600 gives 25,
    // clamped to 24.
    return std::clamp(height / 24 + (height % 24 >= 12 ? 1 : 0), 1, 24);
}

bool PPLEEncoder::EncodeNativeText(const KLabel& text)
{
    // Normalizing keeps the angle in 0..359, so a rotation of -90 becomes 270.
    const int32_t angle = ((text.rotation % 360) + 360) % 360;
    Point at;
    // When ResidentFontCorner cannot place the text, false lets the text go as a picture instead.
    if (!ResidentFontCorner(text, angle, at)) return false;
    // One magnification is used for both axes, so the glyphs keep their proportions.
    const int32_t m = ResidentFontMagnification(text.font.lfHeight);
    AppendParts(out_, "T", at.x, ",", at.y, ",", angle, ",6,", m, ",", m, ",N,\"");
    AppendQuotedEnd(text.content);
    return true;
}

// Barcodes and 2-D codes are written unturned, so on a turned label they go as graphics.
bool PPLEEncoder::EncodeNativeBarcode(const KBarcode& barcode)
{
    NativeBarcode b;
    // The label's rotation is checked first, because B is written unturned and would not turn with
    // the label.
    if (rotation() != 0 || BreaksLines(barcode.content) || !NativeBarcodeOf(barcode, kPpleSymbologies, b)) return false;
    std::string symbology = b.code;
    QString content = barcode.content;
    if (IsCode128(barcode.typeName)) {
        std::string data;
        // OneSetCode128Data may change the symbology letter to name the code set, and it rejects
        // data needing more than one set; the data it returns is Latin-1.
        if (!OneSetCode128Data(barcode.typeName, barcode.content, symbology, data)) return false;
        content = QString::fromLatin1(data);
    }
    // The angle is written in quarter turns, so 270 becomes 3.
    AppendParts(out_, "B", b.at.x, ",", b.at.y, ",", b.angle / 90, ",", symbology, ",", b.narrow, ",", b.wide, ",",
                barcode.barHeight, ",", barcode.showText ? "B" : "N", ",\"");
    AppendQuotedEnd(content);
    return true;
}

bool PPLEEncoder::EncodeNativeBarcode2D(const KBarcode2D&)
{
    return false;
}

void PPLEEncoder::EncodeRfid(const RfidObject& rfid, const std::string& content)
{
    // A tag of type 0 writes no RFID command.
    if (rfid.type == 0) return;
    const bool hex = rfid.hex != 0;
    const bool epc = rfid.areaType == 0;
    // Hex content counts two digits per byte, so "3000ABCD" gives a length of 4; any other content
    // counts its bytes.
    AppendParts(out_, "RF1,", hex ? 0 : 1, ",", epc ? 2 : 0, ",", hex ? content.size() / 2 : content.size(), ",",
                epc ? 1 : 3, ",\"", content, "\"\r\n");
    // RZ3 follows RF1, so the lock is applied to the data just written, using the stored password.
    if (rfid.readonly != 0) AppendParts(out_, "RZ3,", epc ? 2 : 4, ",\"", lockPassword_, "\"\r\n");
}

}  // namespace morvak
