#pragma once
// The column codes of one IPL graphic. Columns run bottom-up, cell 0 the lowest; each is written
// as the shortest of: 0x22 (all white); 0x25 n 0x22 (the lowest n cells black, the rest white);
// 0x26 a b 0x22 (a white, then b black, the rest white); 0x27, the cells seven to a byte (cell k of
// a group in bit k, bit 7 set), 0x22. A column equal to the one before it is counted, and the count
// written as 0x24 n before the next different column or at the end. Numbers are 7-bit: n below 128
// is 0x80 | n; up to kMaxNumber two bytes, (n / 128) | 0x40 and 0x80 | (n mod 128).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morvak {

class IplGraphicsStream {
public:
    // Largest number the two-byte form holds with bit 7 of its first byte clear.
    static constexpr int64_t kMaxNumber = 8191;

    static bool Encodable(int64_t n) { return n >= 0 && n <= kMaxNumber; }

    // n must be Encodable.
    void WriteNumber(int64_t n);
    // One column of cells (non-zero black), bottom-up; at most kMaxNumber cells. Nothing for none.
    void AddColumn(std::span<const uint8_t> cells);
    // The pending repeat count, if any, as 0x24 n (in pieces of at most kMaxNumber), then none.
    void WriteRepeat();
    // 0x27, the cells seven to a byte, 0x22.
    void WriteBitColumn(std::span<const uint8_t> cells);

    std::string& bytes() { return bytes_; }

private:
    int64_t repeat_ = 0;
    bool havePrevious_ = false;
    std::vector<uint8_t> previous_;
    std::string bytes_;
};

}  // namespace morvak
