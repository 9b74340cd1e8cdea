// The TSPL encoder and its three dialects: headers byte for byte, native commands as tables,
// escaped texts, and graphics decoded back from their BITMAP rows to the element's raster.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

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
#include "printing/engine/RasterPictures.h"
#include "printing/engine/PrinterLanguage.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/TextRasterizers.h"
#include "printing/engine/TSPLEncoder.h"
#include "printing/engine/TSPLEncoderGPRT.h"
#include "printing/engine/TSPLEncoderHPRT.h"
#include "printing/engine/TSPLEncoderSPRT.h"
#include "tests/printing/readers/TsplReader.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/RawRowTestSupport.h"
#include "tests/support/TestSupport.h"

namespace tspl_encoder_test {

namespace {

using namespace morvak;
using rawrowtest::RowGraphic;

// At 254 dpi one dot is 0.1 mm, so a width of 5000 is 50 mm or 500 dots.
constexpr int32_t kDpi = 254;  // record values (0.01 mm) / 10 = dots

// width and height in 0.01 mm (dots × 10), offsets likewise.
KPaper PaperOf(int32_t width, int32_t height, int32_t rotation = 0, int32_t across = 0, int32_t down = 0)
{
    // The rotation and offsets are set on the record before LoadRecord reads it at kDpi, so the
    // paper includes them.
    PaperRecord record = enginetest::Paper254(width, height);
    record.rotation = rotation;
    record.horizontalOffset = across;
    record.verticalOffset = down;
    KPaper paper;
    paper.LoadRecord(kDpi, record);
    return paper;
}

using Creator = EncoderFactory::Creator;
using enginetest::Box;
using enginetest::Ellipse;
using enginetest::Line;
using rawrowtest::Barcode;
using rawrowtest::Code2D;
using rawrowtest::Text;

struct Job : enginetest::EncoderJob {
    // Defaults to the plain TSPL creator and one copy; tspl() gives access to TSPL-only members
    // such as EscapeText.
    explicit Job(const KPaper& paper, Creator create = CreateTSPLEncoder, int32_t copies = 1)
        : enginetest::EncoderJob(paper, create, copies)
    {
    }
    TSPLEncoder& tspl() { return As<TSPLEncoder>(); }
};

// The decoded graphic equals the picture packed with a dark dot as 0, the row's tail white.
void ExpectRows(const RowGraphic& g, const QImage& picture)
{
    // A single differing dot fails the check.
    EXPECT_EQ(rawrowtest::DifferingDots(g, ToMonochrome(picture, true)), 0);
}

RowGraphic OnlyBitmap(const std::string& body)
{
    // The BITMAP commands found in the body are passed, together with the body, to OnlyGraphic,
    // which yields the one graphic the tests compare.
    return rawrowtest::OnlyGraphic(body, rawrowtest::Bitmaps(body));
}

TEST(TSPLEncoder, HeadersOfEachDialect)
{
    // These common lines follow SIZE and GAP in most dialects; CLS clears the image buffer before
    // the body, and PRINT n,1 carries the copies.
    const std::string tail = "SPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n";
    // Worked values: 5000 × 3000 is SIZE 50 mm,30 mm, but 5050 is not whole millimetres and so
    // goes as 505 dot. The across offset of 250 (2.5 mm) shows as GAP 3 mm and the down offset of
    // 1000 as 10 mm; a quarter turn swaps both the size and the gap pair. The HPRT and GPRT rows
    // ignore their offsets for fixed 2-mm and 3-mm gaps, and HPRT also leaves out SPEED and
    // DENSITY.
    const struct {
        const char* what;
        Creator create;
        int32_t width, height, rotation, across, down, copies;
        std::string expected;
    } rows[] = {
        {"plain", CreateTSPLEncoder, 5000, 3000, 0, 0, 0, 1,
         "SIZE 50 mm,30 mm\r\nGAP 0 mm,0 mm\r\n" + tail + "PRINT 1,1\r\n"},
        {"resident-font dialect", CreateTSPLEncoderSPRT, 5000, 3000, 0, 0, 0, 3,
         "SIZE 50 mm,30 mm\r\nGAP 0 mm,0 mm\r\n" + tail + "PRINT 3,1\r\n"},
        {"fixed 2-mm gap", CreateTSPLEncoderHPRT, 5000, 3000, 0, 120, 340, 1,
         "SIZE 50 mm,30 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\nPRINT 1,1\r\n"},
        {"fixed 3-mm gap", CreateTSPLEncoderGPRT, 5000, 3000, 0, 120, 340, 1,
         "SIZE 50 mm,30 mm\r\nGAP 3 mm,0 mm\r\n" + tail + "PRINT 1,1\r\n"},
        {"not whole millimetres: dots", CreateTSPLEncoder, 5050, 3000, 0, 250, 0, 1,
         "SIZE 505 dot,300 dot\r\nGAP 3 mm,0 mm\r\n" + tail + "PRINT 1,1\r\n"},
        {"quarter turn swaps", CreateTSPLEncoder, 5000, 3000, 90, 250, 1000, 2,
         "SIZE 30 mm,50 mm\r\nGAP 10 mm,3 mm\r\n" + tail + "PRINT 2,1\r\n"},
        {"half turn keeps", CreateTSPLEncoder, 5000, 3000, 180, 250, 1000, 1,
         "SIZE 50 mm,30 mm\r\nGAP 3 mm,10 mm\r\n" + tail + "PRINT 1,1\r\n"},
    };
    for (const auto& row : rows) {
        const KPaper paper = PaperOf(row.width, row.height, row.rotation, row.across, row.down);
        Job job(paper, row.create, row.copies);
        EXPECT_EQ(job.Whole(), row.expected) << row.what;
    }
    // 2 × 3 labels of 10 × 5 mm with 1-mm and 0.5-mm gaps, margins 0.4 + 0.6 and 0.1 + 0.2 mm.
    PaperRecord record = enginetest::Paper254(1000, 500);
    record.columns = 2, record.rows = 3, record.columnGap = 100, record.rowGap = 50;
    record.leftMargin = 40, record.rightMargin = 60, record.topMargin = 10, record.bottomMargin = 20;
    KPaper sheet;
    sheet.LoadRecord(kDpi, record);
    // SIZE covers the whole sheet: across is 2 × 1000 + 100 + 40 + 60 = 2200 and down is 3 × 500 +
    // 2 × 50 + 10 + 20 = 1630, giving 220 × 163 dots; only the SIZE line, the first 22 characters,
    // is compared.
    EXPECT_EQ(Job(sheet).Whole().substr(0, 22), "SIZE 220 dot,163 dot\r\n");
}

TEST(TSPLEncoder, NativeCommands)
{
    // A 40 × 24 mm label is 400 × 240 dots; on the turned copy, coordinates are mapped across its
    // 240-dot side.
    const KPaper paper = PaperOf(4000, 2400);
    const KPaper turned = PaperOf(4000, 2400, 90);
    // This QR is turned 90 degrees itself; on the turned label it is expected at rotation 180, its
    // own turn plus the label's.
    KBarcode2D qr = Code2D("QR Code", "HELLO");
    qr.X = qr.Y = 100;
    qr.rotation = 90;
    qr.moduleHeight = qr.moduleWidth;
    KBarcode2D dataMatrix = Code2D("Data Matrix", "D");
    dataMatrix.moduleHeight = dataMatrix.moduleWidth;
    KBarcode2D rectangle = Code2D("Data Matrix", "DM-QDK-ABCDEFG");  // 12 × 26 modules
    rectangle.moduleHeight = rectangle.moduleWidth;
    // Only Y is moved, so on the turned label the turned PDF 417 lands at 140,10 with rotation
    // 270.
    KBarcode2D turnedPdf417 = Code2D("PDF 417", "P");
    turnedPdf417.Y = 100;
    // Worked values: a 3-dot line centred on x 10 starts at 9, and Box(100,100,200,80,4) grows by
    // half its 4-dot outline to 98,98 and 302,182. The Code 39 wide bar is the ratio times the
    // narrow 2 dots (2.5 gives 5, 3.5 gives 7). Codabar gains A and B around its data. Code 128
    // names its code sets as !104 for B and !099 for C, and a quote is written as \["].
    const enginetest::CommandRow<TSPLEncoder> rows[] = {
        {"upright line", &paper, [](TSPLEncoder& e) { e.EncodeLine(Line(10, 20, 10, 120, 3)); }, "BAR 9,20,3,100\r\n"},
        {"level line drawn leftwards", &paper, [](TSPLEncoder& e) { e.EncodeLine(Line(110, 20, 10, 20, 3)); },
         "BAR 10,19,100,3\r\n"},
        {"level line on a turned label", &turned, [](TSPLEncoder& e) { e.EncodeLine(Line(10, 20, 110, 20, 3)); },
         "BAR 218,10,3,100\r\n"},
        {"box", &paper, [](TSPLEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4)); }, "BOX 98,98,302,182,4\r\n"},
        {"box on a turned label", &turned, [](TSPLEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4)); },
         "BOX 58,98,142,302,4\r\n"},
        {"ellipse", &paper, [](TSPLEncoder& e) { e.EncodeEllipse(Ellipse(50, 60, 100, 40, 4)); },
         "ELLIPSE 48,58,104,44,4\r\n"},
        {"Code 39 at ratio 2.5", &paper, [](TSPLEncoder& e) { e.EncodeBarcode(Barcode("Code 39", "AB", 2.5f)); },
         "BARCODE 10,20,\"39\",80,2,0,2,5,\"AB\"\r\n"},
        {"Code 39 at ratio 3.5", &paper, [](TSPLEncoder& e) { e.EncodeBarcode(Barcode("Code 39", "AB", 3.5f)); },
         "BARCODE 10,20,\"39\",80,2,0,2,7,\"AB\"\r\n"},
        {"Codabar with its start and stop", &paper,
         [](TSPLEncoder& e) { e.EncodeBarcode(Barcode("Codabar", "12", 2.5f)); },
         "BARCODE 10,20,\"CODA\",80,2,0,2,5,\"A12B\"\r\n"},
        // Code 128 in the code sets of the label's symbol
        {"Code 128", &paper, [](TSPLEncoder& e) { e.EncodeBarcode(Barcode("Code 128", "A\"1")); },
         "BARCODE 10,20,\"128M\",80,2,0,2,2,\"!104A\\[\"]1\"\r\n"},
        {"Code 128 with a digit run", &paper, [](TSPLEncoder& e) { e.EncodeBarcode(Barcode("Code 128", "QDK-000001")); },
         "BARCODE 10,20,\"128M\",80,2,0,2,2,\"!104QDK-!099000001\"\r\n"},
        {"turned EAN 13 without text", &turned,
         [](TSPLEncoder& e) {
             // With its text hidden, the EAN 13 command's readable flag is 0; the turned label
             // gives it rotation 90.
             KBarcode code = Barcode("EAN 13", "590123412345");
             code.showText = false;
             code.checkDigit = true;
             e.EncodeBarcode(code);
         },
         "BARCODE 220,10,\"EAN13\",80,0,90,2,2,\"590123412345\"\r\n"},
        {"QR on a turned label", &turned, [&](TSPLEncoder& e) { e.EncodeBarcode2D(qr); },
         "QRCODE 140,100,M,4,A,180,M2,\"HELLO\"\r\n"},
        // PDF 417 and Data Matrix in the preview's size: one data column, ten rows; 10 × 10 modules.
        {"PDF 417", &paper, [](TSPLEncoder& e) { e.EncodeBarcode2D(Code2D("PDF 417", "P")); },
         "PDF417 10,10,344,60,0,E2,W4,H6,C1,M0,\"P\"\r\n"},
        {"PDF 417 turned counter-clockwise", &turned, [&](TSPLEncoder& e) { e.EncodeBarcode2D(turnedPdf417); },
         "PDF417 140,10,344,60,270,E2,W4,H6,C1,M0,\"P\"\r\n"},
        {"Data Matrix", &paper, [&](TSPLEncoder& e) { e.EncodeBarcode2D(dataMatrix); },
         "DMATRIX 10,10,40,40,x4,r0,10,10,\"D\"\r\n"},
        // The fewest rows the command takes are 10: 12 rows still go as a command.
        {"rectangular Data Matrix", &paper, [&](TSPLEncoder& e) { e.EncodeBarcode2D(rectangle); },
         "DMATRIX 10,10,104,48,x4,r0,a1,12,26,\"DM-QDK-ABCDEFG\"\r\n"},
        // The drawing puts a code inside its margin.
        {"Code 39 inside its margin", &paper,
         [](TSPLEncoder& e) {
             // A 6-dot margin moves the symbol by 6 on both axes, so 10,20 becomes 16,26.
             KBarcode code = Barcode("Code 39", "AB", 2.5f);
             code.margin = 6;
             e.EncodeBarcode(code);
         },
         "BARCODE 16,26,\"39\",80,2,0,2,5,\"AB\"\r\n"},
        {"turned QR inside its margin", &paper,
         [&](TSPLEncoder& e) {
             // On upright paper the margin's shift turns with this 90-degree QR, so 100,100
             // becomes 94,106 rather than 106,106.
             KBarcode2D code = qr;
             code.margin = 6;
             e.EncodeBarcode2D(code);
         },
         "QRCODE 94,106,M,4,A,90,M2,\"HELLO\"\r\n"},
    };
    // Every row is run with encoders from the plain TSPL creator.
    enginetest::ExpectCommands(rows, CreateTSPLEncoder);
}

TEST(TSPLEncoder, ResidentFontTextInTwoDialects)
{
    const KPaper paper = PaperOf(4000, 2400);
    // In the font's cells only where they cover the preview's ink within 3 dots: the printed box
    // (read back) then is that ink within 3 dots, turned with the text and the label. Chinese in the ANSI code
    // page, as iconv writes it.
    const char* chinese = "条码标签";
    // A nonzero iconv exit stops the test, because the expected TEXT lines need its output.
    const qdktest::CommandResult gbk =
        qdktest::RunCommand(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "GBK"}, chinese);
    ASSERT_EQ(gbk.exitCode, 0);
    const KPaper turned = PaperOf(4000, 2400, 90);
    // A row with an empty expected string must come out as a BITMAP; the others as TEXT in
    // TSS24.BF2, where a 90-degree text on the turned label gets rotation 180.
    const struct {
        const char* content;
        int32_t height, rotation;
        const KPaper* paper;
        std::string expected;  // empty: a picture
    } rows[] = {
        {chinese, 32, 0, &paper, "TEXT 105,24,\"TSS24.BF2\",0,1,1,\"" + gbk.out + "\"\r\n"},
        {chinese, 32, 90, &turned, "TEXT 215,96,\"TSS24.BF2\",180,1,1,\"" + gbk.out + "\"\r\n"},
        {chinese, 48, 0, &paper, ""},   // the glyphs narrower than the doubled cells
        {"QDK 25", 32, 0, &paper, ""},  // one-byte cells narrower than the glyphs
    };
    for (const auto& row : rows)
        for (Creator create : {CreateTSPLEncoderSPRT, CreateTSPLEncoderGPRT}) {
            SCOPED_TRACE(std::string(row.content) + " " + std::to_string(row.height));
            KLabel text = Text(row.content, row.height);
            text.X = 100, text.rotation = row.rotation;
            SetFaceName(text.font, QStringLiteral("WenQuanYi Zen Hei"));
            Job job(*row.paper, create);
            job.encoder->EncodeText(text);
            if (row.expected.empty()) {
                // rfind from position 0 only matches at the start, so the body must begin with a
                // BITMAP command.
                EXPECT_EQ(job.Body().rfind("BITMAP ", 0), 0u);
                continue;
            }
            EXPECT_EQ(job.Body(), row.expected);
            // The TEXT output is read back and compared with the plain encoder's BITMAP of the
            // same text; each edge of the two ink boxes must lie within 3 dots of the other.
            const printout::Printout read = printout::ReadTspl(job.Whole(), kDpi);
            Job picture(*row.paper);
            picture.encoder->EncodeText(text);
            const printout::Printout preview = printout::ReadTspl(picture.Whole(), kDpi);
            const Rect printed = printout::InkBox(read.label), drawn = printout::InkBox(preview.label);
            EXPECT_LE(std::max({std::abs(printed.left - drawn.left), std::abs(printed.top - drawn.top),
                                std::abs(printed.right - drawn.right), std::abs(printed.bottom - drawn.bottom)}),
                      3);
        }
    Job escaped(paper);
    // With 5 passed, the quote, carriage return and line feed are escaped as \["], \[R] and \[A].
    escaped.tspl().EscapeText(u"a\"b\r\n", 5);
    EXPECT_EQ(escaped.Body(), "a\\[\"]b\\[R]\\[A]");

    // Multi-line, reversed or slanted texts, and every text of the plain language, are pictures.
    KLabel multiline = Text("AB", 24);
    multiline.singleLine = false;
    KLabel reversed = Text("AB", 24);
    reversed.invert = true;
    KLabel slanted = Text("AB", 24);
    slanted.rotation = 45;
    // None of these gets a resident-font TEXT, even in the SPRT dialect.
    for (const KLabel* text : {&multiline, &reversed, &slanted}) {
        Job picture(paper, CreateTSPLEncoderSPRT);
        picture.encoder->EncodeText(*text);
        EXPECT_EQ(picture.Body().rfind("BITMAP ", 0), 0u);
    }
    // The plain dialect has no resident-font text, so even upright single-line text becomes a
    // picture.
    Job plain(paper);
    plain.encoder->EncodeText(Text("AB", 24));
    EXPECT_EQ(plain.Body().rfind("BITMAP ", 0), 0u);
}

// Elements without a native form: each BITMAP decodes to the element's raster, placed at its
// corner turned plus the picture offset; symbols drawn as pictures read back with ZXing.
TEST(TSPLEncoder, GraphicsDecodeToTheElementsRaster)
{
    const KPaper paper = PaperOf(4000, 2400);
    const KPaper turned = PaperOf(4000, 2400, 90);
    KLabel text = rawrowtest::ArialText("TSPL 25");
    // Set to multi-line, so the text is drawn as a picture.
    text.singleLine = false;
    const QImage textRaster = rawrowtest::TextRaster(text);
    // The dashed line is rasterized from (0,80) to (0,0): the 80-dot line from y 90 up to y 10.
    const PointF dashedEnds[] = {{0, 80}, {0, 0}};
    struct Row {
        const char* what;
        const KPaper* paper;
        Creator create;
        std::function<void(BaseEncoder&)> encode;
        QImage raster;  // unturned
        int32_t angle;
        Point at;  // on the printer
    };
    // Expected corners: the dashed line at 29,10 (x 30 less half its 3-dot width), and the box and
    // ellipse 2 dots out from their corners for the 4-dot outline; on the turned label the line's
    // corner moves to 150,29.
    const Row rows[] = {
        {"dashed line", &paper, CreateTSPLEncoder, [](BaseEncoder& e) { e.EncodeLine(Line(30, 90, 30, 10, 3, 2)); },
         RasterizePolygon(0, 80, 3, -1, 2, dashedEnds), 0, {29, 10}},
        {"dashed line on a turned label", &turned, CreateTSPLEncoder,
         [](BaseEncoder& e) { e.EncodeLine(Line(30, 90, 30, 10, 3, 2)); }, RasterizePolygon(0, 80, 3, -1, 2, dashedEnds),
         90, {150, 29}},
        {"rounded box", &paper, CreateTSPLEncoder, [](BaseEncoder& e) { e.EncodeBox(Box(100, 100, 200, 80, 4, 100)); },
         RasterizeBox(200, 80, 10, 4, 0, -1), 0, {98, 98}},
        {"ellipse in the 3-mm dialect", &paper, CreateTSPLEncoderGPRT,
         [](BaseEncoder& e) { e.EncodeEllipse(Ellipse(50, 60, 100, 40, 4)); }, RasterizeEllipse(100, 40, 4, 0, -1), 0,
         {48, 58}},
        {"text", &paper, CreateTSPLEncoder, [&](BaseEncoder& e) { e.EncodeText(text); }, textRaster, 0, {10, 20}},
    };
    for (const Row& row : rows) {
        ASSERT_FALSE(row.raster.isNull()) << row.what;
        Job job(*row.paper, row.create);
        row.encode(*job.encoder);
        const RowGraphic g = OnlyBitmap(job.Body());
        // The raster is turned by the row's angle before comparing, because the BITMAP already
        // holds the picture in the printer's orientation.
        ExpectRows(g, row.angle == 0 ? row.raster : RotateBitmap(row.raster, row.angle));
        EXPECT_EQ(Point(g.x, g.y), row.at) << row.what;
    }

    // The three symbols below each come out as a BITMAP equal to RenderSymbol's image and read
    // back as their data.
    KBarcode code128a = Barcode("Code 128 A", "TSPL-25");
    KBarcode2D stretched = Code2D("QR Code", "QDK-25 TSPL");
    stretched.fixedSize = true;
    KBarcode2D pictured = Code2D("QR Code", "QDK-25 TSPL");
    pictured.printAsGraphic = true;
    const struct {
        const char* what;
        std::function<void(BaseEncoder&)> encode;
        QImage symbol;
        const char* data;
    } symbols[] = {
        {"Code 128 A", [&](BaseEncoder& e) { e.EncodeBarcode(code128a); }, code128a.RenderSymbol(), "TSPL-25"},
        {"stretched QR", [&](BaseEncoder& e) { e.EncodeBarcode2D(stretched); }, stretched.RenderSymbol(), "QDK-25 TSPL"},
        {"QR drawn as a picture", [&](BaseEncoder& e) { e.EncodeBarcode2D(pictured); }, pictured.RenderSymbol(),
         "QDK-25 TSPL"},
    };
    for (const auto& symbol : symbols) {
        Job job(paper);
        symbol.encode(*job.encoder);
        const RowGraphic g = OnlyBitmap(job.Body());
        ExpectRows(g, symbol.symbol);
        EXPECT_EQ(rawrowtest::ReadSymbol(g), symbol.data) << symbol.what;
    }
}

TEST(TSPLEncoder, GridColumnsShareTheWidthByWeight)
{
    GridRecord record;
    record.x = 100, record.y = 100, record.width = 4000, record.rowHeight = 300, record.lineWidth = 20;
    KGrid grid(kDpi, record);
    KGridColumn narrow, wide;
    narrow.Weight = 1, wide.Weight = 3;
    grid.columns = {narrow, wide};
    const KPaper paper = PaperOf(6000, 4000);
    Job job(paper);
    job.encoder->EncodeGrid(grid);
    // Weights 1 and 3 split the 400 dots into 100 and 300. The top rule is at y 9 (the 2-dot line
    // centred on 10), and the dividers fall at x 9, 109 and 409. Each column's bottom rule is at y
    // 39 and spans only that column.
    EXPECT_EQ(job.Body(),
              "BAR 10,9,400,2\r\nBAR 9,10,2,30\r\n"
              "BAR 10,39,100,2\r\nBAR 109,10,2,30\r\nBAR 110,39,300,2\r\nBAR 409,10,2,30\r\n");
}

// The language names reach their encoders through the built-in factory.
TEST(TSPLEncoder, RegisteredUnderTheirNames)
{
    const KPaper paper = PaperOf(5000, 3000);
    const struct {
        const char* name;
        const char* gap;
    } names[] = {{"TSPL", "GAP 0 mm"}, {"tspl-sp-t11/l21", "GAP 0 mm"}, {"TSPL-GP-3120TU", "GAP 3 mm"},
                 {"TSPL-HP-HT300", "GAP 2 mm"}};
    for (const auto& name : names) {
        // Each name is looked up to its language kind and then to the creator for that kind; the
        // GAP in the header shows which dialect was built: 3 mm for GP, 2 mm for HP, and 0 mm for
        // the others on this label without offsets.
        const EncoderFactory::Creator create = BuiltInCreator(FindPrinterLanguage(QString::fromUtf8(name.name)).kind);
        ASSERT_NE(create, nullptr) << name.name;
        Job job(paper, create);
        EXPECT_NE(job.Whole().find(name.gap), std::string::npos) << name.name;
    }
}

}  // namespace

}  // namespace tspl_encoder_test
