#include "printing/engine/PPLBEncoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "foundation/TextConversion.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KPaper.h"
#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/Code128Fields.h"
#include "printing/engine/ControlCodes.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/QrLevelLetter.h"

namespace morvak {

namespace {

struct BarcodeCode {
    std::string_view name;
    std::string_view code;
    std::string_view codeWithCheckDigit;
    bool wideBar;  // takes a wide-bar width
};

constexpr std::array kBarcodeCodes{
    BarcodeCode{"Codabar", "K", "K", true},
    BarcodeCode{"Code 39", "3", "3C", true},
    BarcodeCode{"Code 39 Extended", "3", "3C", true},
    BarcodeCode{"Code 93", "9", "9", false},
    BarcodeCode{"Code 128", "1", "1", false},
    BarcodeCode{"Code 128 A", "1A", "1A", false},
    BarcodeCode{"Code 128 B", "1B", "1B", false},
    BarcodeCode{"Code 128 C", "1C", "1C", false},
    BarcodeCode{"EAN 8", "E80", "E80", false},
    BarcodeCode{"EAN 13", "E30", "E30", false},
    BarcodeCode{"Interleaved 2 of 5", "2", "2C", true},
    BarcodeCode{"UPC A", "UA0", "UA0", false},
    BarcodeCode{"UPC E", "UE0", "UE0", false},
    BarcodeCode{"Postnet", "P", "P", false},
};

const BarcodeCode* FindBarcodeCode(const QString& name)
{
    const std::string utf8 = WideStringToUtf8(name);
    for (const BarcodeCode& entry : kBarcodeCodes)
        if (entry.name == utf8) return &entry;
    return nullptr;
}

std::string Number(int64_t value)
{
    return std::to_string(value);
}

}  // namespace

PPLBEncoder::PPLBEncoder(const EncoderSetup& setup) : PplEncoder(setup) {}

void PPLBEncoder::BeginLabel()
{
    SetSheetShifts();
    const Size sheet = PrinterSheet();
    pictures_ = 0;
    header_.clear();
    graphics_.clear();
    body_.clear();
    for (const std::string& command :
         {std::string("I8,E"), std::string("ZN"), std::string("q").append(Number(sheet.cx)), std::string("O"),
          std::string("JF"), std::string(1, kEsc).append("KIZZQ0"), std::string(1, kEsc).append("KI9+0.0"),
          std::string("ZT"), std::string("Q").append(Number(sheet.cy)).append(",0")})
        header_ += command + std::string(kCrLf);
    // Commands are appended piece by piece: g++ 12 at -O3 warns falsely about a literal put before a
    // temporary string.
    header_ += kEsc;
    header_ += "Arg";
    header_ += kEsc;
    header_ += kEsc;
    header_ += "label 400 31";
    header_ += kCrLf;
    header_ += kEsc;
    header_ += kEsc;
    header_ += "exit";
    header_ += kCrLf;
    graphics_ = "D8\r\nGK\"*\"\r\n";
}

void PPLBEncoder::EndLabel()
{
    body_ += 'P';
    body_ += Number(std::max(copies(), 1));
    body_ += kCrLf;
}

void PPLBEncoder::EncodeBox(const KBox& box)
{
    if (box.cornerRadius > 0 || box.rotation != 0 || !OnSheet(box)) {
        PlacePicture(BoxPicture(box), box.rotation, {box.X, box.Y}, ShapePictureOffset(box));
        return;
    }
    const Rect r = TurnedRect(box.GetDeviceRect());
    body_ += 'X';
    body_ += Number(r.left) + "," + Number(r.top) + "," + Number(box.lineWidth) + "," + Number(r.right) + "," +
             Number(r.bottom) + std::string(kCrLf);
}

void PPLBEncoder::EncodeBarcode(const KBarcode& barcode)
{
    const BarcodeCode* code = FindBarcodeCode(barcode.typeName);
    std::string data = WideStringToUtf8(barcode.content);
    std::string symbology =
        code == nullptr ? "" : std::string(barcode.checkDigit ? code->codeWithCheckDigit : code->code);
    const bool written =
        !IsCode128(barcode.typeName) || OneSetCode128Data(barcode.typeName, barcode.content, symbology, data);
    if (barcode.printAsGraphic || barcode.rotation % 90 != 0 || code == nullptr || !written || HasControlBytes(data) ||
        (barcode.showText && barcode.textAbove) || !OnSheet(barcode)) {
        PlaceSymbol(barcode, barcode.RenderSymbol());
        return;
    }
    // The printer takes Codabar's start and stop letters with the data; the preview draws A and B.
    if (barcode.typeName == QLatin1String("Codabar")) data = "A" + data + "B";
    // The printer turns the symbol clockwise about the top-left corner of its first bar: the bars'
    // corner within the element (right of an EAN or UPC leading digit), turned with the element.
    const Point anchor = TurnedElementPoint(barcode, {BarsBox(barcode).left, 0});
    const int32_t narrow = barcode.moduleWidth;
    const int32_t wide = code->wideBar ? WideBarDots(barcode) : 0;
    body_ += 'B';
    body_ += Number(anchor.x) + "," + Number(anchor.y) + "," + Number(NetAngle(barcode.rotation) / 90) + "," +
             symbology + "," + Number(narrow) + "," + Number(wide) + "," + Number(barcode.barHeight) + "," +
             (barcode.showText ? "B" : "N") + "," + Quoted(data) + std::string(kCrLf);
}

void PPLBEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    const std::string data = WideStringToUtf8(code.content);
    const bool known = code.errorLevel >= 0 && code.errorLevel <= 3;
    if (!known || !IsNativeQr(code, data)) {
        PlaceSymbol(code, code.RenderSymbol());
        return;
    }
    // Model 2, the model the preview draws, at the element's error correction level.
    body_ += 'b';
    // The modules start inside the code's margin.
    body_ += Number(int64_t{code.X} + code.margin) + "," + Number(int64_t{code.Y} + code.margin) + ",Q,m2,s" +
             Number(code.moduleWidth) + ",e" + QrLevelLetter(code.errorLevel) + ",iA," + Quoted(data) +
             std::string(kCrLf);
}

void PPLBEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    out.clear();
    for (const std::string* part : {&header_, &graphics_, &body_}) {
        out.insert(out.end(), part->begin(), part->end());
        if (part == &header_) out.insert(out.end(), {'N', '\r', '\n'});
    }
}

std::string PPLBEncoder::Quoted(const std::string& utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

void PPLBEncoder::WriteRule(const Rect& ink)
{
    body_ += "LO" + Number(ink.left) + "," + Number(ink.top) + "," + Number(ink.Width()) + "," + Number(ink.Height()) +
             std::string(kCrLf);
}

void PPLBEncoder::WritePicture(const PcxGraphic& graphic, Point at)
{
    const std::string name = "IMG" + Number(++pictures_);
    graphics_ += "GM\"" + name + "\"" + Number(static_cast<int64_t>(graphic.bytes.size())) + "\n" + graphic.bytes;
    body_ += "GG" + Number(at.x) + "," + Number(at.y) + ",\"" + name + "\"" + std::string(kCrLf);
}

std::unique_ptr<BaseEncoder> CreatePPLBEncoder(const EncoderSetup& setup)
{
    return std::make_unique<PPLBEncoder>(setup);
}

}  // namespace morvak
