#pragma once
// A rectangle of dark and light modules, as a 2-D encoder produces it.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace morvak {

class BitMatrix {
public:
    BitMatrix() = default;
    // A light matrix; negative sizes count as 0.
    BitMatrix(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Dark module at column x, row y; false outside the matrix.
    bool get(int x, int y) const;
    // Ignored outside the matrix.
    void set(int x, int y, bool dark);

    // One line per row, "X" dark and "." light, rows ended by '\n'.
    std::string toString() const;
    bool operator==(const BitMatrix&) const = default;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> cells_;  // row after row
};

std::ostream& operator<<(std::ostream& out, const BitMatrix& matrix);

}  // namespace morvak
