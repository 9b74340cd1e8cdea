#pragma once
// The ECC 200 encoder of the iec16022 library behind one process-wide lock (the library keeps
// static tables and is not thread-safe).

#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

struct DataMatrixGrid {
    int width = 0;   // modules
    int height = 0;  // modules
    std::vector<uint8_t> cells;  // width × height, row after row, the symbol's bottom row first; non-zero dark
};

// The largest side used: the library's 144 x 144 symbols do not read back.
constexpr int kDataMatrixLargestSide = 132;

// Encodes the bytes in ASCII encodation throughout, in the smallest size that holds them. False,
// with the grid untouched, for no bytes or data too long for kDataMatrixLargestSide.
bool EncodeDataMatrix(const std::string& bytes, DataMatrixGrid& grid);

}  // namespace morvak
