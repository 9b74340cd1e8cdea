// Drawn symbols filled into images and read back: ZXing for what it reads, `zint --dump` for Code
// 11, MSI Plessey, Standard 2 of 5 and Postnet; Data Matrix bytes; drawing from two threads.

#include "barcode/BarcodeRegistry.h"
#include "barcode/LastBarcodeError.h"
#include "tests/barcode/LinearTestSupport.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <thread>

namespace symbol_readback_test {

using namespace morvak;

namespace {

constexpr int kModule = 2;  // pixels per module

// The path filled black on white, with `quiet` modules of margin all round.
QImage Fill(const QPainterPath& path, const Size& size, int quiet)
{
    const int margin = quiet * kModule;
    QImage image(size.cx + 2 * margin, size.cy + 2 * margin, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.translate(margin, margin);
    painter.fillPath(path, Qt::black);
    return image;
}

// The modules of one pixel row of a symbol filled without margin, read at the module centres.
std::string ModuleRow(const QImage& image, int y)
{
    std::string modules;
    for (int x = kModule / 2; x < image.width(); x += kModule) modules += qGray(image.pixel(x, y)) < 128 ? '1' : '0';
    return modules;
}

struct Drawn {
    bool ok = false;
    QPainterPath path;
    Size size;
};

Drawn DrawSample(const QString& type, const QString& text, bool checkDigit, bool showText, float wideRatio = 2.0f)
{
    Drawn drawn;
    const bool twoD = type == "QR Code" || type == "PDF 417" || type == "Data Matrix";
    drawn.ok = twoD ? DrawBarcode2D(drawn.path, drawn.size, type, text, kModule, kModule, 1, 0, 1, -1)
                    : DrawBarcode1D(drawn.path, drawn.size, type, text, kModule, 60, 1, checkDigit, false, showText,
                                    false, wideRatio, nullptr);
    return drawn;
}

}  // namespace

TEST(SymbolReadback, SamplesDecodeWithZxing)
{
    struct Case {
        const char* type;
        bool checkDigit;
        std::string expected;  // ZXing's text
    };
    const Case cases[] = {
        {"Codabar", false, "123456"},
        {"Code 39", false, "0123456"},
        {"Code 39 Extended", false, "0123456"},
        {"Code 93", true, "123456"},
        {"Code 93 Extended", true, "123456"},
        {"Code 128", true, "123456"},
        {"Code 128 A", true, "123456"},
        {"Code 128 B", true, "123456"},
        {"Code 128 C", true, "123456"},
        {"EAN 8", true, "12345670"},
        {"EAN 8", false, "12345670"},
        {"EAN 13", true, "1234567890128"},
        {"EAN 13", false, "1234567890128"},
        {"Interleaved 2 of 5", false, "123456"},
        {"UPC A", true, "012345678905"},
        {"UPC A", false, "012345678905"},
        {"UPC E", true, "01234565"},
        {"UPC E", false, "01234565"},
        {"QR Code", true, "123456"},
        {"PDF 417", true, "123456"},
        {"Data Matrix", true, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.checkDigit ? " with check digit" : ""));
        const Drawn drawn = DrawSample(c.type, SampleBarcodeText(c.checkDigit, c.type), c.checkDigit, true);
        ASSERT_TRUE(drawn.ok);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(drawn.path, drawn.size, 10));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, c.expected);
    }
}

TEST(SymbolReadback, ModulesEqualZintDump)
{
    if (!qdktest::HaveTool("zint")) QDK_SKIP_MISSING_TOOL() << "zint is not installed";
    struct Case {
        const char* type;
        bool checkDigit;
        int symbology;  // zint's number
        QStringList options;
    };
    const Case cases[] = {
        {"Code 11", true, 1, {"--vers=1"}},  // one check digit (C) for 7 characters
        {"Code 11", false, 1, {"--vers=2"}},
        {"Plessey", true, 47, {"--vers=1"}},  // modulo 10
        {"Plessey", false, 47, {}},
        {"Standard 2 of 5", false, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.checkDigit ? " with check digit" : ""));
        const QString sample = SampleBarcodeText(c.checkDigit, c.type);
        const Drawn drawn = DrawSample(c.type, sample, c.checkDigit, false, 3.0f);  // zint's wide ratio
        ASSERT_TRUE(drawn.ok);
        const std::vector<std::string> zint = qdktest::ZintDumpRows(c.symbology, c.options, sample);
        ASSERT_EQ(zint.size(), 1u);
        EXPECT_EQ(lineartest::PadToNibbles(ModuleRow(Fill(drawn.path, drawn.size, 0), 1)), zint[0]);
    }

    // Postnet: zint prints the row of the tall tops, then the row that crosses every bar.
    const Drawn postnet = DrawSample("Postnet", "123456", true, false);
    ASSERT_TRUE(postnet.ok);
    const QImage image = Fill(postnet.path, postnet.size, 0);
    const std::vector<std::string> zint = qdktest::ZintDumpRows(40, {}, "123456");
    ASSERT_EQ(zint.size(), 2u);
    EXPECT_EQ(lineartest::PadToNibbles(ModuleRow(image, 1)), zint[0]);
    EXPECT_EQ(lineartest::PadToNibbles(ModuleRow(image, image.height() - 1)), zint[1]);
}

TEST(SymbolReadback, DataMatrixCarriesTheExactBytes)
{
    for (const QString& text : {QStringLiteral("Hello, World! 0123456789 ~{}"), QStringLiteral("条码打印测试：批号 A-17"),
                                QString(1, QChar(0x7f)) + QStringLiteral("é")}) {
        SCOPED_TRACE(text.toStdString());
        const Drawn drawn = DrawSample("Data Matrix", text, false, false);
        ASSERT_TRUE(drawn.ok);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(drawn.path, drawn.size, 4));
        ASSERT_TRUE(decoded.ok);
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(decoded.bytes, std::vector<uint8_t>(utf8.begin(), utf8.end()));
    }
}

TEST(SymbolReadback, EanAndUpcReadBackOrAreRefused)
{
    struct Case {
        const char* type;
        bool checkDigit;
        QString text;
        std::string read;  // ZXing's text; empty: refused
    };
    const Case cases[] = {
        {"EAN 8", false, "12345670", "12345670"},
        {"EAN 8", false, "12345671", ""},
        {"EAN 13", false, "6901234567892", "6901234567892"},
        {"EAN 13", false, "6901234567890", ""},
        {"UPC A", false, "036000291452", "036000291452"},
        {"UPC A", false, "036000291453", ""},
        {"UPC E", false, "01234565", "01234565"},
        {"UPC E", false, "01234560", ""},
        {"UPC E", false, "11234562", "11234562"},  // number system 1
        {"UPC E", true, "1123456", "11234562"},
        {"UPC E", false, "21234563", ""},  // number system 2 does not exist
        {"UPC E", true, "2123456", ""},
        // Typed with their check digit while the encoder computes it: a right one is taken.
        {"EAN 8", true, "12345670", "12345670"},
        {"EAN 8", true, "12345671", ""},
        {"EAN 13", true, "6901234567892", "6901234567892"},
        {"EAN 13", true, "6901234567890", ""},
        {"UPC A", true, "036000291452", "036000291452"},
        {"UPC A", true, "036000291453", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text.toStdString() + (c.checkDigit ? " with check digit" : ""));
        const bool refused = c.read.empty();
        EXPECT_EQ(ValidateBarcodeText(c.checkDigit, c.type, c.text), !refused);
        SetLastBarcodeError({});
        const Drawn drawn = DrawSample(c.type, c.text, c.checkDigit, true);
        if (refused) {
            EXPECT_FALSE(drawn.ok);
            EXPECT_EQ(LastBarcodeError(), "Invalid number");
            EXPECT_TRUE(drawn.path.isEmpty());
            continue;
        }
        ASSERT_TRUE(drawn.ok);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(drawn.path, drawn.size, 10));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, c.read);
    }
}

TEST(SymbolReadback, TwoDDataKeepsNul)
{
    const QString text = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    const std::vector<uint8_t> bytes = {'A', 'B', 0, 'C', 'D'};
    for (const char* type : {"QR Code", "PDF 417", "Data Matrix"}) {
        SCOPED_TRACE(type);
        const Drawn drawn = DrawSample(type, text, false, false);
        ASSERT_TRUE(drawn.ok);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(drawn.path, drawn.size, 4));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.bytes, bytes);
    }
}

TEST(SymbolReadback, DataMatrixUpToTheLargestSizeThatReadsBack)
{
    // 132 x 132 holds 1,304 ASCII code words; one more needs 144 x 144, which does not read back.
    const Drawn largest = DrawSample("Data Matrix", QString(1304, u'a'), false, false);
    ASSERT_TRUE(largest.ok);
    EXPECT_EQ(largest.size, (Size{132 * kModule, 132 * kModule}));
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(largest.path, largest.size, 4));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, std::string(1304, 'a'));

    SetLastBarcodeError({});
    const Drawn beyond = DrawSample("Data Matrix", QString(1305, u'a'), false, false);
    EXPECT_FALSE(beyond.ok);
    EXPECT_TRUE(beyond.path.isEmpty());
    EXPECT_EQ(LastBarcodeError(), "[DataMatrix] Text too big.");
}

TEST(SymbolReadback, Code128Of20000CharactersReadsBack)
{
    // Digit pairs of low value with a switch to sets B and A every thousand characters: ZXing sums
    // the check in a signed 32-bit integer, so the weighted sum must stay below 2^31 for it to read.
    QString text;
    while (text.size() < 20000) {
        text += QStringLiteral("Lot ab\t");
        while (text.size() % 1000 != 0) text += QChar(static_cast<char16_t>(u'0' + text.size() % 10 / 2));
    }
    QPainterPath path;
    Size size;
    ASSERT_TRUE(DrawBarcode1D(path, size, "Code 128", text, 1, 12, 1, true, false, false, false, 2.0f, nullptr));
    constexpr int kQuiet = 10;
    QImage image(size.cx + 2 * kQuiet, size.cy, QImage::Format_Grayscale8);
    image.fill(255);
    {
        QPainter painter(&image);
        painter.translate(kQuiet, 0);
        FillPathByFigures(painter, path, Qt::black);
    }
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(image);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, text.toStdString());
}

TEST(SymbolReadback, TwoThreadsDrawAtOnce)
{
    struct Job {
        const char* type;
        QString text;
    };
    const std::vector<Job> jobs = {
        {"Code 128", "ABC-123"}, {"EAN 13", "690123456789"}, {"Data Matrix", QStringLiteral("数据矩阵 0042")},
        {"QR Code", "https://example.com/?q=1"}, {"PDF 417", "PDF417 payload"}, {"Code 39", "THREADS"},
    };
    std::vector<Drawn> expected;
    for (const Job& job : jobs) expected.push_back(DrawSample(job.type, job.text, true, true));

    std::atomic<int> mismatches{0};
    const auto work = [&] {
        for (int round = 0; round < 8; ++round) {
            for (size_t j = 0; j < jobs.size(); ++j) {
                const Drawn drawn = DrawSample(jobs[j].type, jobs[j].text, true, true);
                if (!drawn.ok || drawn.path != expected[j].path || drawn.size != expected[j].size) ++mismatches;
            }
            QPainterPath path;
            Size size;
            DrawBarcode1D(path, size, "EAN 8", "12", 2, 40, 1, true, false, true, false, 2.0f, nullptr);  // fails
            (void)LastBarcodeError();
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(LastBarcodeError(), "[EAN8] Invalid text length not equal 7.");
    for (const Drawn& drawn : expected) {
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Fill(drawn.path, drawn.size, 10));
        EXPECT_TRUE(decoded.ok);
    }
}

}  // namespace symbol_readback_test
