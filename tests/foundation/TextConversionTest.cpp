/*
 * Checks the text helpers against fixed tables and, where the tools are present, against Qt, iconv
 * and the base64 tool. It covers UTF-8 and UTF-16 conversion both ways with U+FFFD for bad input,
 * ANSI output in the code page chosen by SetAnsiCodePage with '?' for unmappable characters, hex,
 * URL, HTML and Base64 encoding, Base64 decoding, integer parsing and half-away rounding. Most
 * cases seed the output with a stale value first, so each one also shows whether a function
 * clears, overwrites or leaves alone its output on empty or failing input. The code page is
 * process-wide state: the tests that change it set GBK again before they end, and the GBK tests
 * rely on that value.
 */
#include "foundation/TextConversion.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QByteArray>

namespace text_conversion_test {

using namespace morvak;

namespace {

// Builds the QString straight from raw UTF-16 units without validating them, so lone or reversed
// surrogates in the tables reach the functions under test unchanged.
QString Units(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

// Views the QString's storage as char16_t for the pointer-and-length functions; the pointer stays
// valid only while text lives and is not modified.
const char16_t* Utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Gives SCOPED_TRACE a readable label, so a failing case names its input even when that input
// holds invalid UTF-8 or NUL bytes.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    BytesToHex(reinterpret_cast<const uint8_t*>(bytes.data()), int64_t(bytes.size()), hex);
    return hex;
}

}  // namespace

// Each case goes through both the vector form, whose bool result is checked, and the QString
// wrapper. Empty input returns false yet still empties the output. Every invalid byte becomes its
// own U+FFFD, rather than one replacement per bad sequence.
TEST(TextConversionTest, Utf8ToWideReplacesEachInvalidByte)
{
    struct Case {
        std::string utf8;
        std::u16string wide;
        bool ok;
    };
    // Worked example: "\xE4\xB8" followed by 'b' is a three-byte lead cut short after one
    // continuation, so it yields two U+FFFD, one per byte, and then 'b'. The overlong, surrogate
    // and above-range forms likewise give one replacement per byte: 2, 3 and 4.
    const Case cases[] = {
        {"", u"", false},
        {"A", u"A", true},
        {"\xC3\xA9", u"\u00E9", true},
        {"\xE4\xB8\xAD", u"\u4E2D", true},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
        {"\xFF\xFE", u"\xFFFD\xFFFD", true},
        {"a\xE4\xB8"
         "b",
         u"a\xFFFD\xFFFD"
         "b",
         true},                                                   // truncated sequence
        {"\xC0\x80", u"\xFFFD\xFFFD", true},                      // overlong NUL
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD", true},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", true},  // above U+10FFFF
        {"\x80"
         "x",
         u"\xFFFD"
         "x",
         true},                                                      // stray continuation byte
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},  // an explicit length keeps NULs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.utf8));
        // Seeded with a stale unit to prove the output vector is replaced, not appended to.
        std::vector<char16_t> units{u'x'};
        // The explicit length lets the last case's embedded NUL through instead of ending the
        // input there.
        EXPECT_EQ(Utf8ToWideChars(c.utf8.data(), int64_t(c.utf8.size()), units), c.ok);
        EXPECT_EQ(std::u16string(units.begin(), units.end()), c.wide);
        QString wide = "old";
        Utf8StringToWideInto(c.utf8, wide);
        EXPECT_EQ(wide, Units(c.wide));
    }
}

// Mirrors the test above in the other direction. A high surrogate at the end, one followed by a
// non-surrogate, or a low one before a high one each become the three-byte U+FFFD. A proper pair
// becomes a single four-byte sequence.
TEST(TextConversionTest, WideToUtf8ReplacesUnpairedSurrogates)
{
    struct Case {
        std::u16string wide;
        std::string utf8;
        bool ok;
    };
    // The third case sits on the points where UTF-8 length changes: U+07FF is the last two-byte
    // value, U+0800 the first three-byte one and U+FFFF the last. The pair DBFF DFFF is U+10FFFF,
    // the largest code point.
    const Case cases[] = {
        {u"", "", false},
        {u"\u00E9", "\xC3\xA9", true},
        {u"\u07FF\u0800\uFFFF", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", true},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80", true},
        {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", true},
        {u"\xD83D", "\xEF\xBF\xBD", true},
        {u"\xD83D"
         "a",
         "\xEF\xBF\xBD"
         "a",
         true},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD", true},  // reversed pair
    };
    for (const Case& c : cases) {
        // The trace shows the converter's own output, which helps most when that output is the
        // thing that is wrong.
        SCOPED_TRACE(Hex(WideStringToUtf8(Units(c.wide))));
        std::vector<uint8_t> bytes{1};
        EXPECT_EQ(WideToUtf8Chars(c.wide.data(), int64_t(c.wide.size()), bytes), c.ok);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.utf8);
        std::string narrow = "old";
        WideStringToUtf8Into(Units(c.wide), narrow);
        EXPECT_EQ(narrow, c.utf8);
    }
}

// Builds every scalar value from U+0001 to U+10FFFF, skipping the surrogate block. The encoder
// must match Qt's toUtf8 byte for byte, and the decoder must restore the string. Starting at 1
// keeps a NUL out of the string.
TEST(TextConversionTest, EveryCodePointMatchesQtAndRoundTrips)
{
    QString all;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        // fromUcs4 turns a code point above U+FFFF into two UTF-16 units, so the string also
        // exercises every surrogate pair.
        if (cp < 0xD800 || cp > 0xDFFF) all.append(QString::fromUcs4(&cp, 1));
    }
    const std::string utf8 = WideStringToUtf8(all);
    const QByteArray expected = all.toUtf8();
    // ASSERT rather than EXPECT, so the round trip is never checked on bytes already known to be
    // wrong.
    ASSERT_EQ(utf8, std::string(expected.constData(), size_t(expected.size())));
    EXPECT_EQ(Utf8StringToWide(utf8), all);
}

// A null C string yields an empty result rather than failing. Utf8ToWideChars given null with a
// non-zero length returns false and still clears its output.
TEST(TextConversionTest, NulTerminatedAndNullInputs)
{
    EXPECT_EQ(Utf8CStringToWide("\xE4\xB8\xAD\xE6\x96\x87"), QString::fromUtf8("中文"));
    EXPECT_EQ(WideCStringToUtf8(u"\u4E2D\u6587"), "中文");
    EXPECT_TRUE(Utf8CStringToWide(nullptr).isEmpty());
    EXPECT_TRUE(WideCStringToUtf8(nullptr).empty());
    QString wide = "old";
    // An empty C string clears a non-empty target.
    Utf8CStringToWideInto("", wide);
    EXPECT_TRUE(wide.isEmpty());
    std::vector<char16_t> units{u'x'};
    EXPECT_FALSE(Utf8ToWideChars(nullptr, 5, units));
    EXPECT_TRUE(units.empty());
}

// Compares WideToAnsi with iconv's UTF-8 to GBK output on mixed CJK, Latin, symbols and control
// characters. It is skipped when iconv is missing, and it requires the code page to still be GBK.
TEST(TextConversionTest, WideToAnsiMatchesIconvGbk)
{
    if (!qdktest::HaveTool("iconv")) QDK_SKIP_MISSING_TOOL() << "iconv not installed";
    ASSERT_EQ(AnsiCodePage(), "GBK");
    const QString text = QString::fromUtf8("标签 Label 123 宋体 黑体 ￥ é ① 「」 ·—€ ~\t\r\n");
    const std::string utf8 = WideStringToUtf8(text);
    // iconv receives the UTF-8 form of the same QString, so both converters start from identical
    // text.
    const qdktest::CommandResult iconv = qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GBK"}, utf8);
    ASSERT_EQ(iconv.exitCode, 0) << iconv.err;
    std::vector<uint8_t> ansi;
    ASSERT_TRUE(WideToAnsi(Utf16(text), text.size(), ansi));
    // Comparing hex strings makes a mismatch print as readable byte lists.
    EXPECT_EQ(Hex(std::string(ansi.begin(), ansi.end())), Hex(iconv.out));
}

// Characters without a GBK mapping become '?', one per code point: a surrogate pair gives a single
// '?', and each lone surrogate, including a high one at the very end, gives its own.
TEST(TextConversionTest, WideToAnsiWritesQuestionMarkForWhatGbkLacks)
{
    const QString unmappable = QString::fromUtf8("한");
    // Where iconv is available, it first confirms that it also rejects this character, so the '?'
    // cases cover something GBK really lacks.
    if (qdktest::HaveOracle("iconv")) {
        EXPECT_NE(qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GBK"}, unmappable.toStdString()).exitCode, 0);
    }
    struct Case {
        std::u16string wide;
        std::string ansi;
        bool ok;
    };
    const Case cases[] = {
        {u"", "", false},
        {u"a\uD55Cb", "a?b", true},
        {u"a\xD83D\xDE00"
         "b",
         "a?b", true},  // one "?" for a whole pair
        {u"a\xD83D"
         "b\xDE00",
         "a?b?", true},                        // lone surrogates
        {u"\u4E2D\xD83D", "\xD6\xD0?", true},  // high surrogate last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.ansi));
        std::vector<uint8_t> ansi{1};
        EXPECT_EQ(WideToAnsi(c.wide.data(), int64_t(c.wide.size()), ansi), c.ok);
        EXPECT_EQ(std::string(ansi.begin(), ansi.end()), c.ansi);
    }
}

// A length of -1 makes WideToAnsi read up to the terminating NUL, as the two-character result
// shows. With ISO-8859-1, é maps to one byte and the CJK character to '?'.
TEST(TextConversionTest, WideToAnsiFollowsTheCodePageSetting)
{
    std::vector<uint8_t> ansi;
    SetAnsiCodePage("ISO-8859-1");
    EXPECT_TRUE(WideToAnsi(u"\u00E9\u4E2D", -1, ansi));
    EXPECT_EQ(std::string(ansi.begin(), ansi.end()), "\xE9?");
    // An unknown code page name makes the call fail and leaves the output empty.
    SetAnsiCodePage("NO-SUCH-CODE-PAGE");
    EXPECT_FALSE(WideToAnsi(u"abc", -1, ansi));
    EXPECT_TRUE(ansi.empty());
    // GBK is set back because the other tests here assume it.
    SetAnsiCodePage("GBK");
    EXPECT_TRUE(WideToAnsi(u"\u4E2D", -1, ansi));
    EXPECT_EQ(std::string(ansi.begin(), ansi.end()), "\xD6\xD0");
}

// Long texts go to iconv in pieces; a surrogate pair cut by a piece still converts as one.
TEST(TextConversionTest, LongTextMatchesIconvAcrossPieces)
{
    if (!qdktest::HaveTool("iconv")) QDK_SKIP_MISSING_TOOL() << "iconv not installed";
    QString text = QStringLiteral("bc");  // puts a pair across the first piece boundary
    // Each repetition is 4 UTF-16 units, the emoji taking two, so the text has 2 + 3000 × 4 =
    // 12002 units.
    for (int i = 0; i < 3000; ++i) text += QString::fromUtf8("a😀中");
    const qdktest::CommandResult iconv =
        qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GB18030"}, WideStringToUtf8(text));
    ASSERT_EQ(iconv.exitCode, 0) << iconv.err;
    // GB18030 maps every code point, so the emoji converts instead of becoming '?', and any
    // difference points at how the pieces are joined.
    SetAnsiCodePage("GB18030");
    std::vector<uint8_t> ansi;
    EXPECT_TRUE(WideToAnsi(Utf16(text), text.size(), ansi));
    // Set back to GBK before the comparison, which the remaining tests expect.
    SetAnsiCodePage("GBK");
    // Comparing with == avoids printing two strings of some thousands of bytes when they differ.
    EXPECT_TRUE(std::string(ansi.begin(), ansi.end()) == iconv.out);
}

// Output is upper-case, two digits per byte with a leading zero. A zero or negative length clears
// the output instead of leaving the old text.
TEST(TextConversionTest, BytesToHex)
{
    const uint8_t bytes[] = {0x00, 0xAB, 0x0F, 0xFF};
    std::string hex = "old";
    BytesToHex(bytes, 4, hex);
    EXPECT_EQ(hex, "00AB0FFF");
    BytesToHex(bytes, 0, hex);
    EXPECT_EQ(hex, "");
    hex = "old";
    BytesToHex(bytes, -1, hex);
    EXPECT_EQ(hex, "");
}

// Everything except ASCII letters and digits is escaped, including -_.~, and each UTF-8 byte is
// escaped on its own. On a bad surrogate the call fails, but the output keeps what was encoded
// before the fault, as the "x" rows show. Empty input clears the output.
TEST(TextConversionTest, UrlEncodeString)
{
    struct Case {
        std::u16string text;
        QString encoded;
        bool ok;
    };
    const Case cases[] = {
        {u"Az09", "Az09", true},
        {u"a b", "a%20b", true},
        {u" \u00E9\xD83D\xDE00", "%20%C3%A9%F0%9F%98%80", true},
        {u"-_.~+/", "%2D%5F%2E%7E%2B%2F", true},
        {u"\u4E2D", "%E4%B8%AD", true},
        {u"", "", false},
        {u"x\xD83D", "x", false},  // high surrogate last
        {u"x\xD83D"
         "a",
         "x", false},  // high surrogate without its low one
        {u"\xDE00"
         "x",
         "", false},  // low surrogate first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded.toStdString());
        QString encoded = "old";
        EXPECT_EQ(UrlEncodeString(Units(c.text), encoded), c.ok);
        EXPECT_EQ(encoded, c.encoded);
        if (!c.ok) continue;
        // Qt's percent encoding, with -_.~ put into the include set, serves as a second reference
        // for the successful rows.
        const QByteArray qt = Units(c.text).toUtf8().toPercentEncoding({}, "-_.~");
        EXPECT_EQ(encoded, QString::fromLatin1(qt));  // Qt escapes the same way once "-_.~" are included
    }
}

// Unlike the QString form, a null pointer or a length of zero or less returns false and leaves the
// output as it was. The length counts UTF-16 units, so 3 stops before the é.
TEST(TextConversionTest, UrlEncodeWithoutTextLeavesOutputUntouched)
{
    QString encoded = "kept";
    EXPECT_FALSE(UrlEncode(nullptr, 3, encoded));
    EXPECT_FALSE(UrlEncode(u"abc", 0, encoded));
    EXPECT_FALSE(UrlEncode(u"abc", -1, encoded));
    EXPECT_EQ(encoded, "kept");
    EXPECT_TRUE(UrlEncode(u"a b\u00E9", 3, encoded));
    EXPECT_EQ(encoded, "a%20b");
}

// Only markup characters change: <, > and & become named entities and both quote kinds become
// numeric ones, while non-ASCII text passes through. Empty input returns false and clears.
TEST(TextConversionTest, HtmlEscape)
{
    QString escaped = "old";
    EXPECT_TRUE(HtmlEscape(QString::fromUtf8("纯文本 plain"), escaped));
    EXPECT_EQ(escaped, QString::fromUtf8("纯文本 plain"));
    EXPECT_TRUE(HtmlEscape("<a href=\"x\">'&'</a>", escaped));
    EXPECT_EQ(escaped, "&lt;a href=&#34;x&#34;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    EXPECT_FALSE(HtmlEscape("", escaped));
    EXPECT_TRUE(escaped.isEmpty());
}

// The standard vectors cover padding for lengths 0 to 6. The 200 bytes from i × 37 + 11 are all
// different, since 37 is odd. They are compared with base64 -w 0 where available and must decode
// back exactly.
TEST(TextConversionTest, Base64EncodeMatchesRfc4648AndCoreutils)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    std::string encoded;
    for (const auto& [plain, expected] : vectors) {
        // false turns line breaks off, giving one unbroken line like base64 -w 0.
        Base64Encode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), false, encoded);
        EXPECT_EQ(encoded, expected) << plain;
    }
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes.push_back(char(i * 37 + 11));
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, encoded);
    if (qdktest::HaveOracle("base64")) {
        const qdktest::CommandResult base64 = qdktest::RunCommand("base64", {"-w", "0"}, bytes);
        ASSERT_EQ(base64.exitCode, 0);
        EXPECT_EQ(encoded, base64.out);
    }
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Base64Decode(encoded.data(), int64_t(encoded.size()), decoded));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), bytes);
}

// All-0xFF bytes encode to '/', index 63, so each full line is 76 slashes. A line of 76 characters
// holds 57 input bytes. So 56 bytes end with padding on one line, 57 end exactly at a CRLF, 58
// start a second line, and 114 end after two full lines, each followed by a break.
TEST(TextConversionTest, Base64EncodeLineBreaks)
{
    const std::vector<uint8_t> bytes(114, 0xFF);
    const std::string line(76, '/');
    struct Case {
        size_t length;
        std::string expected;
    };
    const Case cases[] = {
        {56, std::string(72, '/') + "//8="},
        {57, line + "\r\n"},
        {58, line + "\r\n/w=="},
        {114, line + "\r\n" + line + "\r\n"},
    };
    std::string encoded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Base64Encode(bytes.data(), c.length, true, encoded);
        EXPECT_EQ(encoded, c.expected);
    }
    // Without breaks, the same 114 bytes give 152 characters with no separator.
    Base64Encode(bytes.data(), 114, false, encoded);
    EXPECT_EQ(encoded, line + line);
}

// A failing case keeps the bytes decoded from complete groups before the fault: "Zm9vYmF" fails
// with "foo", while "Zm" alone yields nothing. A CR or LF is skipped only when more data follows.
TEST(TextConversionTest, Base64Decode)
{
    struct Case {
        std::string text;
        std::string bytes;  // after failure: what was decoded before the fault
        bool ok;
    };
    const Case cases[] = {
        {"Zm9vYmFy", "foobar", true},
        {"Zm9vYg==", "foob", true},
        {"Zm9vYmE=", "fooba", true},
        {"Zm9v\r\nYmFy", "foobar", true},
        {"Z\nm\r8=", "fo", true},           // breaks anywhere before the last two
        {"Zm9vYmFy\r\n", "foobar", false},  // ends with a line break
        {"Zm", "", false},
        {"Z", "", false},
        {"", "", false},
        {"Zm9v=mFy", "foo", false},  // "=" before the last two
        {"Zm9vYmF", "foo", false},   // one character pending
        {"Zm9vY", "", false},        // three pending
        {"Zm9v", "foo", true},
        {"Zm9vYm", "foo", false},  // none pending before the last two
        {"Zm 9v", "", false},
        {"Zm9v\xC3\xA9Zm", "foo", false},
        {"Zm=A", "", false},
        {"Zm\r\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> bytes{1};
        EXPECT_EQ(Base64Decode(c.text.data(), int64_t(c.text.size()), bytes), c.ok);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
    }
    std::vector<uint8_t> bytes{1};
    // A null pointer with a non-zero length fails and still clears the seeded output.
    EXPECT_FALSE(Base64Decode(nullptr, 8, bytes));
    EXPECT_TRUE(bytes.empty());
}

// The text is turned into UTF-8 before encoding, so each CJK character costs three bytes. The 9
// bytes here give 12 characters with no padding.
TEST(TextConversionTest, WideToBase64EncodesUtf8)
{
    QString encoded = "old";
    EXPECT_TRUE(WideToBase64(QString::fromUtf8("中文 ok"), encoded));
    EXPECT_EQ(encoded, "5Lit5paHIG9r");
    EXPECT_FALSE(WideToBase64("", encoded));
    EXPECT_TRUE(encoded.isEmpty());
}

// Both parsers share one table. Digits may have one leading sign, and a bare sign reads as 0.
// Values beyond the int32 range clamp instead of failing. Any other character, including spaces, a
// decimal point or a full-width digit, fails and leaves the -7 seed in place.
TEST(TextConversionTest, ParseIntegerWideAndNarrow)
{
    struct Case {
        const char* text;
        int32_t value;
        bool ok;
    };
    const Case cases[] = {
        {"12", 12, true},
        {"+12", 12, true},
        {"-", 0, true},
        {"+", 0, true},
        {"-0", 0, true},
        {"000000000000000000042", 42, true},
        {"2147483647", 2147483647, true},
        {"2147483648", 2147483647, true},
        {"99999999999", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"-99999999999999999999999", -2147483647 - 1, true},
        {"", -7, false},
        {" 1", -7, false},
        {"1 ", -7, false},
        {"12a", -7, false},
        {"--1", -7, false},
        {"1.0", -7, false},
        {"\xEF\xBC\x91", -7, false},  // full-width one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t wide = -7, narrow = -7;
        EXPECT_EQ(ParseInteger(QString::fromUtf8(c.text), wide), c.ok);
        EXPECT_EQ(ParseIntegerA(c.text, narrow), c.ok);
        EXPECT_EQ(wide, c.value);
        EXPECT_EQ(narrow, c.value);
    }
}

// Halves go away from zero in both signs. 1e15 + 0.5 is exactly representable as a double, so that
// row tests a true half at a large magnitude.
TEST(TextConversionTest, RoundHalfAway)
{
    const std::pair<double, double> cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-2.4999, -2}, {0, 0}, {0.5, 1}, {-0.5, -1}, {1e15 + 0.5, 1e15 + 1},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundHalfAway(x), expected) << x;
}

}  // namespace text_conversion_test
