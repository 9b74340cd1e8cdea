// Symbol values, display texts and failures of the four Code 128 encoders.

#include "barcode/Code128AEncoder.h"
#include "barcode/Code128BEncoder.h"
#include "barcode/Code128CEncoder.h"
#include "barcode/Code128Encoder.h"
#include "tests/barcode/LinearTestSupport.h"

#include <gtest/gtest.h>

namespace code128_encoder_test {

using namespace BarcodeLib;

namespace {

// Symbol values of a Code 128 pattern: 11 modules each, then the 2-module termination bar.
std::vector<int> Values(const std::string& pattern)
{
    // Reads the pattern in 11-module steps and finds each step's value by trying all 107 symbols;
    // a step matching none gives -1. The loop stops before a tail shorter than 11, so the 2-module
    // termination bar is dropped.
    std::vector<int> values;
    for (size_t at = 0; at + 11 <= pattern.size(); at += 11) {
        int value = -1;
        for (int v = 0; v <= 106; ++v)
            if (Code128Encoder::SymbolModules(v) == pattern.substr(at, 11)) value = v;
        values.push_back(value);
    }
    return values;
}

// One encoder case; when error is nonempty, values and text are not checked.
struct Row {
    const Code128Encoder* encoder;
    QString input;
    std::vector<int> values;  // start and data symbols; check and STOP follow
    QString text;             // text after Encode
    std::string error;
};

// The encoders' own marker characters, so the inputs follow whatever values the encoder defines.
const QString kFnc1(QChar(Code128Encoder::kFnc1Marker));
const QString kOpen(QChar(Code128Encoder::kOpenMarker));
const QString kClose(QChar(Code128Encoder::kCloseMarker));

}  // namespace

TEST(Code128Encoders, ValuesAndTexts)
{
    const Code128Encoder automatic;
    const Code128AEncoder setA;
    const Code128BEncoder setB;
    const Code128CEncoder setC;
    // Code 128 values of the start, code-set switch and FNC1 symbols, used to spell out each row's
    // expected values.
    const int startA = 103, startB = 104, startC = 105, codeA = 101, codeB = 100, codeC = 99, fnc = 102;
    // Automatic choice: four digits at the start go to set C, three digits after a letter stay in
    // B, and an odd digit count leaves the last digit to B (123 gives 12, then B and 19). setC
    // prefers C but switches to B or A where digit pairs run out.
    const std::vector<Row> rows = {
        {&automatic, "1234", {startC, 12, 34}, "1234", ""},
        {&automatic, "A1234", {startB, 33, codeC, 12, 34}, "A1234", ""},
        {&automatic, "A123", {startB, 33, 17, 18, 19}, "A123", ""},  // three digits stay in B
        {&automatic, "123", {startC, 12, codeB, 19}, "123", ""},
        {&automatic, "12A", {startC, 12, codeB, 33}, "12A", ""},
        {&automatic, "\ta", {startA, 73, codeB, 65}, "\ta", ""},
        {&automatic, "a\tb", {startB, 65, codeA, 73, codeB, 66}, "a\tb", ""},
        {&automatic, "12\t", {startC, 12, codeA, 73}, "12\t", ""},
        // GS1 element string: FNC1 first, parentheses only in the display text
        {&automatic, kFnc1 + kOpen + "01" + kClose + "12345678901231",
         {startB, fnc, codeC, 1, 12, 34, 56, 78, 90, 12, 31}, "(01)12345678901231", ""},
        {&automatic, "12" + kFnc1 + "34", {startC, 12, fnc, 34}, "1234", ""},
        {&automatic, kOpen + kClose, {}, "", "[Code128] Invalid text length 0."},
        {&automatic, "", {}, "", "[Code128] Invalid text length 0."},
        {&automatic, QStringLiteral("A\u00E9"), {}, "", "[Code128B] The text contains not suported chars."},
        {&setC, "12345", {startC, 12, 34, codeB, 21}, "12345", ""},
        {&setC, "A12", {startB, 33, codeC, 12}, "A12", ""},
        {&setC, "1A23\t", {startB, 17, 33, codeC, 23, codeA, 73}, "1A23\t", ""},
        {&setC, "", {}, "", "[Code128] Invalid text length 0."},
        {&setA, "AB\x01", {startA, 33, 34, 65}, "AB\x01", ""},
        {&setA, QString(QChar(0x80)) + "1", {startA, fnc, 17}, QString(QChar(0x80)) + "1", ""},
        {&setA, "abc", {}, "", "[Code128A] The text contains not suported chars."},
        {&setA, "", {}, "", "[Code128A] Invalid text length."},
        {&setB, "abc", {startB, 65, 66, 67}, "abc", ""},
        {&setB, "\t", {}, "", "[Code128B] The text contains not suported chars."},
        {&setB, "", {}, "", "[Code128B] Invalid text length."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        const lineartest::Outcome out = lineartest::RunEncoder(*row.encoder, row.input, true);
        EXPECT_EQ(out.error, row.error);
        if (!row.error.empty()) continue;
        EXPECT_EQ(out.text.toStdString(), row.text.toStdString());
        // Check symbol: the start value plus each data value times its position, mod 103, then
        // STOP 106. For 1234: 105 + 1*12 + 2*34 = 185, and 185 mod 103 = 82.
        int sum = row.values[0];
        for (size_t i = 1; i < row.values.size(); ++i) sum += static_cast<int>(i) * row.values[i];
        std::vector<int> expected = row.values;
        expected.push_back(sum % 103);
        expected.push_back(106);
        EXPECT_EQ(Values(out.pattern), expected);
        EXPECT_EQ(out.pattern.substr(out.pattern.size() - 13), "1100011101011");  // STOP and bar
    }
}

TEST(Code128Encoders, Digits1234Give57Modules)
{
    // START C, 12, 34, check (105 + 12 + 68) mod 103 = 82, STOP, termination bar
    const lineartest::Outcome out = lineartest::RunEncoder(Code128Encoder(), "1234", true);
    // Five 11-module symbols make 55, plus the 2-module bar.
    EXPECT_EQ(out.pattern.size(), 57u);
    EXPECT_EQ(Values(out.pattern), (std::vector<int>{105, 12, 34, 82, 106}));
}

TEST(Code128Encoders, CheckSymbolOfVeryLongSymbols)
{
    // 20,000 characters in all three sets: the weighted sum passes 2^32 several times over.
    QString text;
    // Each chunk mixes capitals, lower case, digits and a tab, forcing repeated set switches; the
    // counter is zero-padded to 5 digits.
    for (int i = 0; text.size() < 20000; ++i) text += QStringLiteral("Lot/%1-abc\t").arg(i, 5, 10, QChar(u'0'));
    text.truncate(20000);
    const std::vector<int> values = Values(lineartest::RunEncoder(Code128Encoder(), text, true).pattern);
    ASSERT_GT(values.size(), 20000u);
    // Recomputes the weighted sum in 64 bits over the data symbols, stopping before the check and
    // STOP values, the last two.
    uint64_t sum = static_cast<uint64_t>(values[0]);
    for (size_t i = 1; i + 2 < values.size(); ++i) sum += i * static_cast<uint64_t>(values[i]);
    // The sum truly passes 2^32, so the check value matches only if the encoder keeps every bit or
    // reduces modulo 103 as it goes.
    EXPECT_GT(sum, uint64_t{1} << 32);
    EXPECT_EQ(values[values.size() - 2], static_cast<int>(sum % 103));
    EXPECT_EQ(values.back(), Code128Encoder::kStop);
}

}  // namespace code128_encoder_test
