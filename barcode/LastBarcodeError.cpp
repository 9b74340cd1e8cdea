#include "barcode/LastBarcodeError.h"

#include <mutex>
#include <string>

namespace morvak {
namespace {

std::mutex gMutex;
// A plain deep-copied text: no implicitly shared data crosses threads.
std::u16string gLastError;

}  // namespace

QString LastBarcodeError()
{
    std::u16string copy;
    {
        std::lock_guard lock(gMutex);
        copy = gLastError;
    }
    return QString::fromStdU16String(copy);
}

void SetLastBarcodeError(const QString& message)
{
    std::u16string copy = message.toStdU16String();
    std::lock_guard lock(gMutex);
    gLastError.swap(copy);
}

}  // namespace morvak
