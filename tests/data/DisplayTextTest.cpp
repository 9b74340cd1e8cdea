// Display texts of database values under a German locale (decimal comma) and a python3 oracle
// for exact decimals.
#include <gtest/gtest.h>

#include <QString>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "data/VariantToDisplayText.h"
#include "tests/support/TestSupport.h"

using morvak::DbDecimal;
using morvak::DbValue;

namespace {

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QDK_SKIP_MISSING_TOOL() << "de_DE.UTF-8 locale missing";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

using DisplayTextTest = GermanLocale;

QString Text(const DbValue& value)
{
    QString text = "stale";
    EXPECT_TRUE(morvak::VariantToDisplayText(value, text));
    return text;
}

}  // namespace

TEST_F(DisplayTextTest, EveryKnownType)
{
    const struct {
        DbValue value;
        const char* text;
    } cases[] = {
        {DbValue(), ""},
        {DbValue::MakeNull(), ""},
        {DbValue::FromReal(2.5), "2.5"},
        {DbValue::FromReal(3.0), "3"},
        {DbValue::FromReal(0.0), "0"},
        {DbValue::FromReal(100.0), "100"},
        {DbValue::FromReal(-0.125), "-0.125"},
        {DbValue::FromReal(1234567.891), "1234567.891"},
        {DbValue::FromReal(1e-7), "0"},
        {DbValue::FromReal(0.1, DbValue::R4), "0.1"},
        {DbValue::FromInt(-7), "-7"},
        {DbValue::FromInt(-128, DbValue::I1), "-128"},
        {DbValue::FromInt(std::numeric_limits<int64_t>::min(), DbValue::I8), "-9223372036854775808"},
        {DbValue::FromUInt(255, DbValue::UI1), "255"},
        {DbValue::FromUInt(std::numeric_limits<uint64_t>::max(), DbValue::UI8), "18446744073709551615"},
        {DbValue::FromCurrency(12345), "1.2345"},
        {DbValue::FromCurrency(10000), "1"},
        {DbValue::FromCurrency(-5000), "-0.5"},
        {DbValue::FromCurrency(0), "0"},
        {DbValue::FromCurrency(std::numeric_limits<int64_t>::min()), "-922337203685477.5808"},
        {DbValue::FromDate(46088.5), "2026/3/7 12:00:00"},
        {DbValue::FromDate(46088.0), "2026/3/7"},
        {DbValue::FromDate(46088.0 + 59.0 / 86400 + 1e-9), "2026/3/7 0:00:59"},
        {DbValue::FromDate(46088.9999999999), "2026/3/8"},
        {DbValue::FromDate(0.75), "18:00:00"},
        {DbValue::FromDate(0.0), "0:00:00"},
        {DbValue::FromDate(-1.25), "1899/12/29 6:00:00"},
        {DbValue::FromDate(std::nan("")), ""},
        {DbValue::FromDate(1e9), ""},
        {DbValue::FromText("张三"), "张三"},
        {DbValue::FromText(QString()), ""},
        {DbValue::FromBool(true), "TRUE"},
        {DbValue::FromBool(false), "FALSE"},
        {DbValue::FromBytes("x"), "[BLOB]"},
        {DbValue::FromBytes("x", DbValue::Stream), "[STREAM]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.value), QString::fromUtf8(c.text));
    }
}

TEST_F(DisplayTextTest, DecimalsUseAllNinetySixBitsAsPythonPrintsThem)
{
    const struct {
        uint32_t hi;
        uint64_t lo;
        uint8_t scale;
        bool negative;
    } cases[] = {
        {0, 105, 2, false},  {0, 7, 0, true},   {0, 5, 3, false},  {0, 150, 2, false},
        {64, 0, 0, false},   {64, 0, 5, true},  {0xFFFFFFFF, UINT64_MAX, 28, false},
    };
    std::string script = "from decimal import Decimal, getcontext\ngetcontext().prec = 60\n";
    std::string ours;
    for (const auto& c : cases) {
        script += "print(format(Decimal(" + std::string(c.negative ? "-" : "") + "((" + std::to_string(c.hi) +
                  " << 64) | " + std::to_string(c.lo) + ")).scaleb(-" + std::to_string(c.scale) + "), 'f'))\n";
        ours += Text(DbValue::FromDecimal(DbDecimal{c.hi, c.lo, c.scale, c.negative})).toStdString() + "\n";
    }
    const qdktest::CommandResult python = qdktest::RunCommand("python3", {"-c", QString::fromStdString(script)});
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(ours, python.out);
    EXPECT_NE(ours.find("\n1180591620717411303424\n"), std::string::npos);  // 2^70
    EXPECT_EQ(ours.substr(0, 10), "1.05\n-7\n0.");
}

TEST(DisplayText, OtherTypesAreUnknown)
{
    for (const uint16_t type : {uint16_t(DbValue::Variant | DbValue::ByRefFlag), uint16_t(DbValue::I4 | DbValue::ArrayFlag),
                                uint16_t(10), uint16_t(DbValue::Variant)}) {
        QString text;
        EXPECT_FALSE(morvak::VariantToDisplayText(DbValue::OfType(type), text));
        EXPECT_EQ(text, QStringLiteral("Unk type %1/n").arg(type));
    }
}
