/*
 * Checks the QR encoder by encoding text, drawing its module matrix at four pixels a module and
 * reading it back through the test decoder. The tests also compare version, symbol size, mask,
 * mode segments and version-information modules with expected values. Each test builds a fresh
 * QrEncoder and calls EncodeData or Fits with level, version, automatic growth, mask and text, and
 * only then reads version(), symbolSize(), mask(), matrix(), module() and segments(). A failed
 * encode is expected to leave symbolSize() at 0.
 */
#include "barcode/QrEncoder.h"

#include "tests/barcode/TwoDImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using morvak::QrEncoder;

namespace {

// Error-correction levels as the integer indices EncodeData takes; the capacity rows below are
// ordered the same way, so capacity[level] picks the right column.
constexpr int L = 0, M = 1, Q = 2, H = 3;

// Copies the raw chars with no conversion, so UTF-8 input compares byte for byte with the
// decoder's bytes.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

qdktest::Decoded Decode(const QrEncoder& qr)
{
    // Every read-back in this file renders at 4 pixels per module.
    return qdktest::DecodeBarcode(qdktest::RenderModules(qr.matrix(), 4));
}

// The 18 version-information modules of the top-right block, bit i at (size - 11 + i % 3, i / 3),
// and of the bottom-left block at the mirrored place.
int VersionBits(const QrEncoder& qr, bool topRight)
{
    int bits = 0;
    // Bit i goes to row i / 3 and to one of three columns starting 11 from the far edge; for
    // version 7 (size 45), bit 4 is module (35, 1) top right and (1, 35) bottom left.
    for (int i = 0; i < 18; ++i) {
        const int a = qr.symbolSize() - 11 + i % 3;
        const int b = i / 3;
        if (topRight ? qr.module(a, b) : qr.module(b, a)) bits |= 1 << i;
    }
    return bits;
}

}  // namespace

// 8-bit capacities from the ISO/IEC 18004 data capacity table: the capacity fits the requested
// version exactly, one byte more does not; the full symbol reads back with ZXing.
TEST(QrEncoder, ByteCapacityOfEachLevelRoundTripsThroughZXing)
{
    struct Row {
        int version;
        int capacity[4];  // L, M, Q, H
    };
    const Row rows[] = {
        {1, {17, 14, 11, 7}},         {7, {154, 122, 86, 64}},        {10, {271, 213, 151, 119}},
        {27, {1465, 1125, 805, 625}}, {40, {2953, 2331, 1663, 1273}},
    };
    for (const Row& row : rows) {
        for (int level : {L, M, Q, H}) {
            SCOPED_TRACE(testing::Message() << "version " << row.version << " level " << level);
            std::string text;
            // Lowercase letters cycling a to z stay in byte mode, so the character count equals
            // the table's 8-bit capacity.
            for (int i = 0; i < row.capacity[level]; ++i) text += static_cast<char>('a' + i % 26);
            QrEncoder qr;
            // Fixed version with growth off, and mask -1 so the encoder picks the mask itself.
            ASSERT_TRUE(qr.EncodeData(level, row.version, false, -1, text.c_str()));
            EXPECT_EQ(qr.version(), row.version);
            // Side length is 4 modules per version plus 17, e.g. 21 for version 1 and 177 for
            // version 40.
            EXPECT_EQ(qr.symbolSize(), 4 * row.version + 17);
            const auto decoded = Decode(qr);
            ASSERT_TRUE(decoded.ok);
            EXPECT_EQ(decoded.format, "QRCode");
            EXPECT_EQ(decoded.bytes, Bytes(text));
            const std::string oneMore = text + "z";
            // One character over capacity must fail at the same version because growth is off.
            EXPECT_FALSE(QrEncoder().EncodeData(level, row.version, false, -1, oneMore.c_str()));
        }
    }
}

TEST(QrEncoder, EachForcedMaskIsUsedAndReads)
{
    const std::string text = "QDK label 2026-12-14 No.0042 https://example.com/a?b=c";
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        QrEncoder qr;
        // Version 0 lets the encoder choose the smallest version that fits, while each mask from 0
        // to 7 is forced in turn on the same data.
        ASSERT_TRUE(qr.EncodeData(M, 0, false, mask, text.c_str()));
        EXPECT_EQ(qr.mask(), mask);
        const auto decoded = Decode(qr);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.bytes, Bytes(text));
    }
}

TEST(QrEncoder, PenaltyChoosesOneMaskAndKeepsItStable)
{
    QrEncoder a;
    QrEncoder b;
    ASSERT_TRUE(a.EncodeData(Q, 5, false, -1, "HELLO WORLD 12345"));
    // a picks its mask by penalty and b forces that same mask, so equal matrices show the choice
    // is repeatable and forcing builds the identical symbol.
    ASSERT_TRUE(b.EncodeData(Q, 5, false, a.mask(), "HELLO WORLD 12345"));
    EXPECT_GE(a.mask(), 0);
    EXPECT_LE(a.mask(), 7);
    EXPECT_EQ(a.matrix(), b.matrix());
    EXPECT_TRUE(Decode(a).ok);
}

TEST(QrEncoder, VersionChoiceAndFailures)
{
    const std::string thirtyA(30, 'A');
    struct Row {
        const char* name;
        std::string text;
        int level, version;
        bool autoExtent;
        // The Fits and EncodeData arguments of each row, with the version both should end at, or 0
        // when both must fail.
        int expected;  // 0 = fails
    } rows[] = {
        {"ten digits at M", "0123456789", M, 0, false, 1},
        {"empty text", "", M, 0, true, 0},
        {"30 letters at H in version 1", thirtyA, H, 1, false, 0},
        {"30 letters at H grown", thirtyA, H, 1, true, 3},
        {"larger version stays", "short", L, 10, false, 10},
        {"too large for version 40", std::string(2954, 'x'), L, 0, true, 0},
        {"7089 digits fill version 40", std::string(7089, '7'), L, 0, false, 40},
        {"7090 digits", std::string(7090, '7'), L, 0, true, 0},
        {"version 41", "1", L, 41, true, 0},
        {"level 4", "1", 4, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto check = std::make_unique<QrEncoder>();  // tens of kilobytes: not on the stack
        // Fits must agree with EncodeData on every row, including level 4, version 41 and
        // over-long text.
        EXPECT_EQ(check->Fits(row.level, row.version, row.autoExtent, -1, row.text.c_str(), row.text.size()),
                  row.expected != 0);
        QrEncoder qr;
        const bool ok = qr.EncodeData(row.level, row.version, row.autoExtent, -1, row.text.c_str());
        EXPECT_EQ(ok, row.expected != 0);
        if (!ok) {
            // A failed encode leaves no symbol behind.
            EXPECT_EQ(qr.symbolSize(), 0);
            continue;
        }
        EXPECT_EQ(qr.version(), row.expected);
        EXPECT_EQ(qr.symbolSize(), 4 * row.expected + 17);
    }
}

TEST(QrEncoder, ModeSegments)
{
    using S = QrEncoder::Segment;
    // Expected (mode, length) segments, lengths in bytes: the two Chinese characters are one byte
    // segment of 6 UTF-8 bytes, and ab12 stays one byte segment while nine digits after abc get a
    // numeric segment of their own.
    struct Row {
        const char* text;
        std::vector<S> segments;
    } rows[] = {
        {"0123456789", {{QrEncoder::kNumeric, 10}}},
        {"A1", {{QrEncoder::kAlphanumeric, 2}}},
        {"ab12", {{QrEncoder::kByte, 4}}},
        {"abc123456789", {{QrEncoder::kByte, 3}, {QrEncoder::kNumeric, 9}}},
        {"HELLO 123456789012", {{QrEncoder::kAlphanumeric, 6}, {QrEncoder::kNumeric, 12}}},
        {"中文", {{QrEncoder::kByte, 6}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        QrEncoder qr;
        ASSERT_TRUE(qr.EncodeData(M, 0, false, -1, row.text));
        EXPECT_EQ(qr.segments(), row.segments);
    }
}

// Version information is BCH(18,6) of the version (ISO/IEC 18004 Annex D: 0x07C94 for version 7,
// 0x28C69 for 40), in both blocks.
TEST(QrEncoder, VersionSevenAndAboveCarryVersionInformation)
{
    const std::pair<int, int> rows[] = {{7, 0x07C94}, {27, 0x1B08E}, {40, 0x28C69}};
    for (const auto& [version, bits] : rows) {
        SCOPED_TRACE(version);
        QrEncoder qr;
        ASSERT_TRUE(qr.EncodeData(L, version, false, -1, "1"));
        EXPECT_EQ(VersionBits(qr, true), bits);
        EXPECT_EQ(VersionBits(qr, false), bits);
    }
}

// UTF-8 stays in 8-bit mode, so a reader gets the same text back, even for byte pairs that look
// like Shift JIS kanji (文是 is E6 96 87 E6 98 AF).
TEST(QrEncoder, ChineseTextReadsBackUnchanged)
{
    for (const char* text : {"中文", "标签 Label No.5 中文 123", "文是文是文是文是", "价格：￥99，编号ABC-123。"}) {
        SCOPED_TRACE(text);
        QrEncoder qr;
        ASSERT_TRUE(qr.EncodeData(M, 0, false, -1, text));
        const auto decoded = Decode(qr);
        ASSERT_TRUE(decoded.ok);
        // The text compare checks how the decoder reads the charset; the byte compare checks the
        // payload itself.
        EXPECT_EQ(decoded.text, text);
        EXPECT_EQ(decoded.bytes, Bytes(text));
    }
}

// More classes changes than the 2,956 data code words: the segment list grows with the input.
TEST(QrEncoder, ManyShortSegmentsBeforeJoining)
{
    std::string text;
    // 3000 alternating A and 1 give 3000 one-character runs; they fold into one alphanumeric
    // segment of 2999, and the last 1 joins the 2000 nines in a numeric segment of 2001.
    for (int i = 0; i < 3000; ++i) text += (i % 2 == 0) ? "A" : "1";
    text += std::string(2000, '9');
    QrEncoder qr;
    ASSERT_TRUE(qr.EncodeData(L, 0, false, -1, text.c_str()));
    const std::vector<QrEncoder::Segment> joined = {{QrEncoder::kAlphanumeric, 2999}, {QrEncoder::kNumeric, 2001}};
    EXPECT_EQ(qr.segments(), joined);
    // 5000 characters at level L need the largest version.
    EXPECT_EQ(qr.version(), 40);
    const auto decoded = Decode(qr);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.bytes, Bytes(text));
}
