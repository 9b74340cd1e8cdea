#pragma once
// The last barcode error: one text for the whole process, replaced by every failed encoding and
// read only for diagnosis. Safe to read and write from any thread.

#include <QString>

namespace morvak {

// The message of the last failed encoding; empty until one fails.
QString LastBarcodeError();
void SetLastBarcodeError(const QString& message);

}  // namespace morvak
