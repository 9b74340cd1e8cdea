#pragma once
// 2-D symbols as vector paths: one axis-aligned rectangle per dark module, at the origin, without a
// quiet zone. The text is encoded as UTF-8, every character a NUL included. A module width or height below 1 counts
// as 1. On success the path is cleared first and the size (modules × module size) reported; on failure the path and the
// size stay as they were.

#include "platform/Geometry.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>

namespace morvak {

// level 0-3 (L, M, Q, H); version 0 (smallest) or 1-40; mask -1 (by penalty) or 0-7. False for an
// empty text, arguments outside those ranges, or data that does not fit. Rectangles column by column.
bool DrawQrCode(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight,
                int32_t level, int32_t version, bool autoExtent, int32_t mask);

// Automatic error level, columns for an aspect ratio of 0.5 at a row height of 3 modules; each
// code-word row is one module row. False, with the last barcode error set, when the encoder fails.
bool DrawPdf417(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight);

// The size DrawPdf417 gives a text: data columns (1 to 30), rows (3 to 90) and error level (0 to 8).
struct Pdf417Size {
    int columns = 0;
    int rows = 0;
    int errorLevel = 0;
};
// False when the text cannot be encoded.
bool Pdf417SizeOf(const QString& text, Pdf417Size& size);

// The rows and columns of modules of the symbol DrawDataMatrix draws for the text; false as there.
bool DataMatrixSizeOf(const QString& text, int& rows, int& columns);

// ECC 200 in the smallest size that holds the text, up to 132 x 132. False for an empty text; for
// a text too long also with the last barcode error "[DataMatrix] Text too big.". Rectangles row by
// row from the bottom row up.
bool DrawDataMatrix(QPainterPath& path, Size& size, const QString& text, int32_t moduleWidth, int32_t moduleHeight);

// Why each of the three would draw nothing for the text (its arguments outside their ranges, an
// empty text, data that does not fit): a message such as "[QRCode] Text too big."; empty when the
// text encodes. The module sizes play no part.
QString QrCodeRefusal(const QString& text, int32_t level, int32_t version, bool autoExtent, int32_t mask);
QString Pdf417Refusal(const QString& text);
QString DataMatrixRefusal(const QString& text);

}  // namespace morvak
