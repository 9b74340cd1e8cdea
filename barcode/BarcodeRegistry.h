#pragma once
// The symbology registry: every barcode is chosen by a type name ("Code 128", "EAN 13", ...),
// compared without regard to letter case. Sample contents, content rules, typed-character rules
// and the drawing entry points for the 18 linear and 3 2-D symbologies.

#include "barcode/LinearSymbol.h"
#include "barcode/LinearSymbols.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"

#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace morvak {

// The 21 type names in table order.
const QStringList& BarcodeTypeNames();

// A sample content for the type; "" for an empty name, "123456" for a name not in the table. With
// checkDigit the EAN/UPC samples leave the check digit out.
QString SampleBarcodeText(bool checkDigit, const QString& typeName);

// Whether the whole text is acceptable content for the type. False for an empty name or text;
// true for a name not in the table. EAN/UPC content must also encode: a check digit it carries must
// be right, and UPC E takes number systems 0 and 1 only. EAN 8, EAN 13 and UPC A content may carry
// its check digit with checkDigit set too (8, 13 and 12 digits).
bool ValidateBarcodeText(bool checkDigit, const QString& typeName, const QString& text);

// Whether a character typed at `position` (the content's current length) may enter the content.
// False for an empty name, a name not in the table and the 2-D types.
bool IsValidBarcodeChar(bool checkDigit, const QString& typeName, int32_t position, char16_t character);

// Encodes the text with a linear symbology and draws bars and human-readable text into the path (see
// LinearDrawing.h); size in the unit of the module width. textAlign 0 left, 1 centre, 2 right,
// 3 spread; a null font is Arial, weight 400. False for a name that is not linear and for content
// the encoder refuses (its message becomes the last barcode error); the path and size are then
// left as they were. Content is not validated first.
bool DrawBarcode1D(QPainterPath& path, Size& size, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t barHeight, int32_t textAlign, bool checkDigit, bool includeAsterisks, bool showText,
                   bool textAbove, float wideRatio, const LOGFONTW* font);
// The same as bars and text apart (LinearSymbol.h), for rasters.
bool DrawBarcode1D(LinearSymbol& symbol, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t barHeight, int32_t textAlign, bool checkDigit, bool includeAsterisks, bool showText,
                   bool textAbove, float wideRatio, const LOGFONTW* font);

// Why DrawBarcode1D draws nothing for this content: the encoder's message, the one it would keep as
// the last barcode error ("[EAN13] Invalid text length .", "Invalid number", ...), or
// "不支持的条码类型" for a name that is not linear; empty when the content encodes.
QString BarcodeRefusal(bool checkDigit, const QString& typeName, const QString& text);

// The symbol values DrawBarcode1D encodes for a "Code 128", "Code 128 A", "B" or "C" text: the start
// code, the data values with the code-set changes and FNC1 between them; no check symbol or STOP.
// False for another name and for content the encoder refuses.
bool Code128SymbolValues(const QString& typeName, const QString& text, std::vector<uint8_t>& values);

// Modules of the digit boxes DrawBarcode1D puts left and right of the bars of EAN 13, UPC A and
// UPC E when the text is shown; none otherwise and for a name that is not linear.
DigitModules DigitModulesBesideBars(const QString& typeName, bool showText);

// The width in dots DrawBarcode1D gives the wide elements of a two-width symbology (Code 39,
// Codabar, the 2 of 5 codes); 0 for a name without wide elements.
int32_t SymbologyWideWidth(const QString& typeName, int32_t moduleWidth, float wideRatio);

// "QR Code", "PDF 417" or "Data Matrix" (see TwoDDrawing.h); the QR arguments serve only QR Code,
// qrAutoExtent counting as true when not 0. False for any other name and on failure.
bool DrawBarcode2D(QPainterPath& path, Size& size, const QString& typeName, const QString& text, int32_t moduleWidth,
                   int32_t moduleHeight, int32_t qrLevel, int32_t qrVersion, int32_t qrAutoExtent, int32_t qrMask);
// Why DrawBarcode2D draws nothing for this content (TwoDDrawing.h), or "不支持的条码类型" for a
// name that is not 2-D; empty when the content encodes.
QString Barcode2DRefusal(const QString& typeName, const QString& text, int32_t qrLevel, int32_t qrVersion,
                         int32_t qrAutoExtent, int32_t qrMask);

// What the user is told of a code that cannot be drawn: "条码内容无效：<type>（<data source>）：<reason>",
// the data source only when the code is bound to one.
QString CodeRefusalMessage(const QString& typeName, const QString& dataSource, const QString& reason);

}  // namespace morvak
