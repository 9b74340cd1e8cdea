/*
 * Checks that ByteReader and ByteWriter keep their byte layouts exactly and fail correctly on bad
 * input. The reader reads little-endian values, refuses any count that is negative, too large or
 * overflowing, and stops for good at its first failure. The writer cuts fixed text fields between
 * UTF-8 characters, writes tails with a closing NUL, and writes a LOGFONTW as 92 bytes. A font
 * written, read and written again comes back byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/StoredFont.h"

namespace byte_io_test {

using namespace morvak;

TEST(ByteReader, ReadsLittleEndianAndFailsForGoodPastTheEnd)
{
    // The bytes are 0x12345678 stored little-endian, four 0xFF bytes for −1, 0x3FC00000 for 1.5f,
    // and one spare byte.
    const std::vector<uint8_t> bytes = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0xAB};
    ByteReader in(bytes);
    EXPECT_EQ(in.U32(), 0x12345678u);
    EXPECT_EQ(in.I32(), -1);
    EXPECT_EQ(in.F32(), 1.5f);
    EXPECT_EQ(in.Remaining(), 1);
    // A short read gives 0 and does not advance the position, which stays at 12. The error names
    // the offset where the read failed.
    EXPECT_EQ(in.I32(), 0);  // 4 bytes wanted, 1 left
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.Position(), 12);
    const std::string first = in.Error();
    EXPECT_NE(first.find("offset 12"), std::string::npos) << first;
    // Once failed, the reader stays failed: a byte is still there, but U8 returns 0 and the first
    // error text is kept.
    EXPECT_EQ(in.U8(), 0);  // the last byte is not handed out after a failure
    EXPECT_EQ(in.Error(), first);
}

TEST(ByteReader, RefusesNegativeHugeAndOverflowingCounts)
{
    // With 64 bytes, Need(65) is one too many. NeedItems(6, 12) asks for 72 bytes, while
    // NeedItems(5, 12) asks for 60 and fits.
    const std::vector<uint8_t> bytes(64, 7);
    struct Case {
        const char* name;
        bool (*check)(ByteReader&);
    } cases[] = {
        {"negative length", [](ByteReader& in) { return in.Need(-1, "x"); }},
        {"one byte too many", [](ByteReader& in) { return in.Need(65, "x"); }},
        {"largest int64", [](ByteReader& in) { return in.Need(std::numeric_limits<int64_t>::max(), "x"); }},
        {"items past the end", [](ByteReader& in) { return in.NeedItems(6, 12, "x"); }},
        {"items whose byte count overflows",
         [](ByteReader& in) { return in.NeedItems(int64_t(1) << 62, 12, "x"); }},
        {"negative item count", [](ByteReader& in) { return in.NeedItems(-1, 12, "x"); }},
        {"seek past the end", [](ByteReader& in) { return in.Seek(65); }},
        {"seek before the start", [](ByteReader& in) { return in.Seek(-1); }},
        {"negative tail", [](ByteReader& in) { return !in.Tail(-3, "x").empty() || in.Ok(); }},
        {"tail past the end", [](ByteReader& in) { return !in.Tail(65, "x").empty() || in.Ok(); }},
        {"largest tail", [](ByteReader& in) { return !in.BlobTail(0x7FFFFFFF, "x").empty() || in.Ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader in(bytes);
        EXPECT_FALSE(c.check(in));
        EXPECT_FALSE(in.Ok());
    }
    ByteReader in(bytes);
    EXPECT_TRUE(in.NeedItems(5, 12, "x"));
    // Seeking to 64, exactly the end, is allowed, and so is needing 0 bytes there.
    EXPECT_TRUE(in.Seek(64));
    EXPECT_TRUE(in.Need(0, "x"));
    EXPECT_TRUE(in.Ok());
}

TEST(ByteWriter, FixedTextKeepsAtMost49BytesCutBetweenCharacters)
{
    // The field is 50 bytes wide and the last byte is always NUL, so at most 49 bytes of text fit.
    const std::string a49(49, 'a');
    const std::string zhong = "中";  // 3 bytes
    const std::string emoji = "\xF0\x9F\x98\x80";  // 4 bytes
    struct Case {
        const char* name;
        std::string text;
        std::string stored;
    } cases[] = {
        {"empty", "", ""},
        {"exactly 49 bytes", a49, a49},
        {"50 bytes cut to 49", a49 + "b", a49},
        {"a 3-byte character across the limit", std::string(47, 'a') + zhong, std::string(47, 'a')},
        {"a 3-byte character ending at the limit", std::string(46, 'a') + zhong + "x", std::string(46, 'a') + zhong},
        {"a 4-byte character across the limit", std::string(46, 'a') + emoji, std::string(46, 'a')},
        {"17 Chinese characters keep 16", [&] { std::string s; for (int i = 0; i < 17; ++i) s += zhong; return s; }(),
         [&] { std::string s; for (int i = 0; i < 16; ++i) s += zhong; return s; }()},
        {"stray continuation bytes are cut by count", std::string(60, '\x80'), std::string(49, '\x80')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter out;
        out.FixedText(c.text, 50);
        ASSERT_EQ(out.Size(), 50);
        EXPECT_EQ(out.Bytes()[49], 0);  // a NUL always ends the field
        std::vector<uint8_t> expected(c.stored.begin(), c.stored.end());
        expected.resize(50, 0);
        EXPECT_EQ(out.Bytes(), expected);
        ByteReader in(out.Bytes());
        // Reading the field back returns the stored text without its padding.
        EXPECT_EQ(in.FixedText(50), c.stored);
    }
}

TEST(ByteWriter, TailsCountTheirNulAndEmptyTextsAreAbsent)
{
    // The length counts the closing NUL, so "条码" is 2 × 3 + 1 = 7, and an empty text has length 0
    // and writes no bytes.
    EXPECT_EQ(ByteWriter::TailLength(""), 0);
    EXPECT_EQ(ByteWriter::TailLength("条码"), 7);
    ByteWriter out;
    out.Tail("");
    out.Tail("ab");
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{'a', 'b', 0}));
    // A reader takes a tail's bytes up to its first NUL.
    const std::vector<uint8_t> bytes = {'x', 0, 'y', 'z'};
    ByteReader in(bytes);
    // Four bytes are asked for, but the text stops at the first NUL.
    EXPECT_EQ(in.Tail(4, "tail"), "x");
    EXPECT_TRUE(in.Ok());
}

TEST(StoredFont, SongTiWithEveryMemberSetSurvivesAll92Bytes)
{
    LOGFONTW lf;
    lf.lfHeight = 318;
    lf.lfWidth = -7;
    lf.lfEscapement = 900;
    lf.lfOrientation = -900;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 2;
    lf.lfStrikeOut = 3;
    lf.lfCharSet = 134;  // GB2312
    lf.lfOutPrecision = 4;
    lf.lfClipPrecision = 5;
    lf.lfQuality = 6;
    lf.lfPitchAndFamily = 0x31;
    const std::u16string face = u"宋体";
    std::memcpy(lf.lfFaceName, face.data(), face.size() * 2);
    lf.lfFaceName[31] = u'\xFFFF';  // units after the NUL are kept too

    ByteWriter out;
    out.LogFont(lf);
    // 92 bytes are five 4-byte LONGs (20), eight 1-byte flags (28), then 32 UTF-16 face units
    // (92).
    ASSERT_EQ(out.Size(), 92);
    const std::vector<uint8_t>& b = out.Bytes();
    // Spot checks against the Windows layout: weight at 16, flags at 20..27, face name at 28.
    EXPECT_EQ(b[16], 700 & 0xFF);
    EXPECT_EQ(b[17], 700 >> 8);
    EXPECT_EQ(b[23], 134);
    EXPECT_EQ(b[27], 0x31);
    EXPECT_EQ(b[28], 0x8B);  // 宋 U+5B8B
    EXPECT_EQ(b[29], 0x5B);
    EXPECT_EQ(b[30], 0x53);  // 体 U+4F53
    EXPECT_EQ(b[31], 0x4F);
    // Byte 90 is the low byte of face unit 31, at 28 + 31 × 2.
    EXPECT_EQ(b[90], 0xFF);

    ByteReader in(b);
    const StoredFont back = in.LogFont();
    EXPECT_TRUE(in.Ok());
    // The whole struct is compared, so every member and every face unit, even those after the NUL,
    // must survive.
    EXPECT_EQ(std::memcmp(static_cast<const LOGFONTW*>(&back), &lf, sizeof lf), 0);
    EXPECT_EQ(back, StoredFont(lf));
    ByteWriter again;
    again.LogFont(back);
    // Writing the read font again gives the same 92 bytes.
    EXPECT_EQ(again.Bytes(), b);
}

}  // namespace byte_io_test
