#include "barcode/BarcodeRegistry.h"

#include "barcode/Code128Encoder.h"
#include "barcode/LinearDrawing.h"
#include "barcode/LinearSymbols.h"
#include "barcode/TwoDDrawing.h"
#include "foundation/CharacterCodes.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace morvak {
namespace {

enum class CharClass { Codabar, Code11, Code39, Below128, Code128, Below96, Printable, Digit, Any };
enum class TwoD { QrCode, Pdf417, DataMatrix };

struct TypeRow {
    const char16_t* name;
    CharClass chars;
    int digits;  // EAN/UPC: content length without the check digit; 0 for any length
    const char16_t* sample;           // with checkDigit set
    const char16_t* sampleWithCheck;  // with checkDigit clear: the content carries its check digit
    std::optional<LinearSymbology> linear;
    std::optional<TwoD> twoD;
};

using L = LinearSymbology;

const TypeRow kTypes[] = {
    {u"Codabar", CharClass::Codabar, 0, u"123456", u"123456", L::Codabar, {}},
    {u"Code 11", CharClass::Code11, 0, u"0123456", u"0123456", L::Code11, {}},
    {u"Code 39", CharClass::Code39, 0, u"0123456", u"0123456", L::Code39, {}},
    {u"Code 39 Extended", CharClass::Below128, 0, u"0123456", u"0123456", L::Code39Extended, {}},
    {u"Code 93", CharClass::Code39, 0, u"123456", u"123456", L::Code93, {}},
    {u"Code 93 Extended", CharClass::Below128, 0, u"123456", u"123456", L::Code93Extended, {}},
    {u"Code 128", CharClass::Code128, 0, u"123456", u"123456", L::Code128, {}},
    {u"Code 128 A", CharClass::Below96, 0, u"123456", u"123456", L::Code128A, {}},
    {u"Code 128 B", CharClass::Printable, 0, u"123456", u"123456", L::Code128B, {}},
    {u"Code 128 C", CharClass::Digit, 0, u"123456", u"123456", L::Code128C, {}},
    {u"EAN 8", CharClass::Digit, 7, u"1234567", u"12345670", L::Ean8, {}},
    {u"EAN 13", CharClass::Digit, 12, u"123456789012", u"1234567890128", L::Ean13, {}},
    {u"Interleaved 2 of 5", CharClass::Digit, 0, u"123456", u"123456", L::Interleaved2of5, {}},
    {u"Standard 2 of 5", CharClass::Digit, 0, u"123456", u"123456", L::Standard2of5, {}},
    {u"Plessey", CharClass::Digit, 0, u"123456", u"123456", L::MsiPlessey, {}},
    {u"UPC A", CharClass::Digit, 11, u"01234567890", u"012345678905", L::UpcA, {}},
    {u"UPC E", CharClass::Digit, 7, u"0123456", u"01234565", L::UpcE, {}},
    {u"Postnet", CharClass::Digit, 0, u"123456", u"123456", L::Postnet, {}},
    {u"QR Code", CharClass::Any, 0, u"123456", u"123456", {}, TwoD::QrCode},
    {u"PDF 417", CharClass::Any, 0, u"123456", u"123456", {}, TwoD::Pdf417},
    {u"Data Matrix", CharClass::Any, 0, u"123456", u"123456", {}, TwoD::DataMatrix},
};

// The first row whose name equals typeName regardless of case; null when none.
const TypeRow* FindType(const QString& typeName)
{
    const auto row = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeRow& type) {
        return QStringView(type.name).compare(typeName, Qt::CaseInsensitive) == 0;
    });
    return row == std::end(kTypes) ? nullptr : row;
}

bool IsCode39Char(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || IsAsciiDigit(c) || QStringView(u" -.$/+%").contains(QChar(c));
}

bool IsCode128Char(char16_t c)
{
    using BarcodeLib::Code128Encoder;
    return c < 128 || c == Code128Encoder::kFnc1Marker || c == Code128Encoder::kOpenMarker ||
           c == Code128Encoder::kCloseMarker;
}

bool InClass(CharClass chars, char16_t c)
{
    switch (chars) {
    case CharClass::Codabar: return IsAsciiDigit(c) || QStringView(u"-$:/.+").contains(QChar(c));
    case CharClass::Code11: return IsAsciiDigit(c) || c == u'-';
    case CharClass::Code39: return IsCode39Char(c);
    case CharClass::Below128: return c < 128;
    case CharClass::Code128: return IsCode128Char(c);
    case CharClass::Below96: return c < 96;
    case CharClass::Printable: return c >= 32 && c <= 127;
    case CharClass::Digit: return IsAsciiDigit(c);
    case CharClass::Any: return true;
    }
    return false;
}

// The EAN/UPC content length: without the check digit when the encoder computes it.
int ContentLength(const TypeRow& type, bool checkDigit)
{
    return checkDigit ? type.digits : type.digits + 1;
}

// Whether the EAN/UPC content has a length the encoder takes: EAN 8, EAN 13 and UPC A content may
// carry its check digit even when the encoder computes it.
bool TakesLength(const TypeRow& type, bool checkDigit, qsizetype length)
{
    if (length == ContentLength(type, checkDigit)) return true;
    return checkDigit && type.linear != L::UpcE && length == ContentLength(type, false);
}

const QString& UnknownTypeReason()
{
    static const QString reason = QStringLiteral("不支持的条码类型");
    return reason;
}

}  // namespace

const QStringList& BarcodeTypeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TypeRow& type : kTypes) list.append(QString::fromUtf16(type.name));
        return list;
    }();
    return names;
}

QString SampleBarcodeText(bool checkDigit, const QString& typeName)
{
    if (typeName.isEmpty()) return {};
    const TypeRow* type = FindType(typeName);
    if (!type) return QStringLiteral("123456");
    return QString::fromUtf16(checkDigit ? type->sample : type->sampleWithCheck);
}

bool ValidateBarcodeText(bool checkDigit, const QString& typeName, const QString& text)
{
    if (typeName.isEmpty() || text.isEmpty()) return false;
    const TypeRow* type = FindType(typeName);
    if (!type) return true;
    if (type->digits > 0 && !TakesLength(*type, checkDigit, text.size())) return false;
    if (!std::all_of(text.begin(), text.end(), [&](QChar c) { return InClass(type->chars, c.unicode()); }))
        return false;
    // EAN/UPC: a carried check digit must be right, and UPC-E has number systems 0 and 1 only.
    return type->digits == 0 || LinearContentEncodes(*type->linear, text, checkDigit);
}

bool IsValidBarcodeChar(bool checkDigit, const QString& typeName, int32_t position, char16_t character)
{
    if (typeName.isEmpty()) return false;
    const TypeRow* type = FindType(typeName);
    if (!type || !type->linear) return false;
    if (type->digits > 0 && (position < 0 || position >= ContentLength(*type, checkDigit))) return false;
    return InClass(type->chars, character);
}

bool DrawBarcode1D(LinearSymbol& symbol, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t barHeight, int32_t textAlign, bool checkDigit, bool includeAsterisks, bool showText,
                   bool textAbove, float wideRatio, const LOGFONTW* font)
{
    const TypeRow* type = FindType(typeName);
    if (!type || !type->linear) return false;
    const LinearSymbolOptions options{moduleWidth, barHeight, textAlign, checkDigit, includeAsterisks,
                                      showText,    textAbove, wideRatio, font};
    return DrawLinearSymbol(*type->linear, symbol, text, options);
}

bool DrawBarcode1D(QPainterPath& path, Size& size, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t barHeight, int32_t textAlign, bool checkDigit, bool includeAsterisks, bool showText,
                   bool textAbove, float wideRatio, const LOGFONTW* font)
{
    LinearSymbol symbol;
    if (!DrawBarcode1D(symbol, typeName, text, moduleWidth, barHeight, textAlign, checkDigit, includeAsterisks,
                       showText, textAbove, wideRatio, font))
        return false;
    path = symbol.Path();
    size = symbol.size;
    return true;
}

QString BarcodeRefusal(bool checkDigit, const QString& typeName, const QString& text)
{
    const TypeRow* type = FindType(typeName);
    if (!type || !type->linear) return UnknownTypeReason();
    return LinearContentRefusal(*type->linear, text, checkDigit);
}

bool Code128SymbolValues(const QString& typeName, const QString& text, std::vector<uint8_t>& values)
{
    const TypeRow* type = FindType(typeName);
    return type && type->linear && Code128CodeValues(*type->linear, text, values);
}

DigitModules DigitModulesBesideBars(const QString& typeName, bool showText)
{
    const TypeRow* type = FindType(typeName);
    return type && type->linear ? DigitModulesBesideBars(*type->linear, showText) : DigitModules{};
}

int32_t SymbologyWideWidth(const QString& typeName, int32_t moduleWidth, float wideRatio)
{
    const TypeRow* type = FindType(typeName);
    return type && type->linear && HasWideElements(*type->linear) ? WideElementWidth(moduleWidth, wideRatio) : 0;
}

bool DrawBarcode2D(QPainterPath& path, Size& size, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t moduleHeight, int32_t qrLevel, int32_t qrVersion, int32_t qrAutoExtent, int32_t qrMask)
{
    const TypeRow* type = FindType(typeName);
    if (!type || !type->twoD) return false;
    switch (*type->twoD) {
    case TwoD::QrCode:
        return DrawQrCode(path, size, text, moduleWidth, moduleHeight, qrLevel, qrVersion, qrAutoExtent != 0, qrMask);
    case TwoD::Pdf417: return DrawPdf417(path, size, text, moduleWidth, moduleHeight);
    case TwoD::DataMatrix: return DrawDataMatrix(path, size, text, moduleWidth, moduleHeight);
    }
    return false;
}

QString Barcode2DRefusal(const QString& typeName, const QString& text, int32_t qrLevel, int32_t qrVersion,
                         int32_t qrAutoExtent, int32_t qrMask)
{
    const TypeRow* type = FindType(typeName);
    if (!type || !type->twoD) return UnknownTypeReason();
    switch (*type->twoD) {
    case TwoD::QrCode: return QrCodeRefusal(text, qrLevel, qrVersion, qrAutoExtent != 0, qrMask);
    case TwoD::Pdf417: return Pdf417Refusal(text);
    case TwoD::DataMatrix: return DataMatrixRefusal(text);
    }
    return UnknownTypeReason();
}

QString CodeRefusalMessage(const QString& typeName, const QString& dataSource, const QString& reason)
{
    QString message = QStringLiteral("条码内容无效：") + (typeName.isEmpty() ? QStringLiteral("条码") : typeName);
    if (!dataSource.isEmpty()) message += u'（' + dataSource + u'）';
    return message + u'：' + reason;
}

}  // namespace morvak
