#include "barcode/LastBarcodeError.h"

#include <mutex>

namespace morvak {
namespace {

std::mutex gMutex;
QString gLastError;

}  // namespace

QString LastBarcodeError()
{
    std::lock_guard lock(gMutex);
    return gLastError;
}

void SetLastBarcodeError(const QString& message)
{
    std::lock_guard lock(gMutex);
    gLastError = message;
}

}  // namespace morvak
