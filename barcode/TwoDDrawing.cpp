#include "barcode/TwoDDrawing.h"

#include "barcode/DataMatrixLibrary.h"
#include "barcode/LastBarcodeError.h"
#include "barcode/Pdf417Encoder.h"
#include "barcode/QrEncoder.h"
#include "platform/GdiPath.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace morvak {
namespace {

constexpr float kPdf417AspectRatio = 0.5f;
constexpr float kPdf417RowHeight = 3.0f;

int32_t AtLeastOne(int32_t value)
{
    return std::max(value, int32_t{1});
}

Size SymbolSize(int columns, int rows, int32_t moduleWidth, int32_t moduleHeight)
{
    return {SaturateToInt32(int64_t{columns} * moduleWidth), SaturateToInt32(int64_t{rows} * moduleHeight)};
}

void AddModule(QPainterPath& path, int column, int row, int32_t moduleWidth, int32_t moduleHeight)
{
    path.addRect(static_cast<double>(column) * moduleWidth, static_cast<double>(row) * moduleHeight, moduleWidth,
                 moduleHeight);
}

QString Pdf417Message(int error)
{
    return error == Pdf417Encoder::kTextTooBig ? QStringLiteral("[PDF417] Text too big.")
                                               : QStringLiteral("[PDF417] Invalid code words.");
}

// The QR Code arguments DrawQrCode takes.
bool QrArgumentsInRange(int32_t level, int32_t version, int32_t mask)
{
    return level >= 0 && level <= 3 && version >= 0 && version <= 40 && mask >= -1 && mask <= 7;
}

// The PDF417 symbol of the text, or null with the reason.
std::unique_ptr<Pdf417Encoder> EncodePdf417(const QString& text, QString& reason)
{
    const QByteArray utf8 = text.toUtf8();
    auto encoder = std::make_unique<Pdf417Encoder>();
    encoder->text = utf8.constData();
    // The bytes with their length, so that a NUL is data; past the limit the encoder refuses the text.
    encoder->textLength = static_cast<int>(std::min<qsizetype>(utf8.size(), Pdf417Encoder::kMaxTextLength + 1));
    encoder->options = Pdf417Encoder::kInverted;
    encoder->aspectRatio = kPdf417AspectRatio;
    encoder->rowHeight = kPdf417RowHeight;
    encoder->Paint();
    if (encoder->error == Pdf417Encoder::kNone) return encoder;
    reason = Pdf417Message(encoder->error);
    return nullptr;
}

// The Data Matrix grid of the text; false with the reason.
bool EncodeDataMatrixText(const QString& text, DataMatrixGrid& grid, QString& reason)
{
    if (text.isEmpty()) {
        reason = QStringLiteral("[DataMatrix] Empty text.");
        return false;
    }
    if (EncodeDataMatrix(text.toStdString(), grid)) return true;
    reason = QStringLiteral("[DataMatrix] Text too big.");
    return false;
}

}  // namespace

bool Pdf417SizeOf(const QString& text, Pdf417Size& size)
{
    QString reason;
    const std::unique_ptr<Pdf417Encoder> encoder = EncodePdf417(text, reason);
    if (!encoder) return false;
    size = Pdf417Size{encoder->codeColumns, encoder->codeRows, encoder->errorLevel};
    return true;
}

bool DrawQrCode(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight,
                int32_t level, int32_t version, bool autoExtent, int32_t mask)
{
    if (!QrArgumentsInRange(level, version, mask)) return false;
    const QByteArray utf8 = text.toUtf8();
    auto encoder = std::make_unique<QrEncoder>();  // tens of kilobytes: not on the stack
    if (!encoder->EncodeData(level, version, autoExtent, mask, utf8.constData(), static_cast<size_t>(utf8.size())))
        return false;

    moduleWidth = AtLeastOne(moduleWidth);
    moduleHeight = AtLeastOne(moduleHeight);
    const int n = encoder->symbolSize();
    path = NewGdiPath();
    size = SymbolSize(n, n, moduleWidth, moduleHeight);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (encoder->module(x, y)) AddModule(path, x, y, moduleWidth, moduleHeight);
    return true;
}

bool DrawPdf417(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight)
{
    QString reason;
    const std::unique_ptr<Pdf417Encoder> encoder = EncodePdf417(text, reason);
    if (!encoder) {
        SetLastBarcodeError(reason);
        return false;
    }

    moduleWidth = AtLeastOne(moduleWidth);
    moduleHeight = AtLeastOne(moduleHeight);
    const BitMatrix bars = encoder->modules();
    path = NewGdiPath();
    size = SymbolSize(bars.width(), bars.height(), moduleWidth, moduleHeight);
    for (int r = 0; r < bars.height(); ++r)
        for (int c = 0; c < bars.width(); ++c)
            if (bars.get(c, r)) AddModule(path, c, r, moduleWidth, moduleHeight);
    return true;
}

bool DataMatrixSizeOf(const QString& text, int& rows, int& columns)
{
    DataMatrixGrid grid;
    if (text.isEmpty() || !EncodeDataMatrix(text.toStdString(), grid)) return false;
    rows = grid.height;
    columns = grid.width;
    return true;
}

bool DrawDataMatrix(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight)
{
    DataMatrixGrid grid;
    QString reason;
    if (!EncodeDataMatrixText(text, grid, reason)) {
        if (!text.isEmpty()) SetLastBarcodeError(reason);
        return false;
    }

    moduleWidth = AtLeastOne(moduleWidth);
    moduleHeight = AtLeastOne(moduleHeight);
    path = NewGdiPath();
    size = SymbolSize(grid.width, grid.height, moduleWidth, moduleHeight);
    for (int k = 0; k < grid.height; ++k)
        for (int column = 0; column < grid.width; ++column)
            if (grid.cells[static_cast<size_t>(k) * grid.width + column])
                AddModule(path, column, grid.height - 1 - k, moduleWidth, moduleHeight);
    return true;
}

QString QrCodeRefusal(const QString& text, int32_t level, int32_t version, bool autoExtent, int32_t mask)
{
    if (!QrArgumentsInRange(level, version, mask)) return QStringLiteral("[QRCode] Invalid parameters.");
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return QStringLiteral("[QRCode] Empty text.");
    auto encoder = std::make_unique<QrEncoder>();
    return encoder->Fits(level, version, autoExtent, mask, utf8.constData(), static_cast<size_t>(utf8.size()))
               ? QString()
               : QStringLiteral("[QRCode] Text too big.");
}

QString Pdf417Refusal(const QString& text)
{
    QString reason;
    EncodePdf417(text, reason);
    return reason;
}

QString DataMatrixRefusal(const QString& text)
{
    DataMatrixGrid grid;
    QString reason;
    EncodeDataMatrixText(text, grid, reason);
    return reason;
}

}  // namespace morvak
