// Check characters, patterns and failure messages of the linear encoders, one table per family.

#include "barcode/CodabarEncoder.h"
#include "barcode/Code11Encoder.h"
#include "barcode/Code39Encoder.h"
#include "barcode/Code39ExtEncoder.h"
#include "barcode/Code93Encoder.h"
#include "barcode/Code93ExtEncoder.h"
#include "barcode/EAN13Encoder.h"
#include "barcode/EAN8Encoder.h"
#include "barcode/Interleaved2of5Encoder.h"
#include "barcode/MSIPlesseyEncoder.h"
#include "barcode/PostNetEncoder.h"
#include "barcode/Standard2of5Encoder.h"
#include "barcode/UPCAEncoder.h"
#include "barcode/UPCEEncoder.h"
#include "tests/barcode/LinearTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace linear_encoders_test {

using namespace BarcodeLib;
using lineartest::RunEncoder;

namespace {

struct Row {
    const BarcodeEncoder* encoder;
    QString input;
    bool withCheck;
    QString text;         // text after Encode; ignored when an error is expected
    std::string error;    // expected message, empty for success
    std::string pattern;  // expected pattern, empty when not checked
};

void CheckRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString() + (row.withCheck ? " with check" : " without check"));
        const lineartest::Outcome out = RunEncoder(*row.encoder, row.input, row.withCheck);
        EXPECT_EQ(out.error, row.error);
        if (!row.error.empty()) continue;
        EXPECT_EQ(out.text.toStdString(), row.text.toStdString());
        if (!row.pattern.empty()) {
            EXPECT_EQ(out.pattern, row.pattern);
        }
    }
}

std::string PatternOf(const BarcodeEncoder& encoder, const QString& text, bool withCheck)
{
    return RunEncoder(encoder, text, withCheck).pattern;
}

// L or G of each 7-module digit of a pattern from `first`: L codes hold an odd number of dark
// modules, G codes an even number. '1' marks G.
std::string Parity(const std::string& pattern, size_t first, int digits)
{
    std::string parity;
    for (int d = 0; d < digits; ++d) {
        const std::string code = pattern.substr(first + 7 * static_cast<size_t>(d), 7);
        parity += std::count(code.begin(), code.end(), '1') % 2 == 0 ? '1' : '0';
    }
    return parity;
}

const CodabarEncoder codabar;
const Code11Encoder code11;
const Code39Encoder code39;
const Code39ExtEncoder code39Ext;
const Code93Encoder code93;
const Code93ExtEncoder code93Ext;
const EAN8Encoder ean8;
const EAN13Encoder ean13;
const UPCAEncoder upcA;
const UPCEEncoder upcE;
const Standard2of5Encoder standard25;
const Interleaved2of5Encoder interleaved25;
const MSIPlesseyEncoder msi;
const PostNetEncoder postnet;

}  // namespace

TEST(LinearEncoders, CodabarAndCode11)
{
    const std::string a = "0011010", b = "0101001";
    CheckRows({
        // A, then a narrow space before each of 1, 2, 3 and B
        {&codabar, "123", false, "123", "", a + "0" + "0000110" + "0" + "0001001" + "0" + "1100000" + "0" + b},
        {&codabar, "", false, "", "", a + "0" + b},
        {&codabar, "12", true, "12", "", ""},
        {&codabar, "A123B", false, "", "[Codabar] The text contains not suported chars.", ""},
        // C = (5x1 + 4x2 + 10x3 + 3x4 + 2x5 + 1x6) mod 11 = 5; no K below 9 characters
        {&code11, "123-45", true, "123-455", "", ""},
        {&code11, "123-45", false, "123-45", "", ""},
        {&code11, "12345678", true, "12345678-", "", ""},  // C = 120 mod 11 = 10
        // C = 165 mod 11 = 0; K weighs 1..9 from the right, cycling: 201 mod 11 = 3
        {&code11, "123456789", true, "12345678903", "", ""},
        {&code11, "1-", false, "1-", "", "1011001" "0" "1101011" "0" "101101" "0" "1011001"},
        {&code11, "", true, "", "[Code11] Invalid text length 0.", ""},
        {&code11, "", false, "", "[Code11] Invalid text length 0.", ""},
        {&code11, "12a", true, "", "[Code11] The text contains not suported chars.", ""},
        {&code11, "12a", false, "", "[Code11] The text contains not suported chars.", ""},
    });
}

TEST(LinearEncoders, Code39Family)
{
    CheckRows({
        {&code39, "ABC", true, "ABCX", "", ""},  // (10 + 11 + 12) mod 43 = 33 = "X"
        {&code39, "ABC", false, "ABC", "", ""},
        {&code39, "A-1 $/+%", true, "A-1 $/+%W", "", ""},  // 247 mod 43 = 32
        {&code39, "abc", false, "", "[Code39] The text contains unsuported chars.", ""},
        {&code39, "", false, "", "[Code39] Invalid text length 0.", ""},
        {&code39, "", true, "", "[Code39] Invalid text length 0.", ""},
        {&code39Ext, "abc", false, "abc", "", PatternOf(code39, "+A+B+C", false)},
        {&code39Ext, "abc", true, "abcR", "", PatternOf(code39, "+A+B+C", true)},  // 156 mod 43 = 27
        {&code39Ext, QString(QChar(0)) + "$*", false, QString(QChar(0)) + "$*", "", PatternOf(code39, "%U/D/J", false)},
        {&code39Ext, "", false, "", "[Code39] Invalid text length 0.", ""},
        {&code39Ext, QStringLiteral("caf\u00E9"), false, "", "[Code39] The text contains unsuported chars.", ""},
    });
    const std::string star = "010010100";
    EXPECT_EQ(PatternOf(code39, "A", false), star + "0" + "100001001" + "0" + star);
}

TEST(LinearEncoders, Code93Family)
{
    const QString dollar(QChar(Code93Encoder::kShiftDollar)), percent(QChar(Code93Encoder::kShiftPercent));
    const QString slash(QChar(Code93Encoder::kShiftSlash)), plus(QChar(Code93Encoder::kShiftPlus));
    CheckRows({
        // C = 464 mod 47 = 41 ("+"), K = 617 mod 47 = 6
        {&code93, "TEST93", true, "TEST93+6", "", ""},
        {&code93, dollar + "A", true, dollar + "A2A", "", ""},  // (10 + 43x2) mod 47 = 2
        {&code93, percent, true, percent + percent + " ", "", ""},  // C = 44 is written as the shift
        {&code93, "A&B", true, "", "[Code93] The text contains unsuported chars.", ""},
        {&code93, "*", false, "", "[Code93] The text contains unsuported chars.", ""},
        {&code93, "", true, "", "[Code93] Invalid text length 0.", ""},
        {&code93Ext, "a", false, "a", "", PatternOf(code93, plus + "A", false)},
        {&code93Ext, QString(QChar(0)) + "$" + slash, false, QString(QChar(0)) + "$" + slash, "",
         PatternOf(code93, percent + "U" + slash + "D" + slash, false)},
        {&code93Ext, "a", true, "a" + RunEncoder(code93, plus + "A", true).text.mid(2), "", PatternOf(code93, plus + "A", true)},
        {&code93Ext, "", true, "", "[Code93] Invalid text length 0.", ""},
        {&code93Ext, QStringLiteral("\u00E9"), true, "", "[Code93] The text contains unsuported chars.", ""},
    });
    // start, 8 characters, start/stop and termination bar; K ("6") last before the stop
    const std::string pattern = PatternOf(code93, "TEST93", true);
    EXPECT_EQ(pattern.size(), 91u);
    EXPECT_EQ(pattern.substr(pattern.size() - 19), "100100010" "101011110" "1");
}

TEST(LinearEncoders, EanAndUpc)
{
    CheckRows({
        {&ean13, "123456789012", true, "1234567890128", "", ""},
        {&ean13, "1234567890128", false, "1234567890128", "", ""},
        {&ean13, "12345678901", true, "", "[EAN13] Invalid text length .", ""},
        {&ean13, "123456789012", false, "", "[EAN13] Invalid text length .", ""},
        {&ean13, "12345678901A", true, "", "Invalid number", ""},
        {&ean13, "123456789012A", false, "", "[EAN13] Only numbers suported.", ""},
        {&ean8, "12345670", false, "12345670", "", ""},
        {&ean8, "12345671", false, "", "Invalid number", ""},  // a carried check digit must be right
        {&ean13, "1234567890127", false, "", "Invalid number", ""},
        {&upcA, "012345678901", false, "", "Invalid number", ""},
        {&upcE, "01234564", false, "", "Invalid number", ""},
        {&upcE, "2123456", true, "", "Invalid number", ""},  // number systems 0 and 1 only
        {&upcE, "21234563", false, "", "Invalid number", ""},
        {&ean8, "1234567", true, "12345670", "", ""},
        {&ean8, "1234567", false, "", "[EAN8] Invalid text length not equal 8.", ""},
        {&ean8, "123456", true, "", "[EAN8] Invalid text length not equal 7.", ""},
        {&ean8, "123456A", true, "", "Invalid number", ""},
        {&ean8, "1234567A", false, "", "[EAN8] Only numbers suported.", ""},
        {&upcA, "01234567890", true, "012345678905", "", ""},
        {&upcA, "0123456789", true, "", "[UPCA] Invalid text length.", ""},
        {&upcA, "01234567890A", false, "", "[UPCA] Only numbers suported.", ""},
        {&upcE, "0123456", true, "01234565", "", ""},  // expansion 01234500006
        {&upcE, "01234565", false, "01234565", "", ""},
        {&upcE, "012345", true, "", "[UPCE] Invalid text length .", ""},
        {&upcE, "01234565", true, "", "[UPCE] Invalid text length .", ""},
        {&upcE, "012345A", true, "", "[UPCE] Invalid char.", ""},
        {&upcE, "01A3456", true, "", "Invalid number", ""},
        {&upcE, "0123456A", false, "", "[UPCE] O padrao suporta apenas numeros.", ""},
    });
    EXPECT_EQ(EANEncoder::EanCheckDigit("1000009"), QChar(u'0'));  // weighted sum 30

    const std::vector<std::pair<QString, QString>> expansions = {
        {"0123456", "01234500006"}, {"1234560", "12300000456"}, {"1234562", "12320000456"},
        {"1234563", "12340000056"}, {"1234564", "12345000006"}, {"12345659", "123456000059"},
    };
    for (const auto& [upce, upca] : expansions) EXPECT_EQ(EANEncoder::ExpandUpcE(upce), upca) << upce.toStdString();
}

TEST(LinearEncoders, EanParity)
{
    // ISO/IEC 15420: parity of EAN-13 digits 1-6 by the leading digit, and of UPC-E by its check digit.
    const char* ean13Parity[] = {"000000", "001011", "001101", "001110", "010011",
                                 "011001", "011100", "010101", "010110", "011010"};
    for (int first = 0; first < 10; ++first) {
        const std::string pattern = PatternOf(ean13, QString::number(first) + "23456789012", true);
        ASSERT_EQ(pattern.size(), 95u);
        EXPECT_EQ(Parity(pattern, 3, 6), ean13Parity[first]) << first;
        EXPECT_EQ(Parity(pattern, 50, 6), "111111") << first;  // right half: R codes
    }
    const char* upcEParity[] = {"111000", "110100", "110010", "110001", "101100",
                                "100110", "100011", "101010", "101001", "100101"};
    // The sixth digit weighs 1 in the expansion d0..d5 0000 d6, so the check digits run through all ten.
    for (const char* system : {"0", "1"}) {
        std::set<int> checks;
        for (int sixth = 0; sixth < 10; ++sixth) {
            QString number = system + QStringLiteral("1234") + QString::number(sixth) + QStringLiteral("5");
            const std::string pattern = PatternOf(upcE, number, true);
            ASSERT_EQ(pattern.size(), 51u);
            number = RunEncoder(upcE, number, true).text;
            const int check = number.back().digitValue();
            std::string parity = upcEParity[check];
            if (system[0] == '1')
                for (char& c : parity) c = c == '1' ? '0' : '1';
            EXPECT_EQ(Parity(pattern, 3, 6), parity) << number.toStdString();
            checks.insert(check);
        }
        EXPECT_EQ(checks.size(), 10u);
    }
    EXPECT_EQ(PatternOf(ean8, "12345670", false).size(), 67u);
    EXPECT_EQ(PatternOf(upcA, "012345678905", false).size(), 95u);
}

TEST(LinearEncoders, TwoOfFiveMsiAndPostnet)
{
    CheckRows({
        // 2 of 5: weights 3, 1, ... from the right: 12 + 3 + 6 + 1 = 22
        {&standard25, "1234", true, "12348", "", ""},
        {&standard25, "1", false, "1", "", "101000" "1000000010" "10001"},
        {&standard25, "", false, "", "[Standard2of5] Invalid text length 0.", ""},
        {&standard25, "12a", false, "", "[Standard2of5] Only numbers suported.", ""},
        {&standard25, "12a", true, "", "Invalid number", ""},
        {&interleaved25, "1234", true, "012348", "", ""},  // odd count after the check: leading zero
        {&interleaved25, "123", false, "0123", "", ""},
        {&interleaved25, "12", false, "12", "", "0000" "1001000011" "100"},
        {&interleaved25, "", true, "", "[Interleaved2of5] Invalid text length 0.", ""},
        {&interleaved25, "1a", false, "", "[Interleaved2of5] Only numbers suported.", ""},
        {&interleaved25, "1a", true, "", "Invalid number", ""},
        // MSI: 1357 doubled 2714, digit sum 14, plus 6 + 4 + 2
        {&msi, "1234567", true, "12345674", "", ""},
        {&msi, "12345678901234567890", true, "123456789012345678906", "", ""},  // past 32-bit doubling
        {&msi, "5", false, "5", "", "110" "100110100110" "1001"},
        {&msi, "", true, "", "[MSIPlessey] Invalid text length .", ""},
        {&msi, "12a", false, "", "[MSIPlessey] Only numbers suported.", ""},
        {&msi, "1a2", true, "", "Invalid number", ""},
        {&postnet, "12345", true, "123455", "", ""},
        {&postnet, "55", true, "550", "", "1" "01010" "01010" "11000" "1"},
        {&postnet, "", true, "", "[PostNet] Tamanho de texto invalido 0.", ""},
        {&postnet, "12a", true, "", "[PostNet] O padrao suporta apenas numeros.", ""},
    });
    EXPECT_EQ(PatternOf(postnet, "12345", true).size(), 32u);
}

}  // namespace linear_encoders_test
