/*
 * Writes the column codes of one IPL graphic. AddColumn compares each column with the one before
 * it, only counting it when equal. Before any different column it flushes that count through
 * WriteRepeat, then picks a code from the first runs of equal cells.
 */
#include "printing/engine/IplGraphicsStream.h"

#include <algorithm>

namespace morvak {

namespace {

constexpr char kRepeat = 0x24;
constexpr char kEnd = 0x22;
constexpr char kBlackFirst = 0x25;
constexpr char kGapThenBlack = 0x26;
constexpr char kBits = 0x27;

char Byte(int64_t value)
{
    return static_cast<char>(static_cast<uint8_t>(value));
}

}  // namespace

void IplGraphicsStream::WriteNumber(int64_t n)
{
    // Example: 300 gives 0x42 ((300 / 128) | 0x40), then 0xAC (0x80 | 44); a number below 128
    // writes only the second byte.
    if (n >= 128) bytes_ += Byte((n / 128) | 0x40);
    bytes_ += Byte(0x80 | (n % 128));
}

void IplGraphicsStream::WriteRepeat()
{
    while (repeat_ > 0) {
        const int64_t piece = std::min(repeat_, kMaxNumber);
        bytes_ += kRepeat;
        WriteNumber(piece);
        repeat_ -= piece;
    }
}

void IplGraphicsStream::WriteBitColumn(std::span<const uint8_t> cells)
{
    bytes_ += kBits;
    // Eight cells make two bytes: cells 0..6 in bits 0..6 of the first, cell 7 in bit 0 of the
    // second, bit 7 set in both.
    for (size_t group = 0; group < cells.size(); group += 7) {
        uint8_t byte = 0x80;
        for (size_t k = 0; k < 7 && group + k < cells.size(); ++k)
            if (cells[group + k] != 0) byte |= static_cast<uint8_t>(1u << k);
        bytes_ += static_cast<char>(byte);
    }
    bytes_ += kEnd;
}

void IplGraphicsStream::AddColumn(std::span<const uint8_t> cells)
{
    if (cells.empty()) return;
    if (havePrevious_ && std::equal(cells.begin(), cells.end(), previous_.begin(), previous_.end())) {
        ++repeat_;
        return;
    }
    // Flushing here puts the 0x24 count of the previous column's repeats before this new column's
    // code.
    WriteRepeat();
    previous_.assign(cells.begin(), cells.end());
    havePrevious_ = true;

    // The first three runs of equal cells from cell 0; runs[3] counts whether there are more.
    int64_t runs[4] = {};
    size_t count = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && (cells[i] != 0) != (cells[i - 1] != 0)) ++count;
        // The break at a fourth boundary stops the scan early; a count of 4 only means there are
        // more than three runs, which sends the column to the bit form.
        if (count > 3) break;
        ++runs[count];
    }
    const size_t runCount = count + 1;
    const bool blackFirst = cells[0] != 0;
    // Example: cells 0,0,1,1,1,0,0,0 form three runs, white first, and give 0x26 0x82 0x83 0x22.
    if (runCount == 1 && !blackFirst) {
        bytes_ += kEnd;
    } else if (runCount <= 2 && blackFirst) {
        bytes_ += kBlackFirst;
        WriteNumber(runs[0]);
        bytes_ += kEnd;
    } else if (runCount <= 3 && !blackFirst) {
        bytes_ += kGapThenBlack;
        WriteNumber(runs[0]);
        WriteNumber(runs[1]);
        bytes_ += kEnd;
    } else {
        WriteBitColumn(cells);
    }
}

}  // namespace morvak
