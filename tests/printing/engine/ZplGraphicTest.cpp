// ZPL graphic data and field data: the repeat compression against hand-counted texts and a decoder
// written from the format, ~DG headers, and the escaping of field data.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <string>

#include "printing/engine/ZplFieldData.h"
#include "printing/engine/ZplGraphic.h"
#include "tests/printing/engine/ZplStreamDecoder.h"

namespace zpl_graphic_test {

namespace {

using namespace morvak;

// ZplHexCompress appends to `out`. Seeding "x" and then dropping it checks that it appends rather
// than overwrites, and returns only what it added.
std::string Compressed(const std::string& hex)
{
    std::string out = "x";
    ZplHexCompress(hex, out);
    return out.substr(1);
}

TEST(ZplHexCompress, RunsBecomeRepeatCharacters)
{
    // Counts add up from the letters: G–Y give 1–19 and g–z give 20–400. For example, 8 F then 2
    // zeros gives "NFH0". 39 F gives g(20)+Y(19) "gYF". 45 zeros gives h(40)+K(5). 1000 zeros
    // gives z+z+p = 400+400+200. A single digit gets no count letter.
    const struct {
        std::string hex;
        std::string expected;
    } rows[] = {
        {"FFFFFFFF00", "NFH0"},
        {"0F", "0F"},
        {std::string(20, '0'), "g0"},
        {std::string(21, '0'), "gG0"},
        {std::string(39, 'F'), "gYF"},
        {std::string(45, '0'), "hK0"},
        {std::string(400, '0'), "z0"},
        {std::string(419, 'A'), "zYA"},
        {std::string(1000, '0'), "zzp0"},
        {"0123", "0123"},
        {"", ""},
    };
    // A failure prints the input's length, since long runs are hard to count by eye.
    for (const auto& row : rows) EXPECT_EQ(Compressed(row.hex), row.expected) << row.hex.size() << " " << row.hex;
}

TEST(ZplHexCompress, RandomTextsExpandBack)
{
    // A fixed seed makes every round reproducible.
    std::mt19937 random(21);
    for (int round = 0; round < 200; ++round) {
        std::string hex;
        const int runs = static_cast<int>(random() % 40);
        for (int r = 0; r < runs; ++r)
            hex.append(random() % 3 == 0 ? random() % 900 + 1 : random() % 4 + 1, "0123456789ABCDEF"[random() % 16]);
        const std::string compressed = Compressed(hex);
        EXPECT_EQ(zpltest::ExpandHex(compressed), hex);
        // Compression never makes the text longer; short runs stay as plain digits.
        EXPECT_LE(compressed.size(), hex.size());
    }
}

TEST(ZplDownloadGraphic, HeaderCountsWholeRowsAndTheDataDecodes)
{
    // 10 × 3: rows of 4 bytes, the padding written as it is.
    QImage mono(10, 3, QImage::Format_Mono);
    // A new QImage's buffer is not initialized, and the padding bytes are written out, so every
    // byte of each scanline is zeroed.
    for (int y = 0; y < mono.height(); ++y) std::fill_n(mono.scanLine(y), mono.bytesPerLine(), 0);
    mono.setPixel(0, 0, 1);
    mono.setPixel(9, 2, 1);
    std::string out;
    ASSERT_TRUE(ZplDownloadGraphic(mono, "TEMP.GRF", out));
    // Qt pads each 10-pixel row to 4 bytes, so there are 3 × 4 = 12 bytes ("00012", "004"). Pixel
    // (0,0) gives 0x80; pixel (9,2) gives 0x40 in row 2, byte 1. That leaves 17 zeros between them
    // (W) and 5 after (K).
    EXPECT_EQ(out, "~DGR:TEMP.GRF,00012,004,8W04K0");
    EXPECT_EQ(zpltest::ExpandHex(out.substr(24)), "800000000000000000400000");

    std::string nothing;
    // A null image and a non-mono format are both refused, and nothing is appended to `out`.
    EXPECT_FALSE(ZplDownloadGraphic(QImage(), "TEMP.GRF", nothing));
    EXPECT_FALSE(ZplDownloadGraphic(QImage(4, 4, QImage::Format_RGB32), "TEMP.GRF", nothing));
    EXPECT_TRUE(nothing.empty());
}

// Runs of equal bytes, within rows and across them, in pictures of many widths: the data decodes to
// every row's bytes, padding included, and is the repeat compression of their hex.
TEST(ZplDownloadGraphic, RunsAcrossRowsDecodeToEveryByte)
{
    std::mt19937 random(3);
    const uint8_t bytes[] = {0x00, 0xFF, 0x0F, 0xF0, 0x5A, 0x11};
    for (int round = 0; round < 40; ++round) {
        // Widths of 1–70 pixels give strides of one or more 4-byte words, with and without
        // padding.
        QImage mono(static_cast<int>(random() % 70) + 1, static_cast<int>(random() % 9) + 1, QImage::Format_Mono);
        uint8_t byte = 0;
        for (int y = 0; y < mono.height(); ++y)
            for (int i = 0; i < mono.bytesPerLine(); ++i) {
                // The byte changes on about one draw in five, so runs span byte, padding and row
                // boundaries.
                if (random() % 5 == 0) byte = bytes[random() % std::size(bytes)];
                mono.scanLine(y)[i] = byte;
            }
        std::string hex;
        for (int y = 0; y < mono.height(); ++y)
            for (int i = 0; i < mono.bytesPerLine(); ++i) {
                hex += "0123456789ABCDEF"[mono.constScanLine(y)[i] >> 4];
                hex += "0123456789ABCDEF"[mono.constScanLine(y)[i] & 0x0F];
            }
        std::string out;
        ASSERT_TRUE(ZplDownloadGraphic(mono, "R.GRF", out));
        // The hex data follows the last comma of the ~DG header.
        const std::string data = out.substr(out.rfind(',') + 1);
        EXPECT_EQ(zpltest::ExpandHex(data), hex) << mono.width() << " x " << mono.height();
        // Matching the compression of all rows joined shows that runs are not cut at row ends.
        EXPECT_EQ(data, Compressed(hex));
    }
}

TEST(ZplFieldData, CommandCharactersAreEscaped)
{
    // A `^`, `~`, `_`, control character or NUL turns on ^FH, and each of these is written as `_`
    // plus two hex digits. Without one of them, `_` stays raw ("AB_12"). Bytes of 0x80 and above,
    // such as UTF-8, pass through unchanged.
    const struct {
        std::string data;
        std::string expected;
    } rows[] = {
        {"A^XA~JR_1\r", "^FH^FDA_5EXA_7EJR_5F1_0D"},
        {"AB_12", "^FDAB_12"},
        {"", "^FD"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "^FD\xE4\xB8\xAD\xE6\x96\x87"},
        {std::string("a\0b", 3), "^FH^FDa_00b"},
        {"\t_\x1F", "^FH^FD_09_5F_1F"},
    };
    for (const auto& row : rows) {
        std::string out;
        AppendZplFieldData(row.data, out);
        EXPECT_EQ(out, row.expected) << row.data;
    }
}

}  // namespace

}  // namespace zpl_graphic_test
