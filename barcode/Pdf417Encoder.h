#pragma once
// PDF417 encoder: text, numeric and byte compaction, size choice, Reed-Solomon over GF(929) and the
// painted rows of bar patterns. The caller fills the record, runs Paint and reads the result.

#include "barcode/BitMatrix.h"

#include <array>
#include <cstdint>
#include <vector>

namespace morvak {

class Pdf417Encoder {
public:
    enum Option : uint32_t {
        kFixedRectangle = 1,    // use codeColumns x codeRows when they hold the data
        kFixedColumns = 2,      // keep codeColumns, compute the rows
        kFixedRows = 4,         // keep codeRows, compute the columns (wins over kFixedColumns)
        kGivenErrorLevel = 16,  // start from errorLevel instead of choosing it
        kRawCodewords = 64,     // codeWords and codeWordCount are given; no text is read
        kInverted = 128,        // every byte of the matrix inverted: 0 = bar
    };
    enum Error { kNone = 0, kTextTooBig = 1, kInvalidCodewords = 2 };

    static constexpr int kMaxTextLength = 5420;
    static constexpr int kMaxDataCodewords = 926;
    static constexpr int kMaxCodewords = 928;

    // Rows of (bitColumns - 1) / 8 + 1 bytes, module c in bit 7 - c % 8 of byte c / 8, 1 = bar unless
    // inverted; empty when nothing was painted.
    std::vector<uint8_t> bitMatrix;
    int bitColumns = 0;   // 17 x codeColumns + 69
    int codeRows = 0;     // 3..90
    int codeColumns = 0;  // data columns 1..30
    std::array<int, kMaxCodewords> codeWords{};  // [0] is the length descriptor
    int codeWordCount = 0;
    int errorLevel = 0;  // 0..8: 2^(level+1) error-correction code words
    const char* text = nullptr;
    int textLength = -1;  // negative: up to the first NUL
    uint32_t options = 0;
    float aspectRatio = 0.0f;  // wanted height / width
    float rowHeight = 0.0f;    // row height in module widths, only for the column choice
    int error = kNone;

    // Runs the whole encoding; afterwards error is kNone and the fields above describe the symbol,
    // or error is set and nothing is painted.
    void Paint();

    int bytesPerRow() const { return (bitColumns - 1) / 8 + 1; }
    // The painted symbol with bars dark, whatever kInverted; empty after an error.
    BitMatrix modules() const;

private:
    bool Compact(const uint8_t* bytes, int length);
    bool RawCodewordsValid() const;
    void Put(int codeWord) { codeWords[cursor_++] = codeWord; }
    bool TextCompaction(const uint8_t* bytes, int length);
    bool NumericCompaction(const uint8_t* digits, int length);
    bool ByteCompaction(const uint8_t* bytes, int length);
    void ChooseErrorLevel();
    int ChooseSize();
    void Finish(int total);
    void PaintRows();

    int cursor_ = 0;  // next code word while compacting
};

}  // namespace morvak
