#include "barcode/DataMatrixLibrary.h"

extern "C" {
#include <iec16022ecc200.h>
}

#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>

namespace morvak {
namespace {

std::mutex gLibraryMutex;

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

bool EncodeDataMatrix(const std::string& bytes, DataMatrixGrid& grid)
{
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // One 'A' per byte: the library's Base256 encodation is unreliable, ASCII holds every byte.
    std::string plan(bytes.size(), 'A');
    std::string data = bytes;  // the library takes non-const pointers
    char* planPointer = plan.data();
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, FreeDeleter> cells;
    {
        std::lock_guard lock(gLibraryMutex);
        cells.reset(iec16022ecc200(&width, &height, &planPointer, static_cast<int>(data.size()),
                                   reinterpret_cast<unsigned char*>(data.data()), nullptr, nullptr, nullptr));
    }
    if (!cells || width <= 0 || height <= 0 || width > kDataMatrixLargestSide || height > kDataMatrixLargestSide)
        return false;
    grid.width = width;
    grid.height = height;
    grid.cells.assign(cells.get(), cells.get() + static_cast<size_t>(width) * static_cast<size_t>(height));
    return true;
}

}  // namespace morvak
