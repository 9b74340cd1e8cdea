#include "barcode/BitMatrix.h"

#include <algorithm>
#include <ostream>

namespace morvak {

BitMatrix::BitMatrix(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0)
{
}

bool BitMatrix::get(int x, int y) const
{
    return inside(x, y) && cells_[static_cast<size_t>(y) * width_ + x] != 0;
}

void BitMatrix::set(int x, int y, bool dark)
{
    if (inside(x, y)) cells_[static_cast<size_t>(y) * width_ + x] = dark ? 1 : 0;
}

std::string BitMatrix::toString() const
{
    std::string text;
    text.reserve(static_cast<size_t>(width_ + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) text += get(x, y) ? 'X' : '.';
        text += '\n';
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const BitMatrix& matrix)
{
    return out << matrix.width() << "x" << matrix.height() << "\n" << matrix.toString();
}

}  // namespace morvak
