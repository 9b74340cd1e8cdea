// The ZPL encoder, one element at a time: headers and quantities byte for byte, native commands,
// barcode parameters, escaped field data, tags, and every graphic decoded back from the stream and
// compared with its element's packed raster (or read by ZXing).

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <memory>

#include "barcode/Code128Encoder.h"
#include "foundation/Gs1ElementString.h"
#include "model/file/PaperRecord.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KGrid.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/LogFont.h"
#include "platform/ShapeOutline.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/RfidObject.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/TextRasterizers.h"
#include "printing/engine/ZPLEncoder.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/RasterTestSupport.h"
#include "tests/printing/engine/ZplStreamDecoder.h"
#include "tests/support/TestSupport.h"

namespace zpl_encoder_test {

namespace {

using namespace morvak;
using zpltest::Graphic;

// At 254 dpi one dot is a tenth of a millimetre, so Layout multiplies its dot arguments by 10, and
// a record x of 400 lands at dot 40.
constexpr int32_t kDpi = 254;  // record values (0.01 mm) / 10 = dots

using enginetest::Box;
using enginetest::Ellipse;
using enginetest::Line;

// Sizes are in dots. across and down go to PaperDots unchanged, and HeadersAndQuantityLines shows
// them come back as the ^LT and ^LS shifts when the job asks for set-up commands.
KPaper PaperOf(int32_t width, int32_t height, int32_t rotation = 0, int32_t across = 0, int32_t down = 0)
{
    return enginetest::PaperDots(width, height, rotation, across, down);
}

// One job on a sheet: the header, what the test encodes, the quantity line.
struct Job : enginetest::EncoderJob {
    // Every job uses the ZPL factory. initParams and copies go to the base job, and
    // HeadersAndQuantityLines shows that they decide whether the set-up block is written and what
    // ^PQ asks for.
    explicit Job(const KPaper& paper, int32_t initParams = 0, int32_t copies = 1)
        : EncoderJob(paper, CreateZPLEncoder, copies, initParams), encoder(As<ZPLEncoder>())
    {
    }

    // The base job's encoder seen as a ZPLEncoder, so rows can call ZPL-only entry points such as
    // DrawRotatedLine and RotatePoint on the same encoder that writes the body.
    ZPLEncoder& encoder;
};

// Takes dots and returns record units. Layout(40, 50, 80, 30, 3) gives x 400, y 500, width 800,
// height 300 and a pen of 30, which the box test compares with an 80 × 30 raster drawn with a
// 3-dot pen.
BoxLayout Layout(int32_t x, int32_t y, int32_t w, int32_t h, int32_t pen)
{
    BoxLayout r;
    r.x = x * 10, r.y = y * 10, r.width = w * 10, r.height = h * 10, r.lineWidth = pen * 10;
    return r;
}

// Takes the data as UTF-8 and places the code at a dot position. Tests that need another size or
// angle change the returned element's fields before encoding.
KBarcode Barcode(const char* type, const char* data, int32_t x = 10, int32_t y = 20)
{
    return enginetest::BarcodeAt(type, QString::fromUtf8(data), x, y, 800);
}

// The default corner (10, 10) is what TwoDimensionalCodes turns with RotatePoint to find where its
// graphics must start.
KBarcode2D Code2D(const char* type, const char* data, int32_t x = 10, int32_t y = 10)
{
    return enginetest::Code2DAt(type, QString::fromUtf8(data), x, y);
}

// The one graphic of a body; fails when there is not exactly one.
Graphic OnlyGraphic(const std::string& body)
{
    std::vector<Graphic> graphics = zpltest::Graphics(body);
    // Only the first 200 characters of the body are logged, enough to show what was written
    // instead.
    EXPECT_EQ(graphics.size(), 1u) << body.substr(0, 200);
    // An empty Graphic lets the caller's later checks run, so one failure reports its mismatches
    // instead of indexing an empty vector.
    return graphics.empty() ? Graphic{} : graphics[0];
}

// A graphic equals the picture packed black-bits-set (reversed: light pixels set): same rows, same
// stride, same bytes.
void ExpectPacked(const Graphic& g, const QImage& picture, bool reverse = false)
{
    // The expected picture is packed with the same monochrome conversion. reverse asks for light
    // pixels set, as reversed text needs.
    const QImage mono = ToMonochrome(picture, true, reverse);
    ASSERT_FALSE(mono.isNull());
    // Stride is checked apart from the bytes, so a graphic with the right ink but a different row
    // width fails with a clear message.
    EXPECT_EQ(g.stride, mono.bytesPerLine());
    EXPECT_EQ(g.Rows(), mono.height());
    EXPECT_EQ(g.bytes, zpltest::MonoBytes(mono));
}

std::string Decoded(const Graphic& g, int width, int height)
{
    // Rebuilds the graphic as an image of the symbol's width and height for ZXing. A failed read
    // returns "(unread)", so the expectation prints a visible mismatch instead of comparing with
    // an empty string.
    const qdktest::Decoded d = qdktest::DecodeBarcode(zpltest::ForReading(g.Image(), width, height));
    return d.ok ? d.text : "(unread)";
}

TEST(ZPLEncoder, HeadersAndQuantityLines)
{
    const std::string prefix = "\xEF\xBB\xBF\x10";
    const std::string plain = "CT~~CD,~CC^~CT~\r\n^XA^LH0,0^JUS^LRN^XZ\r\n^XA\r\n^MMT\r\n";
    // With initParams 1 the set-up block is written, split around ^LT so each row can supply its
    // own top shift.
    const std::string setUp = "CT~~CD,~CC^~CT~\r\n^XA~TA000~JSN^LT";
    const std::string setUpTail = "^MNW^MTT^PON^PMN^LH0,0^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ\r\n^XA\r\n^MMT\r\n";
    // Copies 0 and 1 both give ^PQ1, so the quantity never drops below one. A turn of 90 swaps
    // width and length, so 400 × 240 writes ^PW240 and ^LL0400. A turn of 180 writes the same as
    // 0, and ^LL is padded to four digits.
    const struct {
        int32_t rotation, initParams, copies;
        std::string expected;
    } rows[] = {
        {0, 0, 0, prefix + plain + "^PW400\r\n^LL0240\r\n^PQ1,0,1,Y^XZ\r\n"},
        {0, 0, 1, prefix + plain + "^PW400\r\n^LL0240\r\n^PQ1,0,1,Y^XZ\r\n"},
        {90, 0, 3, prefix + plain + "^PW240\r\n^LL0400\r\n^PQ3,0,1,Y^XZ\r\n"},
        {180, 0, 2, prefix + plain + "^PW400\r\n^LL0240\r\n^PQ2,0,1,Y^XZ\r\n"},
        {0, 1, 1, prefix + setUp + "7" + setUpTail + "^PW400\r\n^LL0240\r\n^LS-12\r\n^PQ1,0,1,Y^XZ\r\n"},
        {90, 1, 1, prefix + setUp + "-12" + setUpTail + "^PW240\r\n^LL0400\r\n^LS7\r\n^PQ1,0,1,Y^XZ\r\n"},
        {270, 1, 1, prefix + setUp + "-12" + setUpTail + "^PW240\r\n^LL0400\r\n^LS7\r\n^PQ1,0,1,Y^XZ\r\n"},
    };
    for (const auto& row : rows) {
        // Across 12 and down 7. At rotation 0 the set-up rows write ^LT7 and ^LS-12; at 90 and 270
        // they swap to ^LT-12 and ^LS7. The plain rows write neither.
        const KPaper paper = PaperOf(400, 240, row.rotation, 12, 7);
        Job job(paper, row.initParams, row.copies);
        EXPECT_EQ(job.Whole(), row.expected) << row.rotation << " " << row.initParams << " " << row.copies;
    }
    // A sheet of 2 × 3 labels with gaps and margins: 2 × 100 + 10 + 4 + 6 across, 3 × 50 + 2 × 5 + 1 + 2 down.
    PaperRecord record = enginetest::Paper254(1000, 500);
    // In record units: at kDpi each 1000 × 500 label is 100 × 50 dots, the gaps are 10 and 5, and
    // the margins are 4, 6, 1 and 2.
    record.columns = 2, record.rows = 3, record.columnGap = 100, record.rowGap = 50;
    record.leftMargin = 40, record.rightMargin = 60, record.topMargin = 10, record.bottomMargin = 20;
    KPaper sheet;
    sheet.LoadRecord(kDpi, record);
    // Only one gap lies between two columns and two gaps between three rows, so ^PW is 220 and ^LL
    // is 163, not a gap per label.
    EXPECT_NE(Job(sheet).Whole().find("^PW220\r\n^LL0163\r\n"), std::string::npos);
}

TEST(ZPLEncoder, NativeLinesBoxesAndEllipses)
{
    // Lines move by half the pen, using integer halving, so the ink is centred on the line.
    // Box(50, 60, 100, 40, 4) moves out by 2 to (48, 58) and grows by the whole pen to 104 × 44.
    // With a pen of 3 half is 1, giving (49, 59) and 103 × 43.
    const KPaper paper = PaperOf(400, 240);
    // On the turned 400 × 240 label, x becomes y and y becomes x counted back from 240. The level
    // line's ink spans y 19 to 22, so it starts at x 240 − 22 = 218. The box's ink spans y 58 to
    // 102, giving x 138, and its 104 × 44 swaps to 44 × 104.
    const KPaper turned = PaperOf(400, 240, 90);
    const struct {
        const char* what;
        const KPaper* paper;
        std::function<void(ZPLEncoder&)> encode;
        std::string expected;
    } rows[] = {
        {"level line", &paper, [](ZPLEncoder& e) { e.EncodeLine(Line(10, 20, 110, 20, 3)); },
         "^FO10,19^GB100,0,3^FS\r\n"},
        {"upright line drawn upwards", &paper, [](ZPLEncoder& e) { e.EncodeLine(Line(30, 90, 30, 40, 2)); },
         "^FO29,40^GB0,50,2^FS\r\n"},
        {"level line on a turned label", &turned, [](ZPLEncoder& e) { e.EncodeLine(Line(10, 20, 110, 20, 3)); },
         "^FO218,10^GB0,100,3^FS\r\n"},
        {"upright line on a turned label", &turned, [](ZPLEncoder& e) { e.EncodeLine(Line(30, 90, 30, 40, 2)); },
         "^FO150,29^GB50,0,2^FS\r\n"},
        {"box", &paper, [](ZPLEncoder& e) { e.EncodeBox(Box(50, 60, 100, 40, 4)); }, "^FO48,58^GB104,44,4,,0^FS\r\n"},
        {"box with an odd pen", &paper, [](ZPLEncoder& e) { e.EncodeBox(Box(50, 60, 100, 40, 3)); },
         "^FO49,59^GB103,43,3,,0^FS\r\n"},
        {"box on a turned label", &turned, [](ZPLEncoder& e) { e.EncodeBox(Box(50, 60, 100, 40, 4)); },
         "^FO138,48^GB44,104,4,,0^FS\r\n"},
        {"ellipse", &paper, [](ZPLEncoder& e) { e.EncodeEllipse(Ellipse(50, 60, 100, 40, 4)); },
         "^FO48,58^GE104,44,4,B^FS\r\n"},
        // Centred on x = 0: the half on the label.
        {"line turned about an origin", &paper, [](ZPLEncoder& e) { e.DrawRotatedLine(0, 0, 90, 10, 0, 60, 0, 2, 0); },
         "^FO0,10^GB1,50,1^FS\r\n"},
        {"line partly off the left", &paper, [](ZPLEncoder& e) { e.EncodeLine(Line(-20, 30, 80, 30, 3)); },
         "^FO0,29^GB80,3,3^FS\r\n"},
    };
    // In the row turned about an origin, the 2-dot pen centred on x 0 leaves one dot on the label,
    // written as a ^GB 1 wide with thickness 1. The line starting at x −20 is cut to start at 0,
    // is 80 long, and is written 3 high instead of with a zero height.
    for (const auto& row : rows) {
        Job job(*row.paper);
        // A fresh job per row, so the body holds only what that row encoded.
        row.encode(job.encoder);
        EXPECT_EQ(job.Body(), row.expected) << row.what;
    }
}

// An element starting left of or above the label goes as its picture cut at the label's edge,
// recalled at the edge: the part on the label prints in place. An ellipse ^GE cannot draw (a
// border below 2 dots) goes as its picture too.
TEST(ZPLEncoder, ElementsOffTheLabelAreCutAtItsEdge)
{
    const KPaper paper = PaperOf(400, 240);
    // The Code 128 starts 30 dots left of the label and the QR 20 dots above it, so one is cut on
    // the left and the other at the top.
    const KBarcode code = Barcode("Code 128", "OFF", -30, 20);
    const KBarcode2D qr = Code2D("QR Code", "HELLO", 10, -20);
    const struct {
        const char* what;
        std::function<void(ZPLEncoder&)> encode;
        QImage picture;  // the element's, before the cut
        Point at;        // where it would start
    } rows[] = {
        {"box",
         [](ZPLEncoder& e) { e.EncodeBox(Box(60, -10, 100, 40, 4)); },
         BoxPicture(Box(60, -10, 100, 40, 4)),
         {58, -12}},
        {"Code 128", [&](ZPLEncoder& e) { e.EncodeBarcode(code); }, code.RenderSymbol(), {-30, 20}},
        {"QR Code", [&](ZPLEncoder& e) { e.EncodeBarcode2D(qr); }, qr.RenderSymbol(), {10, -20}},
        {"thin ellipse",
         [](ZPLEncoder& e) { e.EncodeEllipse(Ellipse(50, 60, 100, 40, 1)); },
         EllipsePicture(Ellipse(50, 60, 100, 40, 1)),
         {50, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Job job(paper);
        row.encode(job.encoder);
        const Graphic g = OnlyGraphic(job.Body());
        // left and top are how far the start lies outside the label, 0 when inside. The box's pen
        // reaches 2 dots beyond its −10 top, to −12, so its picture loses 12 rows and the graphic
        // is placed at y 0.
        const int left = std::max(0, -row.at.x), top = std::max(0, -row.at.y);
        ExpectPacked(g, row.picture.copy(left, top, row.picture.width() - left, row.picture.height() - top));
        // The position is the start clamped to the label's edges. The thin ellipse lies wholly on
        // the label, so it keeps (50, 60) and its uncut picture.
        EXPECT_EQ(Point(g.x, g.y), Point(std::max(row.at.x, 0), std::max(row.at.y, 0)));
    }
}

// Every kind that goes as a graphic, at label rotation 0 and 90: the decoded graphic is the
// element's raster turned and packed, recalled where the element's corner lands plus the offset.
TEST(ZPLEncoder, GraphicsDecodeToTheElementsRaster)
{
    LOGFONTW font;
    SetFaceName(font, QStringLiteral("Arial"));
    // The same LOGFONTW is given to the reference rasters, so element and reference are drawn with
    // one font.
    font.lfHeight = 24;

    TextRecord textRecord = enginetest::TextAt(300, 400, "");
    // The text starts at dot (30, 40) and is 120 × 40 dots, the size passed to RasterizeText.
    textRecord.width = 1200, textRecord.height = 400;
    KLabel text(kDpi, textRecord);
    text.font = font;
    text.content = QStringLiteral("ZPL 21");
    KLabel reversed = text;
    reversed.invert = true;

    BoxRecord styled;
    static_cast<BoxLayout&>(styled) = Layout(40, 50, 80, 30, 3);
    styled.lineStyle = 2;
    BoxRecord rounded = styled;
    // A corner radius of 80 record units is the 8-dot radius given to RasterizeBox for this row.
    rounded.lineStyle = 0, rounded.cornerRadius = 80;
    BoxRecord turnedBox = rounded;
    // No radius and an element angle of 90, which the loop adds to the label rotation.
    turnedBox.cornerRadius = 0, turnedBox.angle = 90;
    EllipseRecord filled;
    // Corner (40, 30), 60 × 40 dots with a 2-dot pen. The diamond copies these fields through its
    // EllipseRecord base.
    filled.x = 400, filled.y = 300, filled.width = 600, filled.height = 400, filled.lineWidth = 20,
    filled.fillColor = 0;
    DiamondRecord diamond;
    static_cast<EllipseRecord&>(diamond) = filled;
    TriangleRecord triangle;
    static_cast<BoxLayout&>(triangle) = Layout(20, 30, 41, 30, 2);
    // At (20, 30), 41 × 30 and turned by 30 degrees, so on the quarter-turned label its picture
    // turns by 120.
    triangle.angle = 30;
    WordArtRecord wordArtRecord;
    // At (10, 10), 100 × 40 dots, the size given to RasterizeWordArt.
    wordArtRecord.x = 100, wordArtRecord.y = 100, wordArtRecord.width = 1000, wordArtRecord.height = 400;
    wordArtRecord.text = "ART";
    KWordArt wordArt(kDpi, wordArtRecord);
    wordArt.font = font;
    const KLine dashed = Line(10, 100, 90, 100, 3, 1);
    // Drawn from (90, 10) to (10, 70). Relative to its corner (10, 10) the ends are (80, 0) and
    // (0, 60), as in slantedEnds.
    const KLine slanted = Line(90, 10, 10, 70, 2);
    const KBox styledBox(kDpi, styled), roundedBox(kDpi, rounded), quarterBox(kDpi, turnedBox);
    const KEllipse filledEllipse(kDpi, filled);
    const KDiamond diamondShape(kDpi, diamond);
    const KTriangle triangleShape(kDpi, triangle);

    // offset is where the picture starts against the corner before any turning. Boxes and shapes
    // use (−1, −1), half their 2- or 3-dot pen out from the corner. RotateBitmap rewrites it for
    // the turned picture.
    struct Row {
        const char* what;
        std::function<void(ZPLEncoder&)> encode;
        QImage picture;  // unturned
        int32_t elementAngle;
        Point corner;  // before the label rotation
        Point offset;  // before turning
        bool text = false;
        bool reverse = false;
    };
    const PointF dashedEnds[] = {{0, 0}, {80, 0}};
    const PointF slantedEnds[] = {{80, 0}, {0, 60}};
    const Row rows[] = {
        {"text",
         [&](ZPLEncoder& e) { e.EncodeText(text); },
         RasterizeText(text.content, font, 120, 40, text.BlockStyle(), false),
         0,
         {30, 40},
         {},
         true},
        {"reversed text",
         [&](ZPLEncoder& e) { e.EncodeText(reversed); },
         RasterizeText(text.content, font, 120, 40, text.BlockStyle(), true),
         0,
         {30, 40},
         {},
         true,
         true},
        {"dashed box",
         [&](ZPLEncoder& e) { e.EncodeBox(styledBox); },
         RasterizeBox(80, 30, 0, 3, 2, -1),
         0,
         {40, 50},
         {-1, -1}},
        {"rounded box",
         [&](ZPLEncoder& e) { e.EncodeBox(roundedBox); },
         RasterizeBox(80, 30, 8, 3, 0, -1),
         0,
         {40, 50},
         {-1, -1}},
        {"turned box",
         [&](ZPLEncoder& e) { e.EncodeBox(quarterBox); },
         RasterizeBox(80, 30, 0, 3, 0, -1),
         90,
         {40, 50},
         {-1, -1}},
        {"filled ellipse",
         [&](ZPLEncoder& e) { e.EncodeEllipse(filledEllipse); },
         RasterizeEllipse(60, 40, 2, 0, 0),
         0,
         {40, 30},
         {-1, -1}},
        {"diamond",
         [&](ZPLEncoder& e) { e.EncodeDiamond(diamondShape); },
         RasterizeOutline(DiamondOutline(0, 0, 60, 40), 2, 0, 0),
         0,
         {40, 30},
         {-1, -1}},
        {"turned triangle",
         [&](ZPLEncoder& e) { e.EncodeTriangle(triangleShape); },
         RasterizeOutline(TriangleOutline(0, 0, 41, 30, false), 2, 0, -1),
         30,
         {20, 30},
         {-1, -1}},
        {"word art",
         [&](ZPLEncoder& e) { e.EncodeWordArt(wordArt); },
         RasterizeWordArt(QStringLiteral("ART"), font, 100, 40, 0, 0, 0, false),
         0,
         {10, 10},
         {}},
        {"dashed line",
         [&](ZPLEncoder& e) { e.EncodeLine(dashed); },
         RasterizePolygon(80, 0, 3, -1, 1, dashedEnds),
         0,
         {10, 99},  // the bar centred on the line
         {}},
        {"slanted line",
         [&](ZPLEncoder& e) { e.EncodeLine(slanted); },
         RasterizePolygon(80, 60, 2, -1, 0, slantedEnds),
         0,
         {10, 10},
         {}},
    };
    // Each row runs on an upright and a quarter-turned label. The element's angle and the label's
    // add, so the turned box's picture turns by 90 and then 180.
    for (const int32_t labelRotation : {0, 90}) {
        const KPaper paper = PaperOf(400, 240, labelRotation);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(labelRotation));
            ASSERT_FALSE(row.picture.isNull());
            Job job(paper);
            row.encode(job.encoder);
            const Graphic g = OnlyGraphic(job.Body());
            // The line's own picture is never turned by an angle of its own; the label turns all.
            const int32_t angle = (row.elementAngle + labelRotation) % 360;
            Point offset = row.offset;
            // At angle 0 the picture and offset stay as given. Otherwise RotateBitmap returns the
            // turned picture and updates the offset through the pointer.
            const QImage turned = angle == 0 ? row.picture : RotateBitmap(row.picture, angle, &offset);
            ExpectPacked(g, turned, row.reverse);
            Point corner = row.corner;
            // RotatePoint maps the corner in place onto the label as it lies on the printer, the
            // same mapping the encoder applies to the element.
            job.encoder.RotatePoint(corner);
            EXPECT_EQ(Point(g.x, g.y), Point(corner.x + offset.x, corner.y + offset.y));
            // Text rows go as non-picture graphics and every other row as a picture. All rows are
            // recalled under the name TEMP.GRF.
            EXPECT_EQ(g.picture, !row.text);
            EXPECT_EQ(g.name, "TEMP.GRF");
        }
    }
}

TEST(ZPLEncoder, BarcodeParameters)
{
    const KPaper paper = PaperOf(400, 240);
    // Codes with two bar widths (Code 39, Codabar, Code 11, the 2 of 5 codes, Plessey and MSI)
    // write the ratio 2.0 after the module in ^BY; the others write the module alone.
    const struct {
        const char* type;
        bool check, above;
        std::string expected;  // after ^FO10,20^BY: the module, and the ratio of two-width symbols
    } rows[] = {
        {"Code 39", false, false, "2,2.0^B3N,N,80,Y,^FDAB12^FS\r\n"},
        {"Code 39", true, false, "2,2.0^B3N,Y,80,Y,^FDAB12^FS\r\n"},
        {"Code 39", false, true, "2,2.0^B3N,N,80,Y,Y^FDAB12^FS\r\n"},
        {"Code 39 Extended", true, true, "2,2.0^B3N,Y,80,Y,Y^FDAB12^FS\r\n"},
        {"Code 128", false, false, "2^BCN,80,Y,,N,N^FD>:AB12^FS\r\n"},
        {"Code 128", true, true, "2^BCN,80,Y,Y,N,N^FD>:AB12^FS\r\n"},
        {"Code 128 A", false, false, "2^BCN,80,Y,,N,N^FD>933341718^FS\r\n"},
        {"Code 128 B", false, false, "2^BCN,80,Y,,N,N^FD>:AB12^FS\r\n"},
        {"Code 128 C", false, true, "2^BCN,80,Y,Y,N,N^FD>:AB>512^FS\r\n"},
        {"UPC A", false, false, "2^BUN,80,Y,,Y^FDAB12^FS\r\n"},
        {"UPC A", true, true, "2^BUN,80,Y,Y,Y^FDAB12^FS\r\n"},
        {"UPC E", true, false, "2^B9N,80,Y,,Y^FDAB12^FS\r\n"},
        {"Codabar", true, true, "2,2.0^BKN,N,80,Y,Y,A,B^FDAB12^FS\r\n"},
        {"Code 11", true, false, "2,2.0^B1N,Y,80,Y,^FDAB12^FS\r\n"},
        {"Code 93", true, false, "2^BAN,80,Y,,Y^FDAB12^FS\r\n"},
        {"Code 93", false, true, "2^BAN,80,Y,Y,N^FDAB12^FS\r\n"},
        {"EAN 8", true, true, "2^B8N,80,Y,Y^FDAB12^FS\r\n"},
        {"EAN 13", false, false, "2^BEN,80,Y,^FDAB12^FS\r\n"},
        {"Interleaved 2 of 5", true, false, "2,2.0^B2N,80,Y,,Y^FDAB12^FS\r\n"},
        {"Standard 2 of 5", true, false, "2,2.0^BJN,80,Y,^FDAB12^FS\r\n"},
        {"Plessey", true, false, "2,2.0^BMN,B,80,Y,,Y^FDAB12^FS\r\n"},
        {"Plessey", false, false, "2,2.0^BMN,A,80,Y,,N^FDAB12^FS\r\n"},
        {"MSI", true, true, "2,2.0^BMN,B,80,Y,Y,Y^FDAB12^FS\r\n"},
    };
    // Code 128 A writes AB12 as >9 followed by the pairs 33 34 17 18, the set A values of A, B, 1
    // and 2. Code 128 C starts in set B for AB, then switches with >5 before the pair 12.
    for (const auto& row : rows) {
        KBarcode code = Barcode(row.type, "AB12");
        // textAbove fills the field after the human-readable Y. checkDigit sets the field before
        // the height for Code 39 and Code 11 and the last field for Code 93, and for Plessey it
        // also switches A to B.
        code.checkDigit = row.check, code.textAbove = row.above;
        Job job(paper);
        job.encoder.EncodeBarcode(code);
        const std::string body = job.Body();
        // Only the text from ^BY on is compared, so the ^FO10,20 origin is left to the placement
        // tests.
        EXPECT_EQ(body.substr(body.find("^BY")), "^BY" + row.expected) << row.type << " " << row.check << row.above;
    }
    // Code 11 counts its check digits: two from nine characters on.
    KBarcode long11 = Barcode("Code 11", "123456789");
    long11.checkDigit = true;
    Job job11(paper);
    job11.encoder.EncodeBarcode(long11);
    // With nine characters and check digits still asked for, the check field is N where the
    // four-character row wrote Y.
    EXPECT_EQ(job11.Body(), "^FO10,20^BY2,2.0^B1N,N,80,Y,^FD123456789^FS\r\n");
}

// The field starts at the upper-left corner of the element's box as it lies on the printer.
TEST(ZPLEncoder, BarcodesTurnWithTheLabelAndTheirOwnAngle)
{
    // A 120 × 100 code at (150, 120) on a 400 × 240 label. Its own 90 moves the origin to x 150 −
    // 100 = 50, and its 180 to (30, 20). A label turn of 90 gives x 240 − 120 − 100 = 20, y 150; a
    // turn of 270 gives x 120, y 400 − 150 − 120 = 130. The letter follows the sum of both angles,
    // so 90 + 270 writes N.
    const struct {
        int32_t labelRotation, angle;
        std::string expected;
    } rows[] = {
        {0, 0, "^FO150,120^BY2^BCN,80,Y,,N,N^FD>:AB12^FS\r\n"},    {0, 90, "^FO50,120^BY2^BCR,80,Y,,N,N^FD>:AB12^FS\r\n"},
        {0, 180, "^FO30,20^BY2^BCI,80,Y,,N,N^FD>:AB12^FS\r\n"},    {90, 0, "^FO20,150^BY2^BCR,80,Y,,N,N^FD>:AB12^FS\r\n"},
        {90, 270, "^FO120,150^BY2^BCN,80,Y,,N,N^FD>:AB12^FS\r\n"}, {270, 0, "^FO120,130^BY2^BCB,80,Y,,N,N^FD>:AB12^FS\r\n"},
    };
    for (const auto& row : rows) {
        const KPaper paper = PaperOf(400, 240, row.labelRotation);
        KBarcode code = Barcode("Code 128", "AB12", 150, 120);
        code.W = 120, code.H = 100;
        code.rotation = row.angle;
        Job job(paper);
        job.encoder.EncodeBarcode(code);
        EXPECT_EQ(job.Body(), row.expected) << row.labelRotation << " " << row.angle;
    }
}

// The Code 128 values the preview's symbol stands for: its top row of bars read module by module,
// 11 modules a value, up to the check symbol.
std::vector<int> PreviewValues(const KBarcode& code)
{
    const QImage symbol = code.RenderSymbol();
    std::string modules;
    // Samples the middle of each module on the symbol's top row, dark when its gray is below 128,
    // starting at x 0, so the symbol is read as having no margin before its first bar.
    for (int x = code.moduleWidth / 2; x < symbol.width(); x += code.moduleWidth)
        modules += qGray(symbol.pixel(x, 0)) < 128 ? '1' : '0';
    std::vector<int> values;
    // Only whole 11-module groups are read. A group matching no value from 0 to 106 gives −1,
    // which then fails the comparison.
    for (size_t at = 0; at + 11 <= modules.size(); at += 11) {
        int value = -1;
        for (int v = 0; v <= 106; ++v)
            if (BarcodeLib::Code128Encoder::SymbolModules(v) == modules.substr(at, 11)) value = v;
        values.push_back(value);
    }
    // The last two whole groups are the check symbol and the first 11 modules of STOP. The 2
    // modules after them never form a group, matching the width check 11 × (values + 2) + 2 below.
    if (values.size() >= 2) values.resize(values.size() - 2);  // check symbol and STOP
    return values;
}

// The values a ^BC field in mode N asks the printer for, read from its field data as the ZPL II
// guide's table of Code 128 invocation characters gives them: >9 >: >; start code sets A, B, C
// (B when none is given); >< >0 >= >1 are 62 30 94 95, >2 to >8 are 96 to 102; code sets A and C
// take digit pairs, code set B characters.
std::vector<int> ZplFieldValues(std::string_view data)
{
    std::vector<int> values;
    char set = 'B';
    size_t i = 0;
    // A leading >9, >: or >; picks start set A, B or C by its distance from '9', pushed as 103,
    // 104 or 105. Without one the set stays B.
    if (data.size() >= 2 && data[0] == '>' && data[1] >= '9' && data[1] <= ';') {
        set = static_cast<char>('A' + data[1] - '9');
        i = 2;
    }
    values.push_back(103 + set - 'A');
    while (i < data.size()) {
        if (data[i] == '>' && i + 1 < data.size()) {
            const char c = data[i + 1];
            i += 2;
            const int value = c == '<' ? 62 : c == '0' ? 30 : c == '=' ? 94 : c == '1' ? 95 : 96 + c - '2';
            values.push_back(value);
            // Value 99 switches to C, 100 to B and 101 to A, each only from another set: 100 read
            // in set B and 101 read in set A leave the set unchanged.
            if (value == 99) set = 'C';
            if (value == 100 && set != 'B') set = 'B';
            if (value == 101 && set != 'A') set = 'A';
        } else if (set == 'B') {
            values.push_back(data[i++] - 32);
        } else {
            // Sets A and C take digit pairs, as the header comment gives them. A lone last digit
            // pushes −1, so it cannot match. Example: >:AB>512 gives 104, 33, 34, 99, 12.
            values.push_back(i + 1 < data.size() ? (data[i] - '0') * 10 + (data[i + 1] - '0') : -1);
            i += 2;
        }
    }
    return values;
}

// Every ^BC field asks for the symbol the preview shows, whatever the data: module for module.
TEST(ZPLEncoder, Code128FieldsAskForThePreviewsSymbol)
{
    // Rows built from these markers check GS1 element strings as well as plain text.
    const QString fnc1{QChar(kGs1Fnc1Marker)}, open{QChar(kGs1AiOpenMarker)}, close{QChar(kGs1AiCloseMarker)};
    const struct {
        const char* type;
        QString data;
    } rows[] = {
        {"Code 128", "7"},
        {"Code 128", "42"},
        {"Code 128", "000001"},
        {"Code 128", "1234567"},
        {"Code 128", "1234567890123456789012345678901234567890"},  // 40 digits
        {"Code 128", "A"},
        {"Code 128", "QDK"},
        {"Code 128", "labels"},
        {"Code 128", "QDK-000001"},
        {"Code 128", "AB12"},
        {"Code 128", "A1234B56789C"},
        {"Code 128", "Lot 2024/06-01 #77 x12345"},
        {"Code 128", "a>b^c~d_e\\f"},
        {"Code 128", "tab\there"},
        {"Code 128", "Abcdefghij0123456789KLMNOPQRST0123456789"},  // 40 mixed
        {"Code 128", fnc1 + open + "01" + close + "09501101530003"},
        {"Code 128", fnc1 + open + "10" + close + "ABC123" + fnc1 + open + "21" + close + "4567"},
        {"Code 128 A", "QDK-000001"},
        {"Code 128 A", "AB\t12"},
        {"Code 128 B", "qdk>000001"},
        {"Code 128 C", "12345678"},
        {"Code 128 C", "123AB4567"},
    };
    const KPaper paper = PaperOf(2000, 240);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.data.toStdString());
        KBarcode code = enginetest::BarcodeAt(row.type, row.data, 10, 20, 800);
        Job job(paper);
        job.encoder.EncodeBarcode(code);
        const std::string body = job.Body();
        // No ^FH may appear, so ^, ~, tabs and other control characters must all come out as Code
        // 128 values or invocation codes, which ZplFieldValues reads.
        ASSERT_EQ(body.find("^FH"), std::string::npos);
        const size_t data = body.find("^FD"), end = body.find("^FS");
        ASSERT_NE(data, std::string::npos) << body.substr(0, 100);
        // The field data runs from just after ^FD up to ^FS.
        const std::vector<int> asked = ZplFieldValues(std::string_view(body).substr(data + 3, end - data - 3));
        const std::vector<int> preview = PreviewValues(code);
        ASSERT_GT(preview.size(), 1u);
        EXPECT_EQ(asked, preview);
        // The preview's width also follows from the field. AB12 writes >:AB>512, five values, so
        // 11 × 7 + 2 = 79 modules times moduleWidth.
        EXPECT_EQ(static_cast<int>(11 * (asked.size() + 2) + 2) * code.moduleWidth, code.RenderSymbol().width());
    }
}

// Codes the printer cannot draw as the label shows them go as their symbol picture.
TEST(ZPLEncoder, BarcodesSentAsGraphics)
{
    const KPaper paper = PaperOf(600, 300);
    KBarcode asked = Barcode("Code 128", "GRAPHIC-1");
    asked.printAsGraphic = true;
    KBarcode slanted = Barcode("Code 128", "SLANT", 200, 120);
    // An angle of 45 is no quarter turn. The row shows such a code goes as a picture turned by
    // that angle.
    slanted.rotation = 45;
    const KBarcode postnet = Barcode("Postnet", "12345");
    const KBarcode noCheck11 = Barcode("Code 11", "123-45");
    const struct {
        const KBarcode* code;
        const char* read;  // what ZXing reads, or nullptr to skip reading
    } rows[] = {
        {&asked, "GRAPHIC-1"}, {&slanted, nullptr}, {&postnet, nullptr}, {&noCheck11, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code->typeName.toStdString() + " " + row.code->content.toStdString());
        Job job(paper);
        job.encoder.EncodeBarcode(*row.code);
        const Graphic g = OnlyGraphic(job.Body());
        const QImage symbol = row.code->RenderSymbol();
        ASSERT_FALSE(symbol.isNull());
        Point offset{};
        // A turned code is compared with its symbol rotated by its own angle, and is expected at
        // its X, Y plus the offset that rotation returns.
        ExpectPacked(g, row.code->rotation == 0 ? symbol : RotateBitmap(symbol, row.code->rotation, &offset));
        EXPECT_EQ(Point(g.x, g.y), Point(row.code->X + offset.x, row.code->Y + offset.y));
        EXPECT_TRUE(g.picture);
        if (row.read != nullptr) {
            EXPECT_EQ(Decoded(g, symbol.width(), symbol.height()), row.read);
        }
    }
    // A name without a symbol at all, and content the encoder refuses, write nothing.
    for (const KBarcode& nothing : {Barcode("No such code", "1"), Barcode("Code 128 B", "A\tB")}) {
        Job job(paper);
        job.encoder.EncodeBarcode(nothing);
        EXPECT_EQ(job.Body(), "") << nothing.typeName.toStdString();
    }
}

TEST(ZPLEncoder, TwoDimensionalCodes)
{
    const KPaper paper = PaperOf(400, 240);
    const struct {
        const char* type;
        int32_t errorLevel;
        std::string expected;
    } natives[] = {
        // ^BQ draws its symbol the ^BY height below its origin: at y 10 the field starts at the top
        {"QR Code", 1, "^FO10,0^BY4,2.0,10^BQN,2,4,M^FDMA,HELLO^FS\r\n"},
        {"QR Code", 0, "^FO10,0^BY4,2.0,10^BQN,2,4,L^FDLA,HELLO^FS\r\n"},
        {"QR Code", 3, "^FO10,0^BY4,2.0,10^BQN,2,4,H^FDHA,HELLO^FS\r\n"},
        {"QR Code", 7, ""},  // no such level: no symbol
        // every size of the preview's symbol: 12 × 12 modules; 1 data column, 12 rows, error level 2;
        // rows 8 dots high are 2 modules of 4
        {"Data Matrix", 1, "^FO10,10^BXN,4,200,12,12,,`^FDHELLO^FS\r\n"},
        {"PDF 417", 1, "^FO10,10^BY4^B7N,2,2,1,12^FDHELLO^FS\r\n"},
    };
    // Levels 0, 1 and 3 write L, M and H, both in ^BQ and as the first character of the field
    // data, which is followed by A,.
    for (const auto& row : natives) {
        KBarcode2D code = Code2D(row.type, "HELLO");
        code.errorLevel = row.errorLevel;
        if (code.typeName == QLatin1String("Data Matrix")) code.moduleHeight = code.moduleWidth;  // ^BX: square
        if (code.typeName == QLatin1String("PDF 417")) code.moduleHeight = 2 * code.moduleWidth;
        Job job(paper);
        job.encoder.EncodeBarcode2D(code);
        EXPECT_EQ(job.Body(), row.expected) << row.type << " " << row.errorLevel;
    }

    // As graphics: a QR on a turned label, a Data Matrix asked to print as one, a stretched PDF 417,
    // a PDF 417 whose rows (6 dots) are not whole modules (4 dots), a QR with a logo; each reads back
    // to its data.
    const KPaper turned = PaperOf(400, 240, 90);
    KBarcode2D qr = Code2D("QR Code", "QR at 90");
    KBarcode2D matrix = Code2D("Data Matrix", "DM graphic");
    matrix.printAsGraphic = true;
    KBarcode2D pdf = Code2D("PDF 417", "PDF graphic");
    pdf.fixedSize = true;
    pdf.W = 300, pdf.H = 120;
    const KBarcode2D halfModuleRows = Code2D("PDF 417", "PDF rows");
    KBarcode2D logo = Code2D("QR Code", "with logo");
    logo.errorLevel = 3;
    // An 8 × 8 black PNG logo on a QR at error level 3. The read-back below shows the symbol with
    // the logo still decodes to its data.
    QImage logoPicture(8, 8, QImage::Format_RGB32);
    logoPicture.fill(Qt::black);
    logo.SetLogo(qdktest::EncodeImage(logoPicture, "png"));
    const struct {
        const KBarcode2D* code;
        const KPaper* paper;
        const char* read;
    } graphics[] = {{&qr, &turned, "QR at 90"},
                    {&matrix, &paper, "DM graphic"},
                    {&pdf, &paper, "PDF graphic"},
                    {&halfModuleRows, &paper, "PDF rows"},
                    {&logo, &paper, "with logo"}};
    for (const auto& row : graphics) {
        SCOPED_TRACE(row.read);
        Job job(*row.paper);
        job.encoder.EncodeBarcode2D(*row.code);
        const Graphic g = OnlyGraphic(job.Body());
        const QImage symbol = row.code->RenderSymbol();
        ASSERT_FALSE(symbol.isNull());
        // Only the QR on the turned label needs rotating; the others are placed as rendered.
        const bool quarter = row.paper->rotation == 90;
        Point offset{};
        const QImage placed = quarter ? RotateBitmap(symbol, 90, &offset) : symbol;
        ExpectPacked(g, placed);
        // Every 2D code here starts at Code2D's default (10, 10), mapped onto the label by
        // RotatePoint.
        Point corner{10, 10};
        job.encoder.RotatePoint(corner);
        EXPECT_EQ(Point(g.x, g.y), Point(corner.x + offset.x, corner.y + offset.y));
        EXPECT_EQ(Decoded(g, placed.width(), placed.height()), row.read);
    }
}

TEST(ZPLEncoder, FieldDataNeverStartsACommand)
{
    const KPaper paper = PaperOf(400, 240);
    // The data holds ^, ~, _ and a CR. With ^FH, _ starts a two-digit hex escape, so each of these
    // goes as its ASCII code in hex: _5E, _7E, _5F and _0D.
    const std::string data = "A^XA~JR_1\r";
    const std::string escaped = "^FH^FDA_5EXA_7EJR_5F1_0D^FS\r\n";
    RfidObject tag;
    // The tag's ^RFW counts 10, the length of the data before escaping.
    tag.type = 1, tag.hex = 0, tag.areaType = 1;
    const struct {
        const char* what;
        std::function<void(ZPLEncoder&)> encode;
        std::string expected;
    } rows[] = {
        // ^ and ~ as invocation codes, the CR in code set A as its value
        {"Code 128", [&](ZPLEncoder& e) { e.EncodeBarcode(Barcode("Code 128", data.c_str())); },
         "^FO10,20^BY2^BCN,80,Y,,N,N^FD>:A><XA>=JR_1>777^FS\r\n"},
        {"Code 39", [&](ZPLEncoder& e) { e.EncodeBarcode(Barcode("Code 39", "AB_1")); },
         "^FO10,20^BY2,2.0^B3N,N,80,Y,^FDAB_1^FS\r\n"},
        {"QR Code", [&](ZPLEncoder& e) { e.EncodeBarcode2D(Code2D("QR Code", data.c_str())); },
         "^FO10,0^BY4,2.0,10^BQN,2,4,M^FH^FDMA,A_5EXA_7EJR_5F1_0D^FS\r\n"},
        {"Data Matrix",
         [&](ZPLEncoder& e) {
             KBarcode2D code = Code2D("Data Matrix", (data + "!").c_str());  // 16 × 16 modules
             code.moduleHeight = code.moduleWidth;
             e.EncodeBarcode2D(code);
         },
         "^FO10,10^BXN,4,200,16,16,,`^FH^FDA_5EXA_7EJR_5F1_0D!^FS\r\n"},
        {"tag", [&](ZPLEncoder& e) { e.EncodeRfid(tag, data); }, "^RFW,A,0,10,3" + escaped},
    };
    // In the Code 128 row, >< and >= are 62 and 94, the set B values of ^ and ~. >7 is 101, a
    // switch to set A, and 77 is the set A value of the CR. Code 39's AB_1 holds neither ^ nor ~
    // and goes without ^FH.
    for (const auto& row : rows) {
        Job job(paper);
        row.encode(job.encoder);
        EXPECT_EQ(job.Body(), row.expected) << row.what;
    }
}

TEST(ZPLEncoder, RfidTags)
{
    const KPaper paper = PaperOf(400, 240);
    const struct {
        // hex picks H or A in ^RFW. Area 0 writes 2 and 1; area 1 writes 0 and 3. The count is in
        // bytes: four hex digits make 2, three ASCII characters 3, and the fourth row's three
        // UTF-8 bytes 3, passed without ^FH. readonly adds a ^RLM line whose form differs by area,
        // and type 0 writes nothing.
        int32_t type, hex, area, readonly;
        std::string content, expected;
    } rows[] = {
        {1, 1, 0, 1, "3034", "^RFW,H,2,2,1^FD3034^FS\r\n^RLM,,,P^FS\r\n"},
        {1, 1, 0, 0, "3034", "^RFW,H,2,2,1^FD3034^FS\r\n"},
        {1, 0, 1, 1, "ABC", "^RFW,A,0,3,3^FDABC^FS\r\n^RLM,,,,P^FS\r\n"},
        {1, 0, 0, 0, "\xE4\xB8\xAD", "^RFW,A,2,3,1^FD\xE4\xB8\xAD^FS\r\n"},
        {0, 1, 0, 1, "3034", ""},  // high frequency: not written by this printer
    };
    for (const auto& row : rows) {
        RfidObject tag;
        tag.type = row.type, tag.hex = row.hex, tag.areaType = row.area, tag.readonly = row.readonly;
        Job job(paper);
        job.encoder.EncodeRfid(tag, row.content);
        EXPECT_EQ(job.Body(), row.expected) << row.content;
    }
}

// A grid with a header and two bound rows, at label rotation 0 and 90: its rules as ^GB, and a
// text graphic for each name and each filled cell, where the grid draws them.
TEST(ZPLEncoder, GridRulesAndCellTexts)
{
    GridRecord record;
    // In dots: origin (10, 20), 200 wide, rows 30 high and a 2-dot pen. The two columns of weight
    // 1 split the width at x 110.
    record.x = 100, record.y = 200, record.width = 2000, record.rowHeight = 300, record.lineWidth = 20;
    record.rowsFromData = 1, record.rowCount = 5;
    record.columns = R"([{"Name":"品名","Value":"","DataSource":"name","Align":0,"Weight":1},)"
                     R"({"Name":"数量","Value":"","DataSource":"qty","Align":2,"Weight":1}])";
    KGrid grid(kDpi, record);
    SetFaceName(grid.font, QStringLiteral("Arial"));
    grid.font.lfHeight = 20;
    // The assertion shows the JSON's two rows count, not rowCount. The second row has no qty, so
    // that cell gets no text graphic.
    grid.SetRowsJson(R"([{"name":"A","qty":"1"},{"name":"B"}])");
    ASSERT_EQ(grid.RowCount(), 2);

    for (const int32_t labelRotation : {0, 90}) {
        SCOPED_TRACE(labelRotation);
        const KPaper paper = PaperOf(400, 240, labelRotation);
        Job job(paper);
        job.encoder.EncodeGrid(grid);
        const std::string body = job.Body();
        const std::vector<Graphic> texts = zpltest::Graphics(body);
        // Rules: top, left, then each cell's bottom and right; texts: two names and three cells.
        std::string rules = body;
        // Graphics are erased from the last one back, so each earlier begin and end offset still
        // points into unchanged text.
        for (auto g = texts.rbegin(); g != texts.rend(); ++g) rules.erase(g->begin, g->end - g->begin);
        // A rule of thickness 2: its ink centred on the line, turned with the label.
        const auto rule = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            // A rule is at least 2 dots thick. A vertical rule starts one dot left of its line and
            // a horizontal one a dot above, centring the ink.
            const int32_t across = std::max(x2 - x1, 2), down = std::max(y2 - y1, 2);
            const int32_t left = x1 == x2 ? x1 - 1 : x1, top = y1 == y2 ? y1 - 1 : y1;
            Point from{left, top}, to{left + across, top + down};
            job.encoder.RotatePoint(from);
            job.encoder.RotatePoint(to);
            const bool upright = labelRotation == 0;
            // Both corners are rotated and the smaller coordinates taken, because a turn can move
            // the far corner to the origin. On the turned label the ^GB width and height swap.
            return "^FO" + std::to_string(std::min(from.x, to.x)) + "," + std::to_string(std::min(from.y, to.y)) +
                   "^GB" + std::to_string(upright ? x2 - x1 : y2 - y1) + "," +
                   std::to_string(upright ? y2 - y1 : x2 - x1) + ",2^FS\r\n";
        };
        // Top and left rules come first. Then, for the header and each bound row (tops 20, 50 and
        // 80), each cell's bottom and right rule, left cell before right.
        std::string expected = rule(10, 20, 210, 20) + rule(10, 20, 10, 110);
        for (int r = 0; r < 3; ++r) {
            const int32_t top = 20 + 30 * r;
            expected += rule(10, top + 30, 110, top + 30) + rule(110, top, 110, top + 30);
            expected += rule(110, top + 30, 210, top + 30) + rule(210, top, 210, top + 30);
        }
        EXPECT_EQ(rules, expected);
        ASSERT_EQ(texts.size(), 5u);
        // Each text starts 2 dots below its row's top rule, at its cell's left edge. The second
        // row's qty cell is missing.
        const Point corners[] = {{10, 22}, {110, 22}, {10, 52}, {110, 52}, {10, 82}};
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FALSE(texts[i].picture);
            Point corner = corners[i];
            job.encoder.RotatePoint(corner);
            // On the turned label the 100 × 28 text box lies 28 wide and 100 tall, so the graphic
            // starts 28 dots left of the rotated corner and has 100 rows.
            const int32_t turnedWidth = labelRotation == 90 ? 28 : 0;  // the 100 × 28 text box turned
            EXPECT_EQ(Point(texts[i].x, texts[i].y), Point(corner.x - turnedWidth, corner.y));
            EXPECT_EQ(texts[i].Rows(), labelRotation == 90 ? 100 : 28);
            // More than 10 inked pixels shows each text graphic holds drawn text, not just a blank
            // box of the right size.
            EXPECT_GT(rastertest::InkCount(texts[i].Image().convertToFormat(QImage::Format_RGB32)), 10);
        }
    }
    // No columns, or no weight: nothing.
    KGrid empty = grid;
    empty.columns.clear();
    KGrid weightless = grid;
    for (KGridColumn& column : weightless.columns) column.Weight = 0;
    // Clearing the columns, or giving every column weight 0, makes EncodeGrid write nothing at
    // all, rules included.
    for (const KGrid* g : {&empty, &weightless}) {
        const KPaper paper = PaperOf(400, 240);
        Job job(paper);
        job.encoder.EncodeGrid(*g);
        EXPECT_EQ(job.Body(), "");
    }
}

}  // namespace

}  // namespace zpl_encoder_test
