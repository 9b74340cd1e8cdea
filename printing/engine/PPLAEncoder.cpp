#include "printing/engine/PPLAEncoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/TextConversion.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KPaper.h"
#include "platform/Rounding.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/Code128Fields.h"

namespace morvak {

namespace {

constexpr char kSoh = 0x01;
constexpr char kStx = 0x02;
constexpr std::string_view kCrLf = "\r\n";

struct BarcodeLetter {
    std::string_view name;
    char letter;
    char letterWithCheckDigit;
};

// "UPC E" and "Codabar" are missing: the letters that would fit print other symbologies.
constexpr std::array kBarcodeLetters{
    BarcodeLetter{"Code 39", 'a', 'h'},
    BarcodeLetter{"Code 93", 'o', 'o'},
    BarcodeLetter{"Code 128", 'e', 'e'},
    BarcodeLetter{"Code 128 A", 'e', 'e'},
    BarcodeLetter{"Code 128 B", 'e', 'e'},
    BarcodeLetter{"Code 128 C", 'e', 'e'},
    BarcodeLetter{"EAN 8", 'g', 'g'},
    BarcodeLetter{"EAN 13", 'f', 'f'},
    BarcodeLetter{"Interleaved 2 of 5", 'd', 'j'},
    BarcodeLetter{"Plessey", 'k', 'k'},
    BarcodeLetter{"UPC A", 'b', 'b'},
    BarcodeLetter{"Postnet", 'p', 'p'},
    BarcodeLetter{"Telepen", 't', 't'},
};

const BarcodeLetter* FindBarcodeLetter(const QString& name)
{
    const std::string utf8 = WideStringToUtf8(name);
    for (const BarcodeLetter& entry : kBarcodeLetters)
        if (entry.name == utf8) return &entry;
    return nullptr;
}

// value as "%0<digits>d".
std::string Padded(int64_t value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", digits, static_cast<long long>(value));
    return text;
}

std::string Line(std::string_view text)
{
    return std::string(text) + std::string(kCrLf);
}

std::string SystemCommand(std::string_view text)
{
    return kStx + Line(text);
}

// The whole sheet in 0.1 mm: labels, gaps and margins; columns and rows below 1 count as 1.
int64_t SheetTenths(int64_t margins, int64_t label, int64_t gap, int32_t count)
{
    const int64_t n = std::max(count, 1);
    return margins + n * label + (n - 1) * gap;
}

}  // namespace

PPLAEncoder::PPLAEncoder(const EncoderSetup& setup) : PplEncoder(setup) {}

void PPLAEncoder::BeginLabel()
{
    SetSheetShifts();
    const PaperLengths& t = paper().tenths;
    int64_t width = SheetTenths(int64_t{t.leftMargin} + t.rightMargin, t.width, t.columnGap, paper().columns);
    int64_t height = SheetTenths(int64_t{t.topMargin} + t.bottomMargin, t.height, t.rowGap, paper().rows);
    if (rotation() == 90 || rotation() == 270) std::swap(width, height);
    sheetHeight_ = SaturateToInt32(height);
    pictures_ = 0;
    // Commands are appended piece by piece: g++ 12 at -O3 warns falsely about a literal put before
    // a temporary string.
    system_ = SystemCommand("m");
    system_ += SystemCommand("KI70");
    system_ += SystemCommand("V0");
    if (height > 0) system_ += SystemCommand(std::string("M").append(Padded(height, 4)));
    if (width > 0) system_ += SystemCommand(std::string("KW").append(Padded(width, 4)));
    system_ += SystemCommand("xAG*");
    system_ += SystemCommand("qB");
    format_ = Line("H08");
    records_.clear();
}

void PPLAEncoder::EndLabel()
{
    format_ += Line("D11");
    records_ += Line("^01");
    records_ += Line(std::string("Q").append(Padded(std::max(copies(), 1), 4)));
    records_ += Line("E");
}

void PPLAEncoder::EncodeBox(const KBox& box)
{
    if (box.cornerRadius > 0 || box.rotation != 0) {
        PlacePicture(BoxPicture(box), box.rotation, {box.X, box.Y}, ShapePictureOffset(box));
        return;
    }
    const Rect r = TurnedRect(box.GetDeviceRect());
    const std::string line = Padded(Tenths(box.lineWidth), 4);
    records_ += Line("1X11000" + Padded(Row(r.bottom), 4) + Padded(Tenths(r.left), 4) + "b" +
                     Padded(int64_t{Tenths(r.right)} - Tenths(r.left), 4) +
                     Padded(int64_t{Tenths(r.bottom)} - Tenths(r.top), 4) + line + line) +
                Line("A1");
}

void PPLAEncoder::EncodeBarcode(const KBarcode& barcode)
{
    const BarcodeLetter* letter = FindBarcodeLetter(barcode.typeName);
    std::string data = WideStringToUtf8(barcode.content);
    const bool written = !IsCode128(barcode.typeName) || PplaCode128Data(barcode.typeName, barcode.content, data);
    if (barcode.printAsGraphic || rotation() != 0 || barcode.rotation % 90 != 0 || letter == nullptr || !written ||
        HasControlBytes(data)) {
        PlaceSymbol(barcode, barcode.RenderSymbol());
        return;
    }
    static constexpr char kRotation[] = {'1', '2', '3', '4'};
    char name = barcode.checkDigit ? letter->letterWithCheckDigit : letter->letter;
    if (barcode.showText) name = static_cast<char>(name - 0x20);
    const Rect r = barcode.GetDeviceRect();
    records_ += Line(std::string{kRotation[barcode.rotation / 90], name, '0', NarrowBarCharacter(barcode.moduleWidth)} +
                     Padded(barcode.barHeightTenths, 3) + Padded(Row(r.bottom), 4) + Padded(Tenths(r.left), 4) + data);
}

void PPLAEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    const std::string data = WideStringToUtf8(code.content);
    if (!IsNativeQr(code, data)) {
        PlaceSymbol(code, code.RenderSymbol());
        return;
    }
    const char size = QrSizeCharacter(code.moduleWidth);
    const Rect r = code.GetDeviceRect();
    records_ += Line(std::string{'1', 'W', '1', 'd', size, size} + Padded(code.moduleWidth, 3) +
                     Padded(Row(r.bottom), 4) + Padded(Tenths(r.left), 4) + data);
}

void PPLAEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    const std::string start = kSoh + Line("D") + kStx + Line("L");
    out.clear();
    for (const std::string* part : {&std::as_const(system_), &start, &std::as_const(format_), &std::as_const(records_)}) out.insert(out.end(), part->begin(), part->end());
}

char PPLAEncoder::NarrowBarCharacter(int32_t moduleWidth)
{
    if (moduleWidth >= 0 && moduleWidth <= 9) return static_cast<char>('0' + moduleWidth);
    if (moduleWidth >= 10 && moduleWidth <= 24) return static_cast<char>('A' + moduleWidth - 10);
    return '1';
}

char PPLAEncoder::QrSizeCharacter(int32_t moduleSize)
{
    if (moduleSize >= 1 && moduleSize <= 9) return static_cast<char>('0' + moduleSize);
    if (moduleSize >= 10 && moduleSize <= 25) return static_cast<char>('A' + moduleSize - 10);
    return '1';
}

void PPLAEncoder::WriteRule(const Rect& ink, bool level)
{
    const int32_t left = Tenths(ink.left), right = Tenths(ink.right);
    const int32_t top = Tenths(ink.top), bottom = Tenths(ink.bottom);
    // Across, then down, whichever way the line runs; a level line's row is its top edge.
    const std::string size = Padded(int64_t{right} - left, 4) + Padded(int64_t{bottom} - top, 4);
    const int64_t row = int64_t{sheetHeight_} - (level ? top : bottom);
    records_ += Line("A2") + Line("1X11000" + Padded(row, 4) + Padded(left, 4) + "l" + size) + Line("A1");
}

void PPLAEncoder::WritePicture(const PcxGraphic& graphic, Point at)
{
    const std::string name = "IMG" + std::to_string(++pictures_);
    system_ += kStx + ("IAP" + name + "\r") + graphic.bytes;
    records_ += Line("1Y11000" + Padded(Row(int64_t{at.y} + graphic.height), 4) + Padded(Tenths(at.x), 4) + name);
}

int32_t PPLAEncoder::Tenths(int64_t dots) const
{
    const int32_t dpi = paper().printDpi;
    if (dpi <= 0) return SaturateToInt32(dots);
    const double tenths = static_cast<double>(dots) * 254.0 / dpi;
    return SaturateToInt32(static_cast<int64_t>(tenths < 0 ? tenths - 0.5 : tenths + 0.5));
}

int32_t PPLAEncoder::Row(int64_t y) const
{
    return SaturateToInt32(int64_t{sheetHeight_} - Tenths(y));
}

std::unique_ptr<BaseEncoder> CreatePPLAEncoder(const EncoderSetup& setup)
{
    return std::make_unique<PPLAEncoder>(setup);
}

}  // namespace morvak
