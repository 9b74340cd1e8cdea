// Type names, sample contents, content and typed-character rules, and the failures of the drawing
// entry points.

#include "barcode/BarcodeRegistry.h"
#include "barcode/EANEncoder.h"
#include "barcode/LastBarcodeError.h"

#include <gtest/gtest.h>

namespace barcode_registry_test {

using namespace morvak;

namespace {

// Marker characters that Code 128 content may carry for FNC1 and for the parentheses around an
// application identifier; WholeTextRules accepts them in a Code 128 text, and TypedCharacterRules
// accepts the FNC1 one even at position 100.
const QString kFnc1(QChar(0xFF1A));
const QString kOpen(QChar(0xFF08));
const QString kClose(QChar(0xFF09));

// A path with one figure, to see whether a failed call touched it.
QPainterPath MarkedPath()
{
    // Each call builds a new path with the same single rectangle, so two calls compare equal and
    // any figure a failed drawing added would break the equality at the end of the failure test.
    QPainterPath path;
    path.addRect(1, 2, 3, 4);
    return path;
}

}  // namespace

TEST(BarcodeRegistry, SampleTexts)
{
    // EverySamplePassesItsRule walks this list, so the count fixes how many types that test
    // covers.
    ASSERT_EQ(BarcodeTypeNames().size(), 21);
    // The flag true means the check digit is computed, so the EAN 8 sample has 7 digits; false
    // means it is typed, so the sample carries all 8 (1234567 with its check digit 0).
    EXPECT_EQ(SampleBarcodeText(true, "EAN 8"), "1234567");
    EXPECT_EQ(SampleBarcodeText(false, "EAN 8"), "12345670");
    // Type names match in any case.
    EXPECT_EQ(SampleBarcodeText(true, "ean 13"), SampleBarcodeText(true, "EAN 13"));
    // QR Code and an unknown name both fall back to 123456.
    EXPECT_EQ(SampleBarcodeText(false, "QR Code"), "123456");
    EXPECT_EQ(SampleBarcodeText(true, "No Such Code"), "123456");
    // An empty or null name gives an empty sample, not the fallback.
    EXPECT_EQ(SampleBarcodeText(true, ""), "");
    EXPECT_EQ(SampleBarcodeText(true, QString()), "");

    // The EAN/UPC samples without the check digit are those with it plus their check digit.
    for (const char* name : {"EAN 8", "EAN 13", "UPC A"}) {
        SCOPED_TRACE(name);
        const QString shortSample = SampleBarcodeText(true, name);
        // EanCheckDigit yields the one digit to append, e.g. 1234567 gives 0, hence 12345670.
        EXPECT_EQ(SampleBarcodeText(false, name), shortSample + BarcodeLib::EANEncoder::EanCheckDigit(shortSample));
    }
    // UPC E keeps its 7 typed characters in front, but its check digit is computed on the UPC-A
    // expansion of those 7, so the loop's rule above cannot be used for it.
    const QString upcE = SampleBarcodeText(false, "UPC E");
    EXPECT_EQ(upcE.left(7), SampleBarcodeText(true, "UPC E"));
    EXPECT_EQ(upcE.back(), BarcodeLib::EANEncoder::EanCheckDigit(BarcodeLib::EANEncoder::ExpandUpcE(upcE.left(7))));
}

TEST(BarcodeRegistry, EverySamplePassesItsRule)
{
    // Each sample must pass the whole-text rule for both flags and for the upper-cased name, tying
    // SampleBarcodeText to ValidateBarcodeText.
    for (const QString& name : BarcodeTypeNames()) {
        for (bool checkDigit : {true, false}) {
            SCOPED_TRACE(name.toStdString() + (checkDigit ? " with check digit" : " without"));
            const QString sample = SampleBarcodeText(checkDigit, name);
            EXPECT_TRUE(ValidateBarcodeText(checkDigit, name, sample));
            EXPECT_TRUE(ValidateBarcodeText(checkDigit, name.toUpper(), sample));
        }
    }
}

TEST(BarcodeRegistry, WholeTextRules)
{
    // One whole-text check: type name, the check-digit flag as ValidateBarcodeText takes it, the
    // text and the expected verdict.
    struct Case {
        const char* type;
        bool checkDigit;
        QString text;
        bool valid;
    };
    // With the flag true, EAN 13 takes 12 digits, or 13 when the last is the right check digit;
    // with false it needs all 13. An unknown type accepts any nonempty text, while an empty text
    // or an empty name fails.
    const Case cases[] = {
        {"EAN 13", true, "123456789012", true},
        {"EAN 13", false, "123456789012", false},
        {"EAN 13", true, "1234567890128", true},  // the check digit typed with the code
        {"EAN 13", true, "1234567890127", false},
        {"EAN 13", false, "1234567890128", true},
        {"EAN 13", true, "12345678901A", false},
        {"UPC E", true, "01234565", false},
        {"Code 128 C", true, "12345", true},
        {"Interleaved 2 of 5", false, "12345", true},
        {"Interleaved 2 of 5", false, "12a45", false},
        {"Code 93", true, "A&B", false},
        {"Code 93", true, "*", false},
        {"Code 39", true, "a", false},
        {"Code 39", true, "A-1 $/+%", true},
        {"Code 39 Extended", true, "a\x7f", true},
        {"Code 39 Extended", true, QString(QChar(0x80)), false},
        {"Code 128", true, kFnc1 + kOpen + "01" + kClose + "\x01\x1f", true},
        {"Code 128", true, QString::fromUtf8("é"), false},
        {"Code 128 A", true, "AB_\x01", true},
        {"Code 128 A", true, "a", false},
        {"Code 128 B", true, " ~", true},
        {"Code 128 B", true, "\x1f", false},
        {"Codabar", true, "12-$:/.+", true},
        {"Codabar", true, "A123B", false},
        {"Code 11", true, "12-34", true},
        {"Code 11", true, "12.34", false},
        {"Plessey", true, "１２", false},  // full-width digits are not digits
        {"Postnet", true, "12 3", false},
        {"PDF 417", true, QString::fromUtf8("任何文本"), true},
        {"Data Matrix", false, "\x01", true},
        {"No Such Code", true, "anything", true},
        {"QR Code", true, "", false},
        {"No Such Code", true, "", false},
        {"", true, "123", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.text.toStdString() + "]");
        EXPECT_EQ(ValidateBarcodeText(c.checkDigit, c.type, c.text), c.valid);
    }
}

TEST(BarcodeRegistry, TypedCharacterRules)
{
    // One typed-character check; position is the zero-based index where the character would be
    // typed.
    struct Case {
        const char* type;
        bool checkDigit;
        int position;
        char16_t character;
        bool valid;
    };
    // EAN 8 with the flag true takes positions 0 to 6 and refuses 7, the check digit's place; with
    // false it takes 7 but not 8. The 2-D types and unknown or empty names refuse every typed
    // character, unlike the whole-text rule, which takes any text for an unknown name.
    const Case cases[] = {
        {"EAN 8", true, 6, u'5', true},   {"EAN 8", true, 7, u'5', false},   {"EAN 8", false, 7, u'5', true},
        {"ean 8", false, 8, u'5', false}, {"EAN 8", true, 0, u'x', false},   {"UPC A", true, 10, u'1', true},
        {"UPC A", true, 11, u'1', false}, {"EAN 13", false, 12, u'9', true}, {"UPC E", false, 8, u'0', false},
        {"QR Code", true, 0, u'1', false}, {"PDF 417", true, 0, u'A', false}, {"Data Matrix", true, 0, u'A', false},
        {"No Such Code", true, 0, u'1', false}, {"", true, 0, u'1', false},
        {"Code 128", true, 100, 0xFF1A, true}, {"Code 128", true, 0, 0xE9, false}, {"Code 128 C", true, 3, u'7', true},
        {"Code 128 C", true, 3, u'A', false}, {"Code 39", true, 0, u'a', false}, {"Code 39 Extended", true, 0, u'a', true},
        {"Code 11", true, 0, u'-', true}, {"Codabar", true, 0, u'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.position));
        EXPECT_EQ(IsValidBarcodeChar(c.checkDigit, c.type, c.position, c.character), c.valid);
    }
}

TEST(BarcodeRegistry, FailedDrawingLeavesPathAndSizeAndKeepsTheMessage)
{
    // Both start from known values so the last checks show the failed calls left them untouched.
    QPainterPath path = MarkedPath();
    Size size{5, 6};

    // EAN 8 with the flag false needs all 8 digits, so 7 fail and the kept message names the
    // length.
    EXPECT_FALSE(DrawBarcode1D(path, size, "EAN 8", "1234567", 2, 40, 1, false, false, true, false, 2.0f, nullptr));
    EXPECT_EQ(LastBarcodeError(), "[EAN8] Invalid text length not equal 8.");
    // A later failure replaces the kept message rather than adding to it.
    EXPECT_FALSE(DrawBarcode1D(path, size, "Code 39", "abc", 2, 40, 1, false, false, true, false, 2.0f, nullptr));
    EXPECT_NE(LastBarcodeError(), "[EAN8] Invalid text length not equal 8.");  // replaced by Code 39's message

    // QR Code and an empty name are refused by the 1-D entry, Code 128 and an unknown name by the
    // 2-D entry; none of these four sets the kept message, so the marker survives.
    SetLastBarcodeError("unchanged");
    EXPECT_FALSE(DrawBarcode1D(path, size, "QR Code", "123456", 2, 40, 1, true, false, true, false, 2.0f, nullptr));
    EXPECT_FALSE(DrawBarcode1D(path, size, "", "123456", 2, 40, 1, true, false, true, false, 2.0f, nullptr));
    EXPECT_FALSE(DrawBarcode2D(path, size, "Code 128", "123456", 2, 2, 1, 0, 1, -1));
    EXPECT_FALSE(DrawBarcode2D(path, size, "No Such Code", "123456", 2, 2, 1, 0, 1, -1));
    EXPECT_EQ(LastBarcodeError(), "unchanged");

    // All six failed calls above left path and size as they were.
    EXPECT_EQ(path, MarkedPath());
    EXPECT_EQ(size, (Size{5, 6}));
}

// The reason is the encoder's own: the message a failed drawing keeps, for 1-D and 2-D alike.
TEST(BarcodeRegistry, RefusalsGiveTheEncodersReason)
{
    // One 1-D case; an empty reason means the text is accepted.
    struct Linear {
        const char* type;
        bool checkDigit;
        QString text;
        const char* reason;
    };
    // A wrong 13th digit gives Invalid number, a short text the length message; QR Code and
    // unknown names share the registry's unsupported-type message.
    const Linear linear[] = {
        {"EAN 13", true, "690123456789", ""},
        {"EAN 13", true, "6901234567892", ""},
        {"EAN 13", true, "6901234567890", "Invalid number"},
        {"EAN 13", true, "69012345678", "[EAN13] Invalid text length ."},
        {"EAN 13", false, "690123456789A", "[EAN13] Only numbers suported."},
        {"UPC E", true, "01234565", "[UPCE] Invalid text length ."},
        {"Code 39", true, "abc", "[Code39] The text contains unsuported chars."},
        {"Code 128 C", true, "1a", ""},  // the encoder takes what the content rule would not
        {"QR Code", true, "123", "不支持的条码类型"},
        {"No Such Code", true, "123", "不支持的条码类型"},
    };
    for (const Linear& c : linear) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.text.toStdString() + "]");
        EXPECT_EQ(BarcodeRefusal(c.checkDigit, c.type, c.text), QString::fromUtf8(c.reason));
        // Only refusals that reach a 1-D encoder are drawn again: accepted texts, unknown names
        // and QR Code are skipped, since failing on them leaves the kept message unchanged, as the
        // previous test shows.
        if (!*c.reason || !BarcodeTypeNames().contains(c.type) || QString(c.type) == "QR Code") continue;
        QPainterPath path;
        Size size;
        // Cleared first, so a match proves this call set the message.
        SetLastBarcodeError({});
        EXPECT_FALSE(
            DrawBarcode1D(path, size, c.type, c.text, 2, 40, 1, c.checkDigit, false, true, false, 2.0f, nullptr));
        EXPECT_EQ(LastBarcodeError(), QString::fromUtf8(c.reason));
    }

    struct TwoD {
        const char* type;
        QString text;
        int32_t level, version, autoExtent;
        const char* reason;
    };
    // QR level 4 is refused as invalid parameters where 1 and 3 are taken; 40 digits with version
    // 1 and autoExtent 0 are too big for that fixed version. A 1-D type gets the unsupported-type
    // message from the 2-D check too.
    const TwoD twoD[] = {
        {"QR Code", "123456", 1, 0, 1, ""},
        {"QR Code", QString(3000, 'x'), 3, 0, 1, "[QRCode] Text too big."},
        {"QR Code", QString(40, '1'), 1, 1, 0, "[QRCode] Text too big."},  // version 1 without extent
        {"QR Code", "123", 4, 0, 1, "[QRCode] Invalid parameters."},
        {"PDF 417", QString(5421, 'x'), 0, 0, 0, "[PDF417] Text too big."},
        {"Data Matrix", "123456", 0, 0, 0, ""},
        {"Data Matrix", QString(1559, 'x'), 0, 0, 0, "[DataMatrix] Text too big."},
        {"EAN 13", "123", 0, 0, 0, "不支持的条码类型"},
    };
    for (const TwoD& c : twoD) {
        SCOPED_TRACE(std::string(c.type) + " of " + std::to_string(c.text.size()));
        EXPECT_EQ(Barcode2DRefusal(c.type, c.text, c.level, c.version, c.autoExtent, -1), QString::fromUtf8(c.reason));
    }

    // The label name goes in brackets after the type and is left out when empty; the encoder's
    // reason follows the colon.
    EXPECT_EQ(CodeRefusalMessage("EAN 13", "条码", "Invalid number"),
              QString::fromUtf8("条码内容无效：EAN 13（条码）：Invalid number"));
    EXPECT_EQ(CodeRefusalMessage("QR Code", "", "[QRCode] Text too big."),
              QString::fromUtf8("条码内容无效：QR Code：[QRCode] Text too big."));
}

TEST(BarcodeRegistry, NamesMatchWithoutRegardToCase)
{
    // Upper- and lower-case names must reach the same encoder, shown by equal paths and sizes; the
    // 2-D entry ignores case too.
    QPainterPath upper, lower;
    Size upperSize, lowerSize;
    ASSERT_TRUE(DrawBarcode1D(upper, upperSize, "CODE 128", "123456", 2, 40, 1, true, false, true, false, 2.0f, nullptr));
    ASSERT_TRUE(DrawBarcode1D(lower, lowerSize, "code 128", "123456", 2, 40, 1, true, false, true, false, 2.0f, nullptr));
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(upperSize, lowerSize);
    EXPECT_TRUE(DrawBarcode2D(lower, lowerSize, "data matrix", "123456", 2, 2, 0, 0, 0, 0));
}

}  // namespace barcode_registry_test
