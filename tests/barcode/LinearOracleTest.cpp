// Outside oracles for the linear encoders: ZXing reads every symbol it knows from an image of our
// pattern; for the symbologies ZXing lacks, our patterns equal `zint --dump`.

#include "barcode/CodabarEncoder.h"
#include "barcode/Code11Encoder.h"
#include "barcode/Code128AEncoder.h"
#include "barcode/Code128BEncoder.h"
#include "barcode/Code128CEncoder.h"
#include "barcode/Code128Encoder.h"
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
#include "foundation/ValueFormat.h"
#include "tests/barcode/LinearTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace linear_oracle_test {

using namespace BarcodeLib;
using lineartest::ElementModules;
using lineartest::RunEncoder;

namespace {

enum class Form { Modules, Elements };

const CodabarEncoder codabar;
const Code11Encoder code11;
const Code39Encoder code39;
const Code39ExtEncoder code39Ext;
const Code93Encoder code93;
const Code93ExtEncoder code93Ext;
const Code128Encoder code128;
const Code128AEncoder code128A;
const Code128BEncoder code128B;
const Code128CEncoder code128C;
const EAN8Encoder ean8;
const EAN13Encoder ean13;
const UPCAEncoder upcA;
const UPCEEncoder upcE;
const Standard2of5Encoder standard25;
const Interleaved2of5Encoder interleaved25;
const MSIPlesseyEncoder msi;
const PostNetEncoder postnet;

// Our symbol of the text as modules (wide elements 3 modules).
std::string Modules(const BarcodeEncoder& encoder, Form form, const QString& text, bool withCheck)
{
    const lineartest::Outcome out = RunEncoder(encoder, text, withCheck);
    EXPECT_EQ(out.error, "");
    return form == Form::Elements ? ElementModules(out.pattern) : out.pattern;
}

struct ZxingRow {
    const BarcodeEncoder* encoder;
    Form form;
    QString input;
    bool withCheck;
    std::string decoded;  // text ZXing reports
    std::string format;   // ZXing's format name
};

}  // namespace

TEST(LinearOracles, ZxingReadsEverySymbolItKnows)
{
    const QString tab = "\t";
    std::vector<ZxingRow> rows = {
        {&codabar, Form::Elements, "123-$:/.+456", false, "123-$:/.+456", "Codabar"},
        {&code39, Form::Elements, "ABC", true, "ABCX", "Code39"},
        {&code39, Form::Elements, "QDK-2024 $/+%", false, "QDK-2024 $/+%", "Code39"},
        {&code93, Form::Modules, "TEST93", true, "TEST93", "Code93"},  // ZXing verifies C and K
        {&code93, Form::Modules, "CODE-93 $/+%.", true, "CODE-93 $/+%.", "Code93"},
        {&code93Ext, Form::Modules, "Hello, World! {~}" + tab, true, "Hello, World! {~}\t", "Code93"},
        {&code128, Form::Modules, "1234", true, "1234", "Code128"},
        {&code128, Form::Modules, "Order 55/abc 123456 x" + tab + "y7", true, "Order 55/abc 123456 x\ty7", "Code128"},
        {&code128, Form::Modules, tab + "a12345", true, "\ta12345", "Code128"},
        {&code128A, Form::Modules, "ABC 12" + tab + "_", true, "ABC 12\t_", "Code128"},
        {&code128B, Form::Modules, "abc{|}~ 09", true, "abc{|}~ 09", "Code128"},
        {&code128C, Form::Modules, "12345", true, "12345", "Code128"},
        {&code128C, Form::Modules, "x1234y56" + tab, true, "x1234y56\t", "Code128"},
        {&ean8, Form::Modules, "1234567", true, "12345670", "EAN-8"},
        {&upcA, Form::Modules, "01234567890", true, "012345678905", "UPC-A"},
        {&upcE, Form::Modules, "0123456", true, "01234565", "UPC-E"},
        {&upcE, Form::Modules, "1123456", true, "11234562", "UPC-E"},
        {&interleaved25, Form::Elements, "123456", true, "01234565", "ITF"},
        {&interleaved25, Form::Elements, "12345678", false, "12345678", "ITF"},
        {&interleaved25, Form::Elements, "1234567", false, "01234567", "ITF"},
    };
    for (int first = 1; first < 10; ++first) {
        const QString digits = QString::number(first) + "23456789012";
        QString full = digits;
        full += EANEncoder::EanCheckDigit(digits);
        rows.push_back({&ean13, Form::Modules, digits, true, full.toStdString(), "EAN-13"});
    }
    // A leading 0 makes the EAN-13 a UPC-A, which ZXing reports as such.
    rows.push_back({&ean13, Form::Modules, "023456789012", true, "234567890129", "UPC-A"});

    for (const ZxingRow& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        const qdktest::Decoded decoded =
            qdktest::DecodeBarcode(lineartest::ModuleImage(Modules(*row.encoder, row.form, row.input, row.withCheck)));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.decoded);
        EXPECT_EQ(decoded.format, row.format);
    }
}

TEST(LinearOracles, InterleavedCheckDigitVerifiedByZxing)
{
    const std::vector<std::pair<QString, std::string>> rows = {
        {"563407", "05634071"}, {"12345", "123457"}, {"1234", "012348"}, {"9876543210", "098765432105"},
    };
    for (const auto& [input, expected] : rows) {
        SCOPED_TRACE(input.toStdString());
        const std::string modules = ElementModules(RunEncoder(interleaved25, input, true).pattern);
        EXPECT_EQ(lineartest::DecodeItfWithCheckDigit(lineartest::ModuleImage(modules)), expected);
    }
}

TEST(LinearOracles, Code39ExtendedReadsAsFullAscii)
{
    const QString text = QStringLiteral("Hello, World! $%+/ {~}\t");
    QString work = text;
    const std::string modules = ElementModules(RunEncoder(code39Ext, work, false).pattern);
    EXPECT_EQ(lineartest::DecodeCode39FullAscii(lineartest::ModuleImage(modules)), text.toStdString());
}

TEST(LinearOracles, Code128Gs1ReadsAsGs1128)
{
    const QString content = QString(QChar(Code128Encoder::kFnc1Marker)) + QChar(Code128Encoder::kOpenMarker) + "01" +
                            QChar(Code128Encoder::kCloseMarker) + "12345678901231";
    const qdktest::Decoded decoded =
        qdktest::DecodeBarcode(lineartest::ModuleImage(RunEncoder(code128, content, true).pattern));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
    EXPECT_EQ(decoded.text, "0112345678901231");
}

TEST(LinearOracles, Gs1FormatOutputReadsAsGs1128)
{
    // The Code 128 data of a GS1 element list, straight from value formatting.
    const QString list = QStringLiteral(
        R"([{"code":"01","value":"12345678901231","type":0},{"code":"10","value":"BATCH","type":1},)"
        R"({"code":"17","value":"251231","type":0}])");
    Json::Value record;
    ASSERT_TRUE(Json::Reader().parse(R"({"BATCH":"ABC12"})", record, false));
    QString content;
    ASSERT_TRUE(morvak::ApplyFormat(false, false, morvak::FormatType::Gs1List, list, QString(), record, content));
    const qdktest::Decoded decoded =
        qdktest::DecodeBarcode(lineartest::ModuleImage(RunEncoder(code128, content, true).pattern));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
    EXPECT_EQ(decoded.text, "011234567890123110ABC12" "\x1D" "17251231");
}

TEST(LinearOracles, PatternsEqualZintDump)
{
    if (!qdktest::HaveTool("zint")) QDK_SKIP_MISSING_TOOL() << "zint is not installed";
    struct ZintRow {
        const BarcodeEncoder* encoder;
        Form form;
        QString input;
        bool withCheck;
        int symbology;  // zint's number (zint -t)
        QStringList options;
    };
    const QStringList oneCheck{"--vers=1"};
    const std::vector<ZintRow> rows = {
        {&code11, Form::Modules, "123-45", false, 1, {"--vers=2"}},    // no check digit
        {&code11, Form::Modules, "123-45", true, 1, oneCheck},         // C only
        {&code11, Form::Modules, "12345678", true, 1, oneCheck},       // 8 characters: C only
        {&code11, Form::Modules, "012345678", true, 1, {}},  // C and K (a leading 0 weighs alike)
        // check digits by length: K from 9 characters on; 2 of 5 at an odd and an even length
        {&code11, Form::Modules, "123456789", true, 1, {}},
        {&code11, Form::Modules, "1234-5678-90", true, 1, {}},
        {&standard25, Form::Elements, "123456", true, 7, oneCheck},
        {&standard25, Form::Elements, "563407", true, 7, oneCheck},
        {&interleaved25, Form::Elements, "12345", true, 3, oneCheck},
        {&interleaved25, Form::Elements, "563407", true, 3, oneCheck},
        {&msi, Form::Modules, "1234567", false, 47, {}},
        {&msi, Form::Modules, "1234567", true, 47, oneCheck},
        {&msi, Form::Modules, "98765432109876543210", true, 47, oneCheck},
        {&standard25, Form::Elements, "123456", false, 7, {}},  // industrial 2 of 5
        {&standard25, Form::Elements, "12345", true, 7, oneCheck},
        {&standard25, Form::Elements, "9081726", true, 7, oneCheck},
        // the Code 128 symbols 0 to 99 through set C, and set B
        {&code128C, Form::Modules, "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849",
         true, 20, {}},
        {&code128C, Form::Modules, "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899",
         true, 20, {}},
        {&code128B, Form::Modules, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNO", true, 60, {}},
        {&code128B, Form::Modules, "PQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", true, 60, {}},
    };
    for (const ZintRow& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        const std::vector<std::string> zint = qdktest::ZintDumpRows(row.symbology, row.options, row.input);
        ASSERT_EQ(zint.size(), 1u);
        EXPECT_EQ(lineartest::PadToNibbles(Modules(*row.encoder, row.form, row.input, row.withCheck)), zint[0]);
    }

    // Postnet: zint prints the tall tops and then all bars, one bar every other module.
    for (const QString& digits : {QStringLiteral("12345"), QStringLiteral("123456789")}) {
        SCOPED_TRACE(digits.toStdString());
        const std::string pattern = RunEncoder(postnet, digits, true).pattern;
        std::string tops, bars;
        for (char bar : pattern) {
            tops += std::string(1, bar) + "0";
            bars += "10";
        }
        tops.pop_back();
        bars.pop_back();
        const std::vector<std::string> zint = qdktest::ZintDumpRows(40, {}, digits);
        ASSERT_EQ(zint.size(), 2u);
        EXPECT_EQ(lineartest::PadToNibbles(tops), zint[0]);
        EXPECT_EQ(lineartest::PadToNibbles(bars), zint[1]);
    }
}

}  // namespace linear_oracle_test
