#include "barcode/Pdf417Encoder.h"

#include "tests/barcode/TwoDImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using morvak::Pdf417Encoder;

namespace {

// The drawing's settings: inverted bitmap, aspect 0.5, row height 3.
Pdf417Encoder Paint(const std::string& text, uint32_t extraOptions = 0)
{
    Pdf417Encoder e;
    e.text = text.c_str();
    e.textLength = static_cast<int>(text.size());
    e.options = Pdf417Encoder::kInverted | extraOptions;
    e.aspectRatio = 0.5f;
    e.rowHeight = 3.0f;
    e.Paint();
    return e;
}

Pdf417Encoder PaintRaw(int count, uint32_t options = 0, int columns = 0, int rows = 0)
{
    Pdf417Encoder e;
    e.codeWords[0] = count;
    for (int i = 1; i < count; ++i) e.codeWords[i] = i % 900;
    e.codeWordCount = count;
    e.options = Pdf417Encoder::kRawCodewords | Pdf417Encoder::kInverted | options;
    e.codeColumns = columns;
    e.codeRows = rows;
    e.aspectRatio = 0.5f;
    e.rowHeight = 3.0f;
    e.Paint();
    return e;
}

std::vector<int> Data(const Pdf417Encoder& e)
{
    return {e.codeWords.begin(), e.codeWords.begin() + e.codeWords[0]};
}

bool Has(const std::vector<int>& words, int word)
{
    return std::find(words.begin() + 1, words.end(), word) != words.end();
}

}  // namespace

TEST(Pdf417Encoder, CodeWordsOfSmallTexts)
{
    struct Row {
        const char* name;
        std::string text;
        std::vector<int> data;  // length descriptor first
    } rows[] = {
        {"empty text", "", {1}},
        {"Ab: values 0, 27, 1, 29", "Ab", {3, 27, 59}},
        {"thirteen digits", "1234567890128", {7, 902, 17, 110, 836, 811, 228}},
        {"six bytes latch 924", "\x80\x81\x82\x83\x84\x85", {7, 924, 0, 0, 0, 0, 0}},
    };
    rows[3].data = {7, 924};
    {
        uint64_t v = 0x808182838485ull;
        std::vector<int> words(5);
        for (int k = 4; k >= 0; --k, v /= 900) words[k] = static_cast<int>(v % 900);
        rows[3].data.insert(rows[3].data.end(), words.begin(), words.end());
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pdf417Encoder e = Paint(row.text);
        ASSERT_EQ(e.error, Pdf417Encoder::kNone);
        EXPECT_EQ(Data(e), row.data);
    }
}

TEST(Pdf417Encoder, SegmentingChoosesCompaction)
{
    struct Row {
        const char* name;
        std::string text;
        bool numericLatch, byteShift, byteLatch;
    } rows[] = {
        {"twelve digits alone", "123456789012", true, false, false},
        {"seven digits alone", "1234567", false, false, false},
        {"twelve digits in text", "AB123456789012CD", false, false, false},
        {"thirteen digits in text", "AB1234567890123CD", true, false, false},
        {"one byte between texts", "ab\x80z", false, true, false},
        {"bytes between short texts", "a\x80\x81z", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto words = Data(Paint(row.text));
        EXPECT_EQ(Has(words, 902), row.numericLatch);
        EXPECT_EQ(Has(words, 913), row.byteShift);
        EXPECT_EQ(Has(words, 901) || Has(words, 924), row.byteLatch);
    }
}

TEST(Pdf417Encoder, SizeFromAspectRatio)
{
    struct Row {
        const char* name;
        Pdf417Encoder e;
        int columns, rows, level;
    } rows[] = {
        {"empty text", Paint(""), 1, 9, 2},
        {"10 code words", PaintRaw(10), 1, 18, 2},
        {"100 code words", PaintRaw(100), 5, 24, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pdf417Encoder& e = row.e;
        ASSERT_EQ(e.error, Pdf417Encoder::kNone);
        EXPECT_EQ(e.codeColumns, row.columns);
        EXPECT_EQ(e.codeRows, row.rows);
        EXPECT_EQ(e.errorLevel, row.level);
        EXPECT_EQ(e.bitColumns, 17 * row.columns + 69);
        EXPECT_EQ(e.codeWordCount, row.columns * row.rows);
        EXPECT_EQ(e.codeWords[0] + (2 << row.level), e.codeWordCount);
    }
    const Pdf417Encoder hundred = PaintRaw(100);
    EXPECT_EQ(hundred.codeWords[0], 104);
    EXPECT_EQ(std::vector<int>(hundred.codeWords.begin() + 100, hundred.codeWords.begin() + 104),
              std::vector<int>(4, 900));
}

TEST(Pdf417Encoder, GivenShapeRaisesErrorLevelOrClamps)
{
    constexpr uint32_t rect = Pdf417Encoder::kFixedRectangle;
    struct Row {
        const char* name;
        int count;
        uint32_t options;
        int columns, rows;
        int wantColumns, wantRows, level;
    } rows[] = {
        {"10 x 30 leaves 290", 10, rect, 10, 30, 10, 30, 7},
        {"30 x 30 leaves 890", 10, rect, 30, 30, 30, 30, 8},
        {"20 x 60 is too many", 10, rect, 20, 60, 16, 58, 8},
        {"25 x 40 is too many", 10, rect, 25, 40, 29, 32, 8},
        {"2 x 3 is too small", 10, rect, 2, 3, 2, 9, 2},
        {"10 columns", 100, Pdf417Encoder::kFixedColumns, 10, 0, 10, 12, 3},
        {"10 rows", 100, Pdf417Encoder::kFixedRows | Pdf417Encoder::kFixedColumns, 10, 10, 12, 10, 3},
        {"1 row asks for 3", 10, Pdf417Encoder::kFixedRows, 0, 1, 6, 3, 2},
        {"level 0 given", 10, Pdf417Encoder::kGivenErrorLevel, 0, 0, 1, 12, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pdf417Encoder e = PaintRaw(row.count, row.options, row.columns, row.rows);
        ASSERT_EQ(e.error, Pdf417Encoder::kNone);
        EXPECT_EQ(e.codeColumns, row.wantColumns);
        EXPECT_EQ(e.codeRows, row.wantRows);
        EXPECT_EQ(e.errorLevel, row.level);
    }
}

TEST(Pdf417Encoder, ErrorsPaintNothing)
{
    struct Row {
        const char* name;
        Pdf417Encoder e;
        int error;
    } rows[] = {
        {"5,420 bytes in 926 code words", Paint(std::string(1850, 'A')), Pdf417Encoder::kNone},
        {"927 code words", Paint(std::string(1851, 'A')), Pdf417Encoder::kTextTooBig},
        {"5,421 bytes", Paint(std::string(5421, 'A')), Pdf417Encoder::kTextTooBig},
        {"5,420 digits", Paint(std::string(5420, '9')), Pdf417Encoder::kTextTooBig},
        {"raw count 0", PaintRaw(0), Pdf417Encoder::kInvalidCodewords},
        {"raw count 927", PaintRaw(927), Pdf417Encoder::kInvalidCodewords},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.e.error, row.error);
        EXPECT_EQ(row.e.bitMatrix.empty(), row.error != Pdf417Encoder::kNone);
        if (row.error != Pdf417Encoder::kNone) {
            EXPECT_EQ(row.e.bitColumns, 0);
        }
    }
    Pdf417Encoder mismatch = PaintRaw(5);
    mismatch.codeWords[0] = 4;
    mismatch.Paint();
    EXPECT_EQ(mismatch.error, Pdf417Encoder::kInvalidCodewords);
    Pdf417Encoder outOfRange = PaintRaw(5);
    outOfRange.codeWords[3] = 929;
    outOfRange.Paint();
    EXPECT_EQ(outOfRange.error, Pdf417Encoder::kInvalidCodewords);
}

// 86 modules in 11 bytes leave two spare bits per row, set once the matrix is inverted.
TEST(Pdf417Encoder, InvertedMatrixSetsSpareBits)
{
    const Pdf417Encoder inverted = Paint("");
    Pdf417Encoder plain;
    plain.text = "";
    plain.aspectRatio = 0.5f;
    plain.rowHeight = 3.0f;
    plain.Paint();
    ASSERT_EQ(inverted.bytesPerRow(), 11);
    ASSERT_EQ(inverted.bitMatrix.size(), plain.bitMatrix.size());
    for (size_t i = 0; i < plain.bitMatrix.size(); ++i) EXPECT_EQ(inverted.bitMatrix[i], static_cast<uint8_t>(~plain.bitMatrix[i]));
    for (int r = 0; r < inverted.codeRows; ++r) EXPECT_EQ(inverted.bitMatrix[r * 11 + 10] & 0x03, 0x03);
    EXPECT_EQ(inverted.modules(), plain.modules());
    // Start pattern, then the stop pattern's last module ends the row.
    EXPECT_EQ(plain.modules().toString().substr(0, 17), "XXXXXXXX.X.X.X...");
}

TEST(Pdf417Encoder, EachCompactionReadsBackWithZXing)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += static_cast<char>(0x80 + i % 128);
    std::string large;
    for (int i = 0; i < 1000; ++i) large += static_cast<char>("Ab1 .,;\x80z"[i % 9]);
    struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"text, all sub-modes", "Label No.5: Price $12.50 (tax-free) ~ [QDK] ok? a|b {x}\r\nEnd"},
        {"text with byte shift", "abc\x80xyz"},
        {"byte shift after an odd count", "ab\x80z"},
        {"byte shift from punctuation", ";<>\x80" "A;"},
        {"bytes", bytes},
        {"numeric", "12345678901234567890123456789012345678901234567890123"},
        {"mixed segments", "Serial 1234567890123456 \xE4\xB8\xAD\xE6\x96\x87 end"},
        {"large mixed", large},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pdf417Encoder e = Paint(row.text);
        ASSERT_EQ(e.error, Pdf417Encoder::kNone);
        const auto decoded = qdktest::DecodeBarcode(qdktest::RenderModules(e.modules(), 2, 2, 3));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.format, "PDF417");
        EXPECT_EQ(decoded.bytes, std::vector<uint8_t>(row.text.begin(), row.text.end()));
    }
}

// The symbol's code words, read as a polynomial from code word 0 down, vanish at 3^1 .. 3^E, the
// roots of the ISO/IEC 15438 generator.
TEST(Pdf417Encoder, ErrorCorrectionCodeWordsAreRootsOfTheGenerator)
{
    const Pdf417Encoder symbols[] = {
        PaintRaw(10), PaintRaw(100), PaintRaw(10, Pdf417Encoder::kFixedRectangle, 10, 30),
        PaintRaw(10, Pdf417Encoder::kFixedRectangle, 30, 30), Paint(std::string(700, 'x')),
    };
    for (const Pdf417Encoder& e : symbols) {
        SCOPED_TRACE(testing::Message() << "level " << e.errorLevel);
        ASSERT_EQ(e.error, Pdf417Encoder::kNone);
        int root = 1;
        for (int i = 1; i <= (2 << e.errorLevel); ++i) {
            root = root * 3 % 929;
            int value = 0;
            for (int k = 0; k < e.codeWordCount; ++k) value = (value * root + e.codeWords[k]) % 929;
            ASSERT_EQ(value, 0) << "root 3^" << i;
        }
    }
}
