// The PPLE encoder: headers byte for byte, native commands as tables, escaped texts, the RFID tag,
// and graphics decoded back from their GW rows to the element's raster.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/file/PaperRecord.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KEllipse.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "platform/LogFont.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/PPLEEncoder.h"
#include "printing/engine/PrinterLanguage.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/RfidObject.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/TextRasterizers.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/RawRowTestSupport.h"
#include "tests/support/TestSupport.h"

namespace pple_encoder_test {

namespace {

using namespace morvak;
using rawrowtest::RowGraphic;

// At 254 dpi one dot is 0.1 mm, so a record value in 0.01 mm is ten times the dots: 400 dots are
// 4000 record units.
constexpr int32_t kDpi = 254;  // record values (0.01 mm) / 10 = dots

// Builds a paper from sizes in dots. Width, height and the vertical offset are each scaled by ten
// into record units. Rotation is in degrees, and dpi only changes how the record is loaded.
KPaper PaperOf(int32_t width, int32_t height, int32_t rotation = 0, int32_t down = 0, int32_t dpi = kDpi)
{
    PaperRecord record = enginetest::Paper254(width * 10, height * 10);
    record.rotation = rotation;
    record.verticalOffset = down * 10;
    KPaper paper;
    paper.LoadRecord(dpi, record);
    // LoadRecord works the dots out from the record at the given dpi. At 203 dpi that would not
    // give 400 by 240, so the dots are set back and every header row can be compared in the same
    // dots.
    paper.dots.width = width, paper.dots.height = height;  // the same dots at any resolution
    return paper;
}

using enginetest::Box;
using enginetest::Line;
using rawrowtest::Barcode;
using rawrowtest::Code2D;
using rawrowtest::Text;

// An encoder job made with the PPLE creator. The encoder field refers to the PPLE encoder inside
// the job, so tests can call its PPLE-only methods; it is valid only while the Job lives.
struct Job : enginetest::EncoderJob {
    explicit Job(const KPaper& paper, int32_t copies = 1, const std::string& password = {})
        : enginetest::EncoderJob(paper, CreatePPLEEncoder, copies, 1, password), encoder(As<PPLEEncoder>())
    {
    }
    PPLEEncoder& encoder;
};

// Each header is N, q with the width, Q with the height and the gap, the set-up lines, then W with
// the copies. Zero copies still writes W1. A zero offset gives a gap of 16, and an offset of 7
// gives 7. A quarter turn swaps the sizes: q240 and Q400.
TEST(PPLEEncoder, Headers)
{
    // The lines between the Q and W lines, the same for every row.
    const std::string setUp = "I8,G\r\nR0,0\r\nZT\r\n";
    const struct {
        const char* what;
        KPaper paper;
        int32_t copies;
        std::string expected;
    } rows[] = {
        {"203 dpi, 3 copies", PaperOf(400, 240, 0, 0, 203), 3, "N\r\nq400\r\nQ240,16\r\n" + setUp + "W3\r\n"},
        {"no copies", PaperOf(400, 240, 0, 0, 203), 0, "N\r\nq400\r\nQ240,16\r\n" + setUp + "W1\r\n"},
        {"set gap", PaperOf(400, 240, 0, 7), 1, "N\r\nq400\r\nQ240,7\r\n" + setUp + "W1\r\n"},
        {"quarter turn", PaperOf(400, 240, 90, 7), 2, "N\r\nq240\r\nQ400,7\r\n" + setUp + "W2\r\n"},
    };
    for (const auto& row : rows) {
        Job job(row.paper, row.copies);
        EXPECT_EQ(job.Whole(), row.expected) << row.what;
    }
}

TEST(PPLEEncoder, NativeCommands)
{
    const KPaper paper = PaperOf(400, 240);
    const KPaper turned = PaperOf(400, 240, 90);
    KLabel turnedText = Text("T", 48);
    turnedText.X = 100;
    turnedText.rotation = 90;
    // Worked numbers from the rows. The upright line of width 3 starts at 9, half its width left
    // of 10, and runs 120 - 20 = 100 dots. The box of border 4 is written from 98 to 100 + 200 + 2
    // = 302 and 100 + 80 + 2 = 182. Ratio 3.0 gives a wide bar of 6, and 2.49 gives 5 (2 × 2.49 =
    // 4.98). A margin of 6 moves 10,20 to 16,26. The quote and the backslash are escaped, and
    // showText false writes N.
    const enginetest::CommandRow<PPLEEncoder> rows[] = {
        {"upright line", &paper, [](PPLEEncoder& e) { e.EncodeLine(Line(10, 20, 10, 120, 3)); }, "LO9,20,3,100\r\n"},
        {"upright line on a turned label", &turned, [](PPLEEncoder& e) { e.EncodeLine(Line(10, 20, 10, 120, 3)); },
         "LO120,9,100,3\r\n"},
        {"slanted line", &paper, [](PPLEEncoder& e) { e.EncodeLine(Line(10, 20, 20, 10, 2)); }, "LS10,20,2,20,10\r\n"},
        {"box", &paper, [](PPLEEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4)); }, "X98,98,4,302,182\r\n"},
        {"Code 39 at ratio 3.0", &paper, [](PPLEEncoder& e) { e.EncodeBarcode(Barcode("Code 39", "AB", 3.0f)); },
         "B10,20,0,3,2,6,80,B,\"AB\"\r\n"},
        {"Code 39 at ratio 2.49", &paper, [](PPLEEncoder& e) { e.EncodeBarcode(Barcode("Code 39", "AB", 2.49f)); },
         "B10,20,0,3,2,5,80,B,\"AB\"\r\n"},
        {"Code 39 inside its margin", &paper,
         [](PPLEEncoder& e) {
             KBarcode code = Barcode("Code 39", "AB", 2.49f);
             code.margin = 6;
             e.EncodeBarcode(code);
         },
         "B16,26,0,3,2,5,80,B,\"AB\"\r\n"},
        {"Code 128 without text", &paper,
         [](PPLEEncoder& e) {
             KBarcode code = Barcode("Code 128", "a\"\\");
             code.showText = false;
             e.EncodeBarcode(code);
         },
         "B10,20,0,1B,2,2,80,N,\"a\\\"\\\\\"\r\n"},
        {"resident-font text on a turned label", &turned,
         [&](PPLEEncoder& e) { EXPECT_TRUE(e.EncodeNativeText(turnedText)); }, "T220,100,90,6,2,2,N,\"T\"\r\n"},
    };
    enginetest::ExpectCommands(rows, CreatePPLEEncoder);
    // The magnifications checked are: heights up to 35 give 1 and 36 gives 2, zero and negative
    // heights give 1, and 700 gives 24.
    const struct {
        int32_t height, magnification;
    } sizes[] = {{35, 1}, {36, 2}, {0, 1}, {-5, 1}, {700, 24}};
    for (const auto& size : sizes)
        EXPECT_EQ(PPLEEncoder::ResidentFontMagnification(size.height), size.magnification) << size.height;
}

// A quote becomes a backslash and a quote, and CR LF are written as the two escapes, so the text
// stays on its command line.
TEST(PPLEEncoder, EscapedTextsInTheAnsiCodePage)
{
    const KPaper paper = PaperOf(400, 240);
    Job job(paper);
    EXPECT_TRUE(job.encoder.EncodeNativeText(Text("a\"b\r\nc", 24)));
    EXPECT_EQ(job.Body(), "T10,20,0,6,1,1,N,\"a\\\"b\\r\\nc\"\r\n");

    const char* chinese = "条码标签";
    // iconv turns the UTF-8 literal into GBK, so the expected bytes come from a converter other
    // than the encoder. The assertion stops the test if iconv is missing or fails.
    const qdktest::CommandResult gbk = qdktest::RunCommand(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "GBK"}, chinese);
    ASSERT_EQ(gbk.exitCode, 0);
    Job ansi(paper);
    EXPECT_TRUE(ansi.encoder.EncodeNativeText(Text(chinese, 24)));
    EXPECT_EQ(ansi.Body(), "T10,20,0,6,1,1,N,\"" + gbk.out + "\"\r\n");
    // Outside the code page, one question mark per character (a surrogate pair is one).
    Job unmapped(paper);
    // The four-byte sequence between A and Z becomes a single question mark.
    EXPECT_TRUE(unmapped.encoder.EncodeNativeText(Text("A\xF0\x9F\x98\x80Z", 24)));
    EXPECT_EQ(unmapped.Body(), "T10,20,0,6,1,1,N,\"A?Z\"\r\n");
}

TEST(PPLEEncoder, RfidWriteAndLock)
{
    const KPaper paper = PaperOf(400, 240);
    const auto tag = [](int32_t hex, int32_t area, int32_t readonly) {
        RfidObject rfid;
        rfid.type = 1, rfid.hex = hex, rfid.areaType = area, rfid.readonly = readonly;
        return rfid;
    };
    // The content is in hex when hex is 1: 3000ABCD is 8 digits, written as 4. Otherwise it is 2
    // characters. Area 0 writes 0,2 and 1 for the write, and 2 in the lock. Area 1 writes 1,0 and
    // 3, and 4 in the lock. A readonly tag adds the RZ3 lock line. A password of exactly eight hex
    // digits is used as it is. A short one, a non-hex one, or one with a quote or a line break
    // gives way to the default.
    const struct {
        RfidObject rfid;
        const char* content;
        std::string password;
        std::string expected;
    } rows[] = {
        {tag(1, 0, 0), "3000ABCD", "", "RF1,0,2,4,1,\"3000ABCD\"\r\n"},
        {tag(0, 1, 0), "AB", "", "RF1,1,0,2,3,\"AB\"\r\n"},
        {tag(1, 0, 1), "3000ABCD", "", "RF1,0,2,4,1,\"3000ABCD\"\r\nRZ3,2,\"C4D29A06\"\r\n"},
        {tag(0, 1, 1), "AB", "", "RF1,1,0,2,3,\"AB\"\r\nRZ3,4,\"C4D29A06\"\r\n"},
        {tag(0, 1, 1), "AB", "0badF00d", "RF1,1,0,2,3,\"AB\"\r\nRZ3,4,\"0badF00d\"\r\n"},
        {tag(0, 1, 1), "AB", "12345", "RF1,1,0,2,3,\"AB\"\r\nRZ3,4,\"C4D29A06\"\r\n"},
        {tag(0, 1, 1), "AB", "1234567G", "RF1,1,0,2,3,\"AB\"\r\nRZ3,4,\"C4D29A06\"\r\n"},
        {tag(1, 0, 1), "3000", "\"1\r\n", "RF1,0,2,2,1,\"3000\"\r\nRZ3,2,\"C4D29A06\"\r\n"},
    };
    for (const auto& row : rows) {
        // The password reaches the encoder only through the job's set-up, not through EncodeRfid.
        Job job(paper, 1, row.password);
        job.encoder.EncodeRfid(row.rfid, row.content);
        EXPECT_EQ(job.Body(), row.expected) << row.content << " " << row.password;
    }
    // A type of 0 writes nothing at all, not even the lock, though the tag is readonly.
    RfidObject highFrequency = tag(1, 0, 1);
    highFrequency.type = 0;
    Job none(paper);
    none.encoder.EncodeRfid(highFrequency, "3000");
    EXPECT_EQ(none.Body(), "");
}

// Texts always, PDF 417 and Data Matrix, and symbols that do not qualify (or on a turned label), go
// as GW graphics; each
// decodes to its raster at its corner turned, and the symbols read back with ZXing.
TEST(PPLEEncoder, GraphicsDecodeToTheElementsRaster)
{
    const KPaper paper = PaperOf(400, 240);
    const KPaper turned = PaperOf(400, 240, 90);
    const KLabel text = rawrowtest::ArialText("PPLE 25");
    const QImage textRaster = rawrowtest::TextRaster(text);
    KLabel reversed = text;
    reversed.invert = true;
    const QImage reversedRaster = rawrowtest::TextRaster(text, true);

    KBarcode slanted = Barcode("Code 128", "PPLE-25");
    slanted.X = 120, slanted.Y = 0;
    slanted.rotation = 45;
    KBarcode code11 = Barcode("Code 11", "12345");
    KBarcode code128 = Barcode("Code 128", "PPLE-25");
    KBarcode2D qr = Code2D("QR Code", "QDK-25 PPLE");
    KBarcode codabar = Barcode("Codabar", "123456");
    KBarcode2D lines = Code2D("QR Code", "QDK\r\n25");
    KBarcode2D pdf417 = Code2D("PDF 417", "QDK-25 PPLE");
    KBarcode2D dataMatrix = Code2D("Data Matrix", "QDK-25 PPLE");
    dataMatrix.moduleHeight = dataMatrix.moduleWidth;
    // angle is how far the expected raster is turned. at is the graphic's expected corner.
    // setBitsAreBlack is set only for reversed text. data is the text a symbol must read back to.
    struct Row {
        const char* what;
        const KPaper* paper;
        std::function<void(PPLEEncoder&)> encode;
        QImage raster;
        int32_t angle;
        Point at;
        bool setBitsAreBlack = false;
        const char* data = nullptr;
    };
    // Corners on the turned label are the paper height less the element's Y, less the raster
    // height. Texts and linear codes sit at Y 20, so 220 minus the height. Two-dimensional codes
    // sit at Y 10, so 230 minus the height.
    const Row rows[] = {
        {"text", &paper, [&](PPLEEncoder& e) { e.EncodeText(text); }, textRaster, 0, {10, 20}},
        {"reversed text", &paper, [&](PPLEEncoder& e) { e.EncodeText(reversed); }, reversedRaster, 0, {10, 20}, true},
        {"text on a turned label", &turned, [&](PPLEEncoder& e) { e.EncodeText(text); }, textRaster, 90,
         {220 - textRaster.height(), 10}},
        {"slanted barcode", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode(slanted); }, slanted.RenderSymbol(), 45, {},
         false},
        {"Code 11", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode(code11); }, code11.RenderSymbol(), 0, {10, 20}},
        {"Code 128 on a turned label", &turned, [&](PPLEEncoder& e) { e.EncodeBarcode(code128); },
         code128.RenderSymbol(), 90, {220 - code128.RenderSymbol().height(), 10}, false, "PPLE-25"},
        // Whether the data carries Codabar's start and stop, and which option sets a QR Code's
        // level, is not known for certain: both go as pictures.
        {"Codabar", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode(codabar); }, codabar.RenderSymbol(), 0, {10, 20}},
        {"QR", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode2D(qr); }, qr.RenderSymbol(), 0, {10, 10}},
        {"QR on a turned label", &turned, [&](PPLEEncoder& e) { e.EncodeBarcode2D(qr); }, qr.RenderSymbol(), 90,
         {230 - qr.RenderSymbol().height(), 10}, false, "QDK-25 PPLE"},
        // A backslash only makes the next character literal: a line break cannot be written.
        {"QR breaking lines", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode2D(lines); }, lines.RenderSymbol(), 0,
         {10, 10}, false, "QDK\r\n25"},
        // No size option of these commands is written: the preview's symbol goes as it is.
        {"PDF 417", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode2D(pdf417); }, pdf417.RenderSymbol(), 0, {10, 10}},
        {"Data Matrix", &paper, [&](PPLEEncoder& e) { e.EncodeBarcode2D(dataMatrix); }, dataMatrix.RenderSymbol(), 0,
         {10, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.raster.isNull());
        Job job(*row.paper);
        row.encode(job.encoder);
        const std::string body = job.Body();
        const std::vector<RowGraphic> graphics = rawrowtest::Gws(body);
        // OnlyGraphic makes the test fail unless the body holds exactly one graphic.
        const RowGraphic g = rawrowtest::OnlyGraphic(body, graphics);
        Point offset;
        // Turned rows are checked against the raster turned the same way. The offset RotateBitmap
        // returns is not used here.
        const QImage expected = row.angle == 0 ? row.raster : RotateBitmap(row.raster, row.angle, &offset);
        EXPECT_EQ(rawrowtest::DifferingDots(g, ToMonochrome(expected, true), row.setBitsAreBlack), 0);
        // Only right angles have a corner to compare, so the 45-degree barcode is checked by its
        // dots alone.
        if (row.angle % 90 == 0) {
            EXPECT_EQ(Point(g.x, g.y), row.at);
        }
        if (row.data != nullptr) {
            // Each row with data must read back to exactly that text, the QR with CR LF included.
            EXPECT_EQ(rawrowtest::ReadSymbol(g, -90), row.data);
        }
    }
}

// The encoder is looked up by the name pple, not by its creator, and its first label must open
// with the same N line as in Headers.
TEST(PPLEEncoder, RegisteredUnderItsName)
{
    const KPaper paper = PaperOf(400, 240);
    const EncoderFactory::Creator create = BuiltInCreator(FindPrinterLanguage(QStringLiteral("pple")).kind);
    ASSERT_NE(create, nullptr);
    const std::unique_ptr<BaseEncoder> encoder = create(EncoderSetup{&paper, 1, 0, 1});
    encoder->BeginLabel();
    std::vector<uint8_t> out;
    encoder->TakeOutput(out);
    EXPECT_EQ(std::string(out.begin(), out.end()).substr(0, 3), "N\r\n");
}

}  // namespace

}  // namespace pple_encoder_test
