#include "printing/engine/PPLAEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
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
#include "printing/engine/ControlCodes.h"
#include "printing/engine/QrLevelLetter.h"

namespace morvak {

namespace {

struct BarcodeLetter {
    std::string_view name;
    char letter;
    char letterWithCheckDigit;
    bool wideBar;  // takes a wide-bar width; the others take the narrow one twice
};

// "UPC E" and "Codabar" are missing: the letters that would fit print other symbologies.
constexpr std::array kBarcodeLetters{
    BarcodeLetter{"Code 39", 'a', 'h', true},
    BarcodeLetter{"Code 93", 'o', 'o', false},
    BarcodeLetter{"Code 128", 'e', 'e', false},
    BarcodeLetter{"Code 128 A", 'e', 'e', false},
    BarcodeLetter{"Code 128 B", 'e', 'e', false},
    BarcodeLetter{"Code 128 C", 'e', 'e', false},
    BarcodeLetter{"EAN 8", 'g', 'g', false},
    BarcodeLetter{"EAN 13", 'f', 'f', false},
    BarcodeLetter{"Interleaved 2 of 5", 'd', 'j', true},
    BarcodeLetter{"Plessey", 'k', 'k', false},
    BarcodeLetter{"UPC A", 'b', 'b', false},
    BarcodeLetter{"Postnet", 'p', 'p', false},
    BarcodeLetter{"Telepen", 't', 't', false},
};

// The record's rotation characters for 0, 90, 180 and 270 degrees clockwise.
constexpr char kRotation[] = {'1', '2', '3', '4'};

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
    // Fields overlap as they do on the preview: transparent, never left to the printer's start value.
    format_ += Line("D11");
    format_ += Line("A2");
    records_ += Line("^01");
    records_ += Line(std::string("Q").append(Padded(std::max(copies(), 1), 4)));
    records_ += Line("E");
}

void PPLAEncoder::EncodeBox(const KBox& box)
{
    // The record's walls lie inside its outer size.
    const Rect r = OuterEdges(box);
    if (box.cornerRadius > 0 || box.rotation != 0 || !OnPrinterSheet(r)) {
        PlacePicture(BoxPicture(box), box.rotation, {box.X, box.Y}, ShapePictureOffset(box));
        return;
    }
    const std::string line = Padded(Tenths(box.lineWidth), 4);
    records_ += Line("1X11000" + Padded(Row(r.bottom), 4) + Padded(Tenths(r.left), 4) + "b" +
                     Padded(int64_t{Tenths(r.right)} - Tenths(r.left), 4) +
                     Padded(int64_t{Tenths(r.bottom)} - Tenths(r.top), 4) + line + line);
}

void PPLAEncoder::EncodeBarcode(const KBarcode& barcode)
{
    const BarcodeLetter* letter = FindBarcodeLetter(barcode.typeName);
    std::string data = WideStringToUtf8(barcode.content);
    const bool written = !IsCode128(barcode.typeName) || PplaCode128Data(barcode.typeName, barcode.content, data);
    const int32_t narrow = barcode.moduleWidth;
    const int32_t wide = letter != nullptr && letter->wideBar ? WideBarDots(barcode) : narrow;
    if (barcode.printAsGraphic || rotation() != 0 || barcode.rotation % 90 != 0 || letter == nullptr || !written ||
        HasControlBytes(data) || !IsBarWidth(narrow) || !IsBarWidth(wide) || (barcode.showText && barcode.textAbove) ||
        !OnSheet(barcode)) {
        PlaceSymbol(barcode, barcode.RenderSymbol());
        return;
    }
    char name = barcode.checkDigit ? letter->letterWithCheckDigit : letter->letter;
    if (barcode.showText) name = static_cast<char>(name - 0x20);
    // The printer turns the bars clockwise about their lower-left corner, which lies at the first
    // bar (right of an EAN or UPC leading digit) one bar height below the element's top.
    const Point corner = TurnedElementPoint(barcode, {BarsBox(barcode).left, barcode.barHeight});
    records_ +=
        Line(std::string{kRotation[NetAngle(barcode.rotation) / 90], name, NarrowBarCharacter(wide),
                         NarrowBarCharacter(narrow)} +
             Padded(barcode.barHeightTenths, 3) + Padded(Row(corner.y), 4) + Padded(Tenths(corner.x), 4) + data);
}

void PPLAEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    const std::string data = WideStringToUtf8(code.content);
    const std::optional<int32_t> module = TenthsKeepingDots(code.moduleWidth);
    const bool known = code.errorLevel >= 0 && code.errorLevel <= 3;
    if (!known || !module || *module < 1 || *module > 24 || !IsNativeQr(code, data)) {
        PlaceSymbol(code, code.RenderSymbol());
        return;
    }
    // Manual formatting: model 2 at the element's level, the data read as it comes and ended by
    // two CRs.
    // The modules' lower-left corner: inside the margin of the box the code draws.
    const char size = QrSizeCharacter(*module);
    const int64_t left = int64_t{code.X} + code.margin, bottom = int64_t{code.Y} + code.DrawnSize().cy - code.margin;
    records_ += std::string{'1', 'W', '1', 'D', size, size} + Padded(*module, 3) + Padded(Row(bottom), 4) +
                Padded(Tenths(left), 4) + "2," + QrLevelLetter(code.errorLevel) + "A," + data + "\r" + Line("");
}

void PPLAEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    // Immediate commands off before anything else, so that no picture byte is taken for one.
    const std::string immediateOff = kSoh + Line("D");
    const std::string start = kStx + Line("L");
    out.clear();
    for (const std::string* part :
         {&immediateOff, &std::as_const(system_), &start, &std::as_const(format_), &std::as_const(records_)})
        out.insert(out.end(), part->begin(), part->end());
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

void PPLAEncoder::WriteRule(const Rect& ink)
{
    const int32_t left = Tenths(ink.left), right = Tenths(ink.right);
    const int32_t top = Tenths(ink.top), bottom = Tenths(ink.bottom);
    // Across, then down, whichever way the line runs, from the lower-left corner as every field.
    const std::string size = Padded(int64_t{right} - left, 4) + Padded(int64_t{bottom} - top, 4);
    const int64_t row = int64_t{sheetHeight_} - bottom;
    records_ += Line("1X11000" + Padded(row, 4) + Padded(left, 4) + "l" + size);
}

void PPLAEncoder::WritePicture(const PcxGraphic& graphic, Point at)
{
    const std::string name = "IMG" + std::to_string(++pictures_);
    // Stored as received (lower-case p): the first row is the top one.
    system_ += kStx + ("IAp" + name + "\r") + graphic.bytes;
    records_ += Line("1Y11000" + Padded(Row(int64_t{at.y} + graphic.height), 4) + Padded(Tenths(at.x), 4) + name);
}

int32_t PPLAEncoder::Tenths(int64_t dots) const
{
    const int32_t dpi = paper().printDpi;
    if (dpi <= 0) return SaturateToInt32(dots);
    const double tenths = static_cast<double>(dots) * 254.0 / dpi;
    return SaturateToInt32(static_cast<int64_t>(tenths < 0 ? tenths - 0.5 : tenths + 0.5));
}

std::optional<int32_t> PPLAEncoder::TenthsKeepingDots(int32_t dots) const
{
    const int32_t tenths = Tenths(dots);
    const int32_t dpi = paper().printDpi;
    if (dpi <= 0) return tenths;
    if (std::lround(tenths * static_cast<double>(dpi) / 254.0) != dots) return std::nullopt;
    return tenths;
}

bool PPLAEncoder::IsBarWidth(int32_t dots)
{
    return dots >= 1 && dots <= 24;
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
