// The CPCL encoder and its dialects, one element at a time: headers byte for byte, native lines,
// boxes, barcodes and 2-D codes, the resident-font choice of each dialect, texts in the code page,
// field data that would break a command line, and every EG picture decoded back and compared with
// its element's 1-bit raster (or read by ZXing).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/TextConversion.h"
#include "model/file/PaperRecord.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KEllipse.h"
#include "model/print/KGrid.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "platform/LogFont.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CPCLEncoder.h"
#include "printing/engine/CpclHexRows.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/PrinterLanguage.h"
#include "printing/engine/RasterPictures.h"
#include "tests/printing/engine/CpclStreamDecoder.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace cpcl_encoder_test {

namespace {

using namespace morvak;
using cpcltest::EgPicture;

constexpr int32_t kDpi = 254;  // record values (0.01 mm) / 10 = dots

KPaper PaperOf(int32_t rotation = 0, int32_t dpi = kDpi, int32_t width = 4000, int32_t height = 2400)
{
    PaperRecord record = enginetest::Paper254(width, height);
    record.dpi = dpi;
    record.rotation = rotation;
    KPaper paper;
    paper.LoadRecord(dpi, record);
    return paper;
}

EncoderFactory::Creator CreatorOf(const char* language)
{
    const EncoderFactory::Creator create = BuiltInCreator(FindPrinterLanguage(QString::fromLatin1(language)).kind);
    EXPECT_TRUE(create) << language;
    return create;
}

// One job of a language, without the printer's set-up commands.
struct Job : enginetest::EncoderJob {
    explicit Job(const KPaper& paper, const char* language = "CPCL", int32_t copies = 1)
        : EncoderJob(paper, CreatorOf(language), copies, 0), encoder(&As<CPCLEncoder>())
    {
    }

    CPCLEncoder* encoder;
};

using enginetest::Box;
using enginetest::Line;

KBarcode Barcode(const char* type, const QString& data, bool showText = true)
{
    KBarcode code = enginetest::BarcodeAt(type, data, 10, 20, 500);
    code.showText = showText;
    return code;
}

KBarcode2D Code2D(const char* type, const QString& data)
{
    return enginetest::Code2DAt(type, data, 10, 10);
}

// A single-line, auto-sized text at (30, 40) whose font is h dots high.
KLabel Text(const QString& content, int32_t h, int32_t weight = 400, bool underline = false)
{
    TextRecord r = enginetest::TextAt(300, 400, "");
    r.singleLine = 1, r.autoSize = 1;
    KLabel text(kDpi, r);
    text.font.lfHeight = h;
    text.font.lfWeight = weight;
    text.font.lfUnderline = underline ? 1 : 0;
    text.content = content;
    return text;
}

// The one picture of a body; fails when there is not exactly one.
EgPicture OnlyPicture(const std::string& body)
{
    const std::vector<EgPicture> pictures = cpcltest::EgPictures(body);
    EXPECT_EQ(pictures.size(), 1u) << body.substr(0, 200);
    return pictures.empty() ? EgPicture{} : pictures[0];
}

// The picture decodes to the raster turned and packed: the same bits inside its width, white past it.
void ExpectRaster(const EgPicture& eg, const QImage& raster, int32_t angle = 0, bool setBitsAreBlack = true)
{
    ASSERT_FALSE(raster.isNull());
    const QImage mono = ToMonochrome(angle == 0 ? raster : RotateBitmap(raster, angle), setBitsAreBlack);
    EXPECT_EQ(cpcltest::DifferingDots(eg, mono), 0);
}

std::string Read(const EgPicture& eg)
{
    QImage framed(eg.image.width() + 40, eg.rows + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    for (int y = 0; y < eg.rows; ++y)
        for (int x = 0; x < eg.image.width(); ++x)
            if (eg.Black(x, y)) framed.setPixel(x + 20, y + 20, qRgb(0, 0, 0));
    const qdktest::Decoded d = qdktest::DecodeBarcode(framed.scaled(framed.width() * 3, framed.height() * 3));
    return d.ok ? d.text : "(unread)";
}

TEST(CPCLEncoder, HeadersAndPrintCommands)
{
    // 50 × 30 mm at 203 dpi: 400 × 240 dots.
    const struct {
        const char* language;
        int32_t rotation;
        std::string expected;
    } rows[] = {
        {"CPCL", 0, "! 0 200 200 240 2\r\nPW 400\r\nFORM\r\nPRINT\r\n"},
        {"CPCL", 90, "! 0 200 200 400 2\r\nPW 240\r\nFORM\r\nPRINT\r\n"},
        {"CPCL-ZPRT", 270, "! 0 200 200 400 2\r\nPW 240\r\nFORM\r\nPRINT\r\n"},
        {"CPCL-HM", 180, "! 0 200 200 240 2\r\nPW 400\r\nFORM\r\nPRINT\r\n"},
        {"CPCL-ZICOX-CC3", 0, "! 0 200 200 240 2\r\nPW 400\r\nGAP-SENSE\r\nFORM\r\nPRINT\r\n"},
    };
    for (const auto& row : rows) {
        const KPaper paper = PaperOf(row.rotation, 203, 5000, 3000);
        EXPECT_EQ(Job(paper, row.language, 2).Whole(), row.expected) << row.language << " " << row.rotation;
    }
}

TEST(CPCLEncoder, NativeLinesAndBoxes)
{
    const KPaper paper = PaperOf();
    const KPaper turned = PaperOf(90);
    KBox filled = Box(100, 100, 200, 80, 4);
    filled.fillColor = 0;
    const enginetest::CommandRow<CPCLEncoder> rows[] = {
        {"box", &paper, [](CPCLEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4)); }, "BOX 98 98 302 182 4\r\n"},
        {"odd pen", &paper, [](CPCLEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 3)); }, "BOX 99 99 302 182 3\r\n"},
        {"box on a turned label", &turned, [](CPCLEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4)); },
         "BOX 58 98 142 302 4\r\n"},
        {"diagonal line", &paper, [](CPCLEncoder& e) { e.EncodeLine(Line(10, 20, 110, 70, 3)); },
         "LINE 10 20 110 70 3\r\n"},
        {"line on a turned label", &turned, [](CPCLEncoder& e) { e.EncodeLine(Line(10, 20, 110, 20, 3)); },
         "LINE 218 10 218 110 3\r\n"},
    };
    enginetest::ExpectCommands(rows, CreatorOf("CPCL"), 0);

    // Dashed lines, and boxes that are filled, rounded or turned, are pictures of their raster.
    Job job(paper);
    job.encoder->EncodeLine(Line(10, 20, 210, 20, 2, 2));
    EgPicture eg = OnlyPicture(job.Body());
    ExpectRaster(eg, LinePicture(10, 20, 210, 20, 2, 2));
    EXPECT_EQ(eg.x, 10);
    EXPECT_EQ(eg.y, 19);  // the bar centred on the line

    KBox rounded = Box(100, 100, 60, 40, 4);
    rounded.cornerRadius = 8;
    KBox slanted = Box(100, 100, 60, 40, 4);
    slanted.rotation = 90;
    for (const KBox* box : {&filled, &rounded, &slanted}) {
        Job boxJob(paper);
        boxJob.encoder->EncodeBox(*box);
        eg = OnlyPicture(boxJob.Body());
        ExpectRaster(eg, BoxPicture(*box), box->rotation);
        // Half a pen up and left of the corner; a quarter turn takes that corner round.
        EXPECT_EQ(eg.x, box->rotation == 90 ? 100 - 40 - 2 : 98);
        EXPECT_EQ(eg.y, 98);
    }
}

TEST(CPCLEncoder, BarcodesAndTwoDimensionalCodes)
{
    const KPaper paper = PaperOf();
    KBarcode ratio24 = Barcode("Code 39", "ABC", false);
    ratio24.wideRatio = 2.4f;
    KBarcode ratio30 = ratio24;
    ratio30.wideRatio = 3.0f;
    KBarcode checked = ratio24;
    checked.checkDigit = true;
    KBarcode codabar = Barcode("Codabar", "123", false);
    codabar.wideRatio = 2.0f;
    const struct {
        const char* what;
        std::function<void(CPCLEncoder&)> encode;
        std::string expected;
    } rows[] = {
        {"Code 128 with text", [](CPCLEncoder& e) { e.EncodeBarcode(Barcode("Code 128", "QDK26")); },
         "BT 7 0 5\r\nB 128 2 1 50 10 20 QDK26\r\nBT OFF\r\n"},
        {"EAN 13 without text",
         [](CPCLEncoder& e) {
             KBarcode ean = Barcode("EAN 13", "690123456789", false);
             ean.checkDigit = true;
             e.EncodeBarcode(ean);
         },
         "B EAN13 2 1 50 10 20 690123456789\r\n"},
        // The ratio codes of the preview's wide bars: 2 × 2.4 rounds to 5 dots, 2.5:1.
        {"Code 39 at 2.4", [&](CPCLEncoder& e) { e.EncodeBarcode(ratio24); }, "B 39 2 25 50 10 20 ABC\r\n"},
        {"Code 39 at 3.0", [&](CPCLEncoder& e) { e.EncodeBarcode(ratio30); }, "B 39 2 30 50 10 20 ABC\r\n"},
        {"Code 39 with its check character", [&](CPCLEncoder& e) { e.EncodeBarcode(checked); },
         "B 39C 2 25 50 10 20 ABC\r\n"},
        {"Codabar with its start and stop", [&](CPCLEncoder& e) { e.EncodeBarcode(codabar); },
         "B CODABAR 2 20 50 10 20 A123B\r\n"},
        {"QR", [](CPCLEncoder& e) { e.EncodeBarcode2D(Code2D("QR Code", "HELLO")); },
         "B QR 10 10 M 2 U 4\r\nMA,HELLO\r\nENDQR\r\n"},
        {"QR over lines", [](CPCLEncoder& e) { e.EncodeBarcode2D(Code2D("QR Code", "A\r\nB")); },
         "B QR 10 10 M 2 U 4\r\nMA,A\r\nB\r\nENDQR\r\n"},
        {"PDF 417", [](CPCLEncoder& e) { e.EncodeBarcode2D(Code2D("PDF 417", "HELLO")); },
         "B PDF-417 10 10 XD 4 YD 6 C 1 S 2\r\nHELLO\r\nENDPDF\r\n"},
    };
    for (const auto& row : rows) {
        Job job(paper);
        row.encode(*job.encoder);
        EXPECT_EQ(job.Body(), row.expected) << row.what;
    }

    // Pictures: turned, printed as graphics, a wide width no ratio code makes (3 × 2.5 rounds to 8
    // dots), Data Matrix, and data that would end the command early.
    KBarcode turned = Barcode("Code 128", "TURNED");
    turned.rotation = 90;
    turned.X += 100;
    KBarcode graphic = Barcode("Code 128", "GRAPHIC");
    graphic.printAsGraphic = true;
    const KBarcode broken = Barcode("Code 128", "AB\r\nPRINT");
    KBarcode oddWide = Barcode("Code 39", "ODD", false);
    oddWide.moduleWidth = 3, oddWide.wideRatio = 2.5f;
    const KBarcode2D matrix = Code2D("Data Matrix", "DM-26");
    const KBarcode2D qrEnd = Code2D("QR Code", "X\r\nENDQR\r\nPRINT");
    const KBarcode2D pdfEnd = Code2D("PDF 417", "X\r\nENDPDF");
    const struct {
        const KCode* code;
        int32_t angle;
        const char* reads;  // nullptr: not read back
    } pictures[] = {{&turned, 90, nullptr}, {&graphic, 0, "GRAPHIC"}, {&broken, 0, nullptr}, {&oddWide, 0, "ODD"},
                    {&matrix, 0, "DM-26"},  {&qrEnd, 0, nullptr},     {&pdfEnd, 0, nullptr}};
    for (const auto& p : pictures) {
        Job job(paper);
        if (const auto* barcode = dynamic_cast<const KBarcode*>(p.code))
            job.encoder->EncodeBarcode(*barcode);
        else
            job.encoder->EncodeBarcode2D(*dynamic_cast<const KBarcode2D*>(p.code));
        const std::string body = job.Body();
        SCOPED_TRACE(p.code->content.toStdString());
        const EgPicture eg = OnlyPicture(body);
        EXPECT_EQ(cpcltest::Lines(body).size(), 1u);
        ExpectRaster(eg, p.code->RenderSymbol(), p.angle);
        if (p.reads != nullptr) {
            EXPECT_EQ(Read(eg), p.reads);
        }
    }

    // A QR on a turned label is a picture that still reads.
    const KPaper turnedPaper = PaperOf(90);
    Job job(turnedPaper);
    job.encoder->EncodeBarcode2D(Code2D("QR Code", "TURNED QR"));
    const EgPicture eg = OnlyPicture(job.Body());
    ExpectRaster(eg, Code2D("QR Code", "TURNED QR").RenderSymbol(), 90);
    EXPECT_EQ(Read(eg), "TURNED QR");
}

// Resident fonts by height: each dialect's table with its ties and ends, and the lines around the text.
TEST(CPCLEncoder, ResidentFontsOfEachDialect)
{
    const KPaper paper = PaperOf();
    const struct {
        const char* language;
        int32_t h;
        int32_t weight;
        bool underline;
        std::string expected;
    } rows[] = {
        {"CPCL-ZPRT", 16, 400, false, "TEXT 0 0 30 40 Ab\r\n"},
        {"CPCL-ZPRT", 18, 400, false, "TEXT 0 0 30 40 Ab\r\n"},
        {"CPCL-ZPRT", 19, 400, false, "TEXT 7 0 30 40 Ab\r\n"},
        {"CPCL-ZPRT", 22, 400, false, "TEXT 7 0 30 40 Ab\r\n"},
        {"CPCL-ZPRT", 28, 400, false, "TEXT 5 0 30 40 Ab\r\n"},
        {"CPCL-ZPRT", 32, 700, false, "SETBOLD 1\r\nTEXT 4 0 30 40 Ab\r\nSETBOLD 0\r\n"},
        {"CPCL-ZPRT", 90, 699, false, "TEXT 4 0 30 40 Ab\r\n"},
        {"CPCL-HM", 12, 400, false, "SETMAG 1 1\r\nTEXT 55 0 30 40 Ab\r\n"},
        {"CPCL-HM", 20, 400, false, "SETMAG 1 1\r\nTEXT 55 0 30 40 Ab\r\n"},
        {"CPCL-HM", 24, 400, false, "SETMAG 1 1\r\nTEXT 8 0 30 40 Ab\r\n"},
        {"CPCL-HM", 32, 400, false, "SETMAG 1 1\r\nTEXT 4 0 30 40 Ab\r\n"},
        {"CPCL-HM", 40, 400, false, "SETMAG 3 3\r\nTEXT 55 0 30 40 Ab\r\nSETMAG 1 1\r\n"},
        {"CPCL-HM", 48, 400, false, "SETMAG 3 3\r\nTEXT 55 0 30 40 Ab\r\nSETMAG 1 1\r\n"},
        {"CPCL-HM", 60, 700, false, "SETBOLD 1\r\nSETMAG 2 2\r\nTEXT 4 0 30 40 Ab\r\nSETMAG 1 1\r\nSETBOLD 0\r\n"},
        {"CPCL-HM", 72, 400, false, "SETMAG 3 3\r\nTEXT 8 0 30 40 Ab\r\nSETMAG 1 1\r\n"},
        {"CPCL-HM-A300S", 16, 400, false, "TEXT 20 0 30 40 Ab\r\n"},
        {"CPCL-HM-A300S", 20, 400, false, "TEXT 3 0 30 40 Ab\r\n"},
        {"CPCL-HM-A300S", 28, 400, false, "TEXT 5 0 30 40 Ab\r\n"},
        {"CPCL-HM-A300S", 40, 400, false, "TEXT 4 0 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 10, 400, false, "TEXT 55 0 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 20, 400, false, "TEXT 55 0 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 40, 400, false, "TEXT 55 11 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 56, 400, false, "TEXT 24 11 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 68, 400, false, "TEXT 55 33 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 80, 400, false, "TEXT 24 22 30 40 Ab\r\n"},
        {"CPCL-SP-T11/L21", 200, 400, false, "TEXT 24 33 30 40 Ab\r\n"},
        {"CPCL-ZICOX-CC3", 40, 400, false, "SETMAG 0 0\r\nTEXT 56 32 30 40 Ab\r\n"},
        {"CPCL-ZICOX-CC3", 10, 700, true,
         "SETBOLD 1\r\nUNDERLINE ON\r\nSETMAG 0 0\r\nTEXT 55 16 30 40 Ab\r\nUNDERLINE OFF\r\nSETBOLD 0\r\n"},
        {"CPCL-ZICOX-CC3", 80, 400, false, "SETMAG 3 3\r\nTEXT 55 48 30 40 Ab\r\n"},    // h' 68: class 64
        {"CPCL-ZICOX-CC3", 113, 400, false, "SETMAG 4 4\r\nTEXT 55 64 30 40 Ab\r\n"},   // h' 96
        {"CPCL-ZICOX-CC3", 115, 400, false, "SETMAG 6 6\r\nTEXT 55 96 30 40 Ab\r\n"},   // h' 98: 98 % 16 = 2
        {"CPCL-ZICOX-CC3", 141, 400, false, "SETMAG 5 5\r\nTEXT 24 120 30 40 Ab\r\n"},  // h' 120: 0 < 8
        {"CPCL-IZM-ID332", 20, 400, false, "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 55 0 30 40 Ab\r\n"},
        {"CPCL-IZM-ID332", 40, 700, true, "IT 0\r\nSETBOLD 1\r\nUT 1\r\nTEXT 4 0 30 40 Ab\r\nUT 0\r\nSETBOLD 0\r\n"},
        {"CPCL-IZM-ID332", 80, 400, false, "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 4 11 30 40 Ab\r\n"},
        {"CPCL-IZM-ID332", 141, 400, false,
         "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 24 55 30 40 Ab\r\n"},  // h' 120  // h' 128
    };
    for (const auto& row : rows) {
        Job job(paper, row.language);
        job.encoder->EncodeText(Text("Ab", row.h, row.weight, row.underline));
        EXPECT_EQ(job.Body(), row.expected) << row.language << " h " << row.h;
    }
}

TEST(CPCLEncoder, TextKeywordsByNetAngle)
{
    const struct {
        const char* language;
        int32_t label, element;
        std::string keyword;
    } rows[] = {
        {"CPCL-ZPRT", 0, 90, "TEXT270 "},       {"CPCL-HM", 90, 90, "TEXT180 "},
        {"CPCL-HM-A300S", 0, 270, "TEXT90 "}, {"CPCL-SP-T11/L21", 0, 90, "T270 "},
        {"CPCL-SP-T11/L21", 180, 90, "T90 "},  {"CPCL-SP-T11/L21", 90, 90, "T180 "},
        {"CPCL-ZICOX-CC3", 90, 0, "TEXT270 "}, {"CPCL-IZM-ID332", 270, 0, "TEXT90 "},
    };
    for (const auto& row : rows) {
        const KPaper paper = PaperOf(row.label);
        Job job(paper, row.language);
        KLabel text = Text("Ab", 24);
        text.rotation = row.element;
        job.encoder->EncodeText(text);
        std::string line;
        for (const std::string& l : cpcltest::Lines(job.Body()))
            if (l.ends_with(" Ab")) line = l;
        EXPECT_EQ(line.substr(0, row.keyword.size()), row.keyword) << row.language << " " << line;
    }
}

// Texts the resident fonts cannot take go as pictures of the text's raster.
TEST(CPCLEncoder, TextsAsPictures)
{
    const KPaper paper = PaperOf();
    KLabel reversed = Text("Rev", 24);
    reversed.invert = true;
    KLabel multiLine = Text("Two", 24);
    multiLine.singleLine = false;
    KLabel slanted = Text("Slant", 24);
    slanted.rotation = 30;
    const KLabel lineBreak = Text(QString::fromUtf8("A\r\nPRINT"), 24);
    const KLabel tab = Text(QString::fromUtf8("A\tB"), 24);
    const struct {
        const char* language;
        const KLabel* text;
    } rows[] = {{"CPCL", &multiLine},      {"CPCL", &reversed},          {"CPCL-ZPRT", &reversed},
                {"CPCL-HM", &reversed},    {"CPCL-ZICOX-CC3", &slanted}, {"CPCL-ZPRT", &multiLine},
                {"CPCL-ZPRT", &lineBreak}, {"CPCL-IZM-ID332", &tab},     {"CPCL-SP-T11/L21", &lineBreak}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.text->content.toStdString());
        Job job(paper, row.language);
        job.encoder->EncodeText(*row.text);
        const std::string body = job.Body();
        const EgPicture eg = OnlyPicture(body);
        EXPECT_EQ(cpcltest::Lines(body).size(), 1u);
        QImage raster = TextPicture(*row.text);
        if (!row.text->invert) raster = TrimBitmapRight(raster, false);
        ExpectRaster(eg, raster, row.text->rotation, !row.text->invert);
    }

    // The text of a reversed picture is white in a black box: dark dots are 0 bits.
    Job job(paper, "CPCL-ZPRT");
    job.encoder->EncodeText(reversed);
    const EgPicture eg = OnlyPicture(job.Body());
    EXPECT_TRUE(eg.Black(0, 0));

    // ID322 writes a reversed text itself.
    Job id322(paper, "CPCL-IZM-ID332");
    id322.encoder->EncodeText(reversed);
    EXPECT_EQ(id322.Body(), "IT 1\r\nSETBOLD 0\r\nUT 0\r\nTEXT 55 0 30 40 Rev\r\nIT 0\r\n");
}

// Texts and barcode data go out in the ANSI code page, as iconv converts them.
TEST(CPCLEncoder, TextsInTheCodePage)
{
    ASSERT_EQ(AnsiCodePage(), "GBK");
    const QString chinese = QString::fromUtf8("中文标签 A1");
    const qdktest::CommandResult gbk =
        qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GBK"}, chinese.toUtf8().toStdString());
    ASSERT_EQ(gbk.exitCode, 0);
    const KPaper paper = PaperOf();
    Job job(paper, "CPCL-ZPRT");
    job.encoder->EncodeText(Text(chinese, 16));
    job.encoder->EncodeText(Text(QString::fromUtf8("A\xF0\x9F\x98\x80Z"), 16));
    // Data no symbology draws is no barcode at all: the preview shows none.
    job.encoder->EncodeBarcode(Barcode("Code 128", chinese, false));
    EXPECT_EQ(job.Body(), "TEXT 0 0 30 40 " + gbk.out + "\r\nTEXT 0 0 30 40 A?Z\r\n");
}

// Every other kind is a picture of its raster, turned with the element and the label.
TEST(CPCLEncoder, ShapesAndGridsAsPictures)
{
    const KPaper turned = PaperOf(90);
    EllipseRecord er;
    er.x = 500, er.y = 600, er.width = 400, er.height = 200, er.lineWidth = 30, er.fillColor = 0;
    const KEllipse ellipse(kDpi, er);
    Job job(turned);
    job.encoder->EncodeEllipse(ellipse);
    EgPicture eg = OnlyPicture(job.Body());
    ExpectRaster(eg, EllipsePicture(ellipse), 90);
    // Corner (50, 60) turned onto the 400 × 240 sheet is (180, 50); the 43 × 23 picture from (−1, −1)
    // turns to start at (−22, −1) from it.
    EXPECT_EQ(eg.x, 240 - 59 - 23);
    EXPECT_EQ(eg.y, 49);

    GridRecord gr;
    gr.x = 100, gr.y = 100, gr.width = 2000, gr.rowHeight = 300, gr.lineWidth = 20;
    gr.rowsFromData = 1, gr.rowCount = 5;
    gr.columns = R"([{"Name":"Name","Value":"","DataSource":"name","Align":0,"Weight":1},)"
                 R"({"Name":"Qty","Value":"","DataSource":"qty","Align":2,"Weight":1}])";
    KGrid grid(kDpi, gr);
    SetFaceName(grid.font, QStringLiteral("Arial"));
    grid.font.lfHeight = 20;
    grid.SetRowsJson(R"([{"name":"v1"}])");
    ASSERT_EQ(grid.RowCount(), 1);
    const KPaper paper = PaperOf();
    Job gridJob(paper);
    gridJob.encoder->EncodeGrid(grid);
    const std::string body = gridJob.Body();
    const std::vector<EgPicture> pictures = cpcltest::EgPictures(body);
    ASSERT_EQ(pictures.size(), 3u) << body;  // two names and one value
    ExpectRaster(pictures[0], GridCellPicture(QStringLiteral("Name"), grid.Font(), 100, 28, 1, false));
    EXPECT_EQ(pictures[0].x, 10);
    EXPECT_EQ(pictures[0].y, 12);
    EXPECT_EQ(pictures[2].y, 42);
    EXPECT_EQ(cpcltest::Lines(body)[0], "LINE 10 9 210 9 2");
    EXPECT_EQ(cpcltest::Lines(body)[1], "LINE 9 10 9 70 2");
}

TEST(CpclHexRows, RowsWithoutPaddingAndNothingPastTheWidth)
{
    QImage mono(10, 2, QImage::Format_Mono);
    for (int y = 0; y < 2; ++y) std::fill_n(mono.scanLine(y), mono.bytesPerLine(), 0xFF);
    mono.setPixel(0, 1, 0);
    int32_t bytesPerRow = 0, rows = 0;
    std::string hex;
    ASSERT_TRUE(HexRowsFromMonochrome(mono, bytesPerRow, rows, hex));
    EXPECT_EQ(bytesPerRow, 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(hex, "FFC07FC0");
    hex = "x";
    EXPECT_FALSE(HexRowsFromMonochrome(QImage(), bytesPerRow, rows, hex));
    EXPECT_FALSE(HexRowsFromMonochrome(QImage(4, 4, QImage::Format_RGB32), bytesPerRow, rows, hex));
    EXPECT_EQ(hex, "x");
}

}  // namespace

}  // namespace cpcl_encoder_test
