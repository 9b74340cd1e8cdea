// The IPL encoder: set-up and print records byte for byte, numbers and column codes, a hand-written
// golden stream, and whole labels read back by an independent decoder (IplStreamDecoder.h) into a
// page picture that must equal each element's thresholded raster and read with ZXing, upright and
// turned.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTransform>
#include <cctype>
#include <cstring>
#include <functional>

#include "model/file/PaperRecord.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KGrid.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KTable.h"
#include "platform/BitmapCodec.h"
#include "platform/BitmapRaster.h"
#include "platform/LogFont.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/IPLEncoder.h"
#include "printing/engine/IplGraphic.h"
#include "printing/engine/IplGraphicsStream.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/IplStreamDecoder.h"
#include "tests/printing/engine/RasterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace ipl_encoder_test {

namespace {

using namespace morvak;

constexpr int32_t kDpi = 254;  // record values (0.01 mm) / 10 = dots

// Turns a readable hex listing into raw bytes. Every two hex digits make one byte and any other
// character is skipped. A '#' starts a comment that runs to the end of its line, so fixture files
// can annotate records; hex letters inside a comment are ignored too. For example, "02 52 03"
// yields three bytes.
std::string FromHex(const std::string& text)
{
    std::string bytes, digits;
    bool comment = false;
    for (char c : text) {
        // The newline test comes before the '#' test, so a comment always ends at its line break.
        if (c == '\n') comment = false;
        if (c == '#') comment = true;
        if (comment || !std::isxdigit(static_cast<unsigned char>(c))) continue;
        digits += c;
        // A byte is emitted as soon as two digits have gathered, so a pair may be split by spaces
        // or a line break.
        if (digits.size() == 2) bytes += static_cast<char>(std::stoi(digits, nullptr, 16)), digits.clear();
    }
    // A single leftover digit fails the test, but the bytes gathered so far are still returned.
    EXPECT_TRUE(digits.empty()) << "odd hex digit count";
    return bytes;
}

// Renders bytes as upper-case hex pairs separated by single spaces, the same form as the expected
// listings, so a failed EXPECT_EQ shows a readable byte-by-byte difference. An empty input gives
// an empty string.
std::string ToHex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty()) text += ' ';
        // The high nibble comes first, so byte 0x1B gives '1' and then 'B'.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Frames a record body between 0x02 and 0x03, the framing every record in the expected listings
// has.
std::string Rec(const std::string& body)
{
    return "\x02" + body + "\x03";
}

// Paper sized in dots. The across and down values reach the F record when init parameters are
// requested, as the set-up rows show.
KPaper PaperOf(int32_t width, int32_t height, int32_t rotation = 0, int32_t across = 0, int32_t down = 0)
{
    return enginetest::PaperDots(width, height, rotation, across, down);
}

// One job: BeginLabel, what encode does, EndLabel, the whole stream.
std::string Encode(const KPaper& paper, const std::function<void(IPLEncoder&)>& encode, int32_t initParams = 0,
                   int32_t copies = 1)
{
    // The rotation is derived from the paper, so a turned paper needs no separate argument.
    IPLEncoder encoder(EncoderSetup{&paper, copies, BaseEncoder::RotationOf(paper.rotation), initParams});
    encoder.BeginLabel();
    encode(encoder);
    encoder.EndLabel();
    // TakeOutput hands over everything written since construction; the string form lets tests
    // compare against Rec and FromHex text.
    std::vector<uint8_t> bytes;
    encoder.TakeOutput(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Builds a picture from text rows, where 'X' is black and any other character stays white. The
// width comes from the first row, so at least one row is needed and rows should all be the same
// length.
QImage Picture(const std::vector<const char*>& rows)
{
    QImage image = rastertest::White(static_cast<int>(std::strlen(rows[0])), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; rows[y][x] != '\0'; ++x)
            if (rows[y][x] == 'X') image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(0, 0, 0));
    return image;
}

QImage Black(int width, int height)
{
    QImage image = rastertest::White(width, height);
    image.fill(Qt::black);
    return image;
}

// Image element placed and sized in dots, scaled by 10 into record units, with its picture
// supplied as PNG-encoded bytes.
KImage ImageElement(const QImage& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    ImageRecord record;
    record.x = x * 10, record.y = y * 10, record.width = width * 10, record.height = height * 10;
    KImage image(kDpi, record);
    const std::vector<uint8_t> png = qdktest::EncodeImage(picture, "PNG");
    image.SetPicture(std::make_shared<const std::vector<uint8_t>>(png));
    return image;
}

// Pins the set-up and print records of an empty label for several rotation, init-parameter and
// copies combinations. It uses a literal hex listing and records built with Rec, and checks each
// form against the other.
TEST(IPLEncoder, SetUpAndPrintRecords)
{
    // The stream of an upright 400 × 240 paper with no init parameters, up to but not including
    // the print records.
    const std::string off0 = FromHex(
        "02 52 03 02 1B 43 03 02 0F 57 34 30 30 03 02 0F 4C 32 34 30 03 02 1B 50 03 02 45 31 3B 46 31 03 "
        "02 44 30 03 02 52 03 02 1B 45 31 03 02 18 03 02 1B 67 30 03");
    // The opening records that every row starts with.
    const std::string head = Rec("R") + Rec("\x1B"
                                            "C");
    // The closing records shared by every row after the page size.
    const std::string tail = Rec("\x1B"
                                 "P") +
                             Rec("E1;F1") + Rec("D0") + Rec("R") +
                             Rec("\x1B"
                                 "E1") +
                             Rec("\x18") +
                             Rec("\x1B"
                                 "g0");
    // Init records, written only when initParams is set: an F record with the value given, five
    // fixed settings, then a g record that differs from row to row.
    const auto init = [](int across, const char* g) {
        std::string s =
            Rec("\x0F"
                "F" +
                std::to_string(across));
        for (const char* setting : {"S15", "d10", "T1", "c0", "t0"}) s += Rec(std::string("\x0F") + setting);
        return s + Rec(std::string("\x0F") + g);
    };
    // Width and length records. The 90 and 270 rows pass 240, 400, so those rotations swap the
    // paper's sides.
    const auto page = [](int w, int l) {
        return Rec("\x0F"
                   "W" +
                   std::to_string(w)) +
               Rec("\x0F"
                   "L" +
                   std::to_string(l));
    };
    // The trailing print records, with the copies count written in decimal.
    const auto print = [](const char* copies) { return Rec("\x28") + Rec("\x1E" + std::string(copies) + "\x17"); };
    // Checks the literal listing against the built records once, so the rows below can mix both
    // forms.
    EXPECT_EQ(head + page(400, 240) + tail, off0);
    // In these rows, 0 copies still prints "1" and 180 keeps the upright size. Rotation 90 with
    // init puts the across value (12) in the F record, while rotation 0 with init puts the down
    // value (7) there. Rotation 270 without init only swaps the size.
    const struct {
        int32_t rotation, initParams, copies;
        std::string expected;
    } rows[] = {
        {0, 0, 1, off0 + FromHex("02 28 03 02 1E 31 17 03")},
        {0, 0, 12, off0 + FromHex("02 28 03 02 1E 31 32 17 03")},
        {0, 0, 0, off0 + print("1")},
        {180, 0, 2, off0 + print("2")},
        {0, 1, 1, head + init(7, "g1,567") + page(400, 240) + tail + print("1")},
        {90, 1, 3, head + init(12, "g0,420") + page(240, 400) + tail + print("3")},
        {270, 0, 1, head + page(240, 400) + tail + print("1")},
    };
    for (const auto& row : rows) {
        // The encode callback adds nothing, so only set-up and print records remain.
        const KPaper paper = PaperOf(400, 240, row.rotation, 12, 7);
        EXPECT_EQ(ToHex(Encode(
                      paper, [](IPLEncoder&) {}, row.initParams, row.copies)),
                  ToHex(row.expected))
            << row.rotation << " " << row.initParams << " " << row.copies;
    }
}

// Pins WriteNumber's bytes and the coordinate range IplGraphic accepts.
TEST(IPLEncoder, NumbersAndTheirRange)
{
    // Values up to 127 take one byte and 128 or more take two; 8191 is the top of the range
    // checked below.
    const struct {
        int64_t n;
        const char* bytes;
    } numbers[] = {{0, "80"}, {5, "85"}, {127, "FF"}, {128, "41 80"}, {300, "42 AC"}, {8191, "7F FF"}};
    for (const auto& row : numbers) {
        IplGraphicsStream stream;
        stream.WriteNumber(row.n);
        EXPECT_EQ(ToHex(stream.bytes()), row.bytes) << row.n;
    }
    // A 1 × 5 picture (H8 = 8): x and y + 7 must lie in 0…8191.
    const struct {
        int64_t x, y;
        bool written;
    } places[] = {{8191, 0, true}, {8192, 0, false}, {-1, 0, false},   {0, -1, false},
                  {0, 8184, true}, {0, 8185, false}, {0, 8191, false}, {-9000, 5, false}};
    // Worked case: y = 8184 ends at 8184 + 7 = 8191 and is written, while 8185 reaches 8192 and is
    // refused, as is any negative x or y.
    for (const auto& row : places) {
        // A refused place must leave the output untouched, so the output starts as a marker text
        // rather than empty.
        std::string out = "kept";
        EXPECT_EQ(IplGraphic(Black(1, 5), out, false, row.x, row.y), row.written) << row.x << "," << row.y;
        if (!row.written) {
            EXPECT_EQ(out, "kept");
        }
    }
}

// Pins IplGraphic's complete output for small pictures that vary place, content, invert, width and
// height. This includes a width of 8200, above the 8191 of the number table, which comes out as a
// repeat in pieces, and a picture of 14 rows.
TEST(IPLEncoder, ColumnCodes)
{
    const struct {
        const char* what;
        QImage picture;
        bool invert;
        int64_t x, y;
        const char* bytes;
    } rows[] = {
        {"3 x 5 black: rounding rows white at the bottom, two repeats", Black(3, 5), false, 10, 20,
         "21 8A 9B 26 83 85 22 24 82"},
        {"alternating column", Picture({".", "X", ".", "X", ".", "X", ".", "X"}), false, 0, 0, "21 80 87 27 D5 80 22"},
        {"all white", rastertest::White(1, 8), false, 0, 0, "21 80 87 22"},
        {"all black", Black(1, 8), false, 0, 0, "21 80 87 25 88 22"},
        // Ten equal columns, since the threshold of a picture of a few pixels smooths a small black bin away.
        {"black, then white",
         Picture({"..........", "..........", "..........", "..........", "..........", "..........", "XXXXXXXXXX",
                  "XXXXXXXXXX"}),
         false, 0, 0, "21 80 87 25 82 22 24 89"},
        {"white, black, white", Picture({"..........", "..........", "XXXXXXXXXX", "XXXXXXXXXX"}), false, 0, 0,
         "21 80 87 26 84 82 22 24 89"},
        {"four runs", Picture({"XXXXXXXXXX", "..........", "..........", "XXXXXXXXXX"}), false, 0, 0,
         "21 80 87 27 90 81 22 24 89"},
        {"inverted white is black, the rounding rows stay white", rastertest::White(2, 5), true, 0, 0,
         "21 80 87 26 83 85 22 24 81"},
        {"inverted black is white", Black(3, 5), true, 0, 0, "21 80 87 22 24 82"},
        {"a long repeat in pieces", Black(8200, 8), false, 0, 0, "21 80 87 25 88 22 24 7F FF 24 88"},
        {"16 cells: two groups of seven and two cells",
         Picture({"X", ".", "X", "X", ".", ".", ".", ".", ".", ".", ".", ".", "X", "."}), false, 0, 0,
         "21 80 8F 27 88 E0 82 22"},
    };
    for (const auto& row : rows) {
        std::string out;
        // ASSERT stops at the first refused picture, since comparing its bytes would say nothing.
        ASSERT_TRUE(IplGraphic(row.picture, out, row.invert, row.x, row.y)) << row.what;
        EXPECT_EQ(ToHex(out), row.bytes) << row.what;
    }
}

// Runs a whole job through VRLContext: a stored label holding one line, encoded with 2 copies. It
// checks the record count, the first and last records, and the single graphic the line becomes.
TEST(IPLEncoder, JobsOfAnIplLabel)
{
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "ipl";
    LineRecord line;
    // In record units this is a line from (100, 200) to (1100, 200), 30 wide. At the 254
    // resolution that is x = 10 dots, 100 dots long and 3 dots wide.
    line.x = 100, line.y = 200, line.x2 = 1100, line.y2 = 200, line.lineWidth = 30;
    const std::vector<uint8_t> label = enginetest::LabelBytes(paper, {PackRecord(line)});
    VRLContext context;
    ASSERT_EQ(context.LoadLabelBytes(label.data(), label.size(), 254, 0), 0) << context.Message().toStdString();
    std::vector<uint8_t> out;
    // The 2 is the count that reappears in the last record, between 0x1E and 0x17.
    ASSERT_EQ(context.EncodeJob(false, 2, "", out), 0) << context.Message().toStdString();
    const std::vector<std::string> records = ipltest::Records(std::string(out.begin(), out.end()));
    // Eleven set-up records, as in off0, plus one graphic record for the line and two print
    // records.
    ASSERT_EQ(records.size(), 11u + 1u + 2u);
    EXPECT_EQ(records.front(), "R");
    EXPECT_EQ(records.back(),
              "\x1E"
              "2"
              "\x17");
    const std::vector<ipltest::Graphic> graphics = ipltest::Graphics(std::string(out.begin(), out.end()));
    ASSERT_EQ(graphics.size(), 1u);  // the line, a 100 × 3 bar centred on y = 20
    EXPECT_EQ(graphics[0].x, 10);
    // The base is the top row plus 7, as in the range test: a 3-dot bar centred on y = 20 covers
    // rows 19 to 21, and 19 + 7 = 26.
    EXPECT_EQ(graphics[0].base, 26);
    // One column per dot of the 100-dot length.
    EXPECT_EQ(graphics[0].columns.size(), 100u);
}

// A 16 × 8 picture whose expected stream is the fixture file. Here it is placed at 16 × 8 dots,
// one pixel per dot; Sample places it at 32 × 16.
const std::vector<const char*> kGoldenPicture = {
    ".XXXX..XX.......", ".XXXX...........", ".XXXX.XX........", ".XXX..X.........",
    ".XXX..XX........", ".XXX............", ".XXX.X.X........", ".XXX.X..X.......",
};

TEST(IPLEncoder, GoldenStreamOfAPicture)
{
    // The fixture is a FromHex listing, so it may carry '#' comments.
    const std::vector<uint8_t> fixture = qdktest::ReadFileBytes(qdktest::FixturePath("ipl/picture-16x8.hex"));
    const std::string expected = FromHex(std::string(fixture.begin(), fixture.end()));
    const KPaper paper = PaperOf(400, 240);
    const KImage image = ImageElement(Picture(kGoldenPicture), 300, 120, 16, 8);
    // The whole job is compared, set-up and print records included, so any change to those records
    // also breaks this fixture.
    EXPECT_EQ(ToHex(Encode(paper, [&](IPLEncoder& e) { e.EncodeImage(image); })), ToHex(expected));
}

// The thresholded raster: black where a pixel's luma over white is below the picture's threshold.
QImage Thresholded(const QImage& picture, bool invert = false)
{
    QImage onWhite = rastertest::White(picture.width(), picture.height());
    // Painting onto white first makes transparent pixels white, so only drawn ink can fall below
    // the threshold.
    QPainter(&onWhite).drawImage(0, 0, picture);
    // The threshold comes from the flattened picture itself, so the cut differs from picture to
    // picture.
    const int t = OtsuThreshold(onWhite);
    QImage out = rastertest::White(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((Luma(onWhite.pixel(x, y)) < t) != invert) out.setPixel(x, y, qRgb(0, 0, 0));
    return out;
}

// The label of the page tests: each element with where its raster lies.
KLabel TextElement(int32_t x, const char* content, bool reversed)
{
    KLabel text(kDpi, enginetest::TextAt(x * 10, 200, ""));
    SetFaceName(text.font, QStringLiteral("Arial"));
    text.font.lfHeight = 28;
    text.W = 150, text.H = 40, text.singleLine = true;
    text.content = QString::fromUtf8(content);
    // A reversed text sets both invert and boxBackground; the label test expects it to come out
    // mostly black.
    text.invert = reversed;
    text.boxBackground = reversed;
    return text;
}

KBarcode Code128()
{
    BarcodeRecord b;
    // In record units: 20 and 80 dots from the corner, with a module width of 2 and a bar height
    // of 600.
    b.x = 200, b.y = 800, b.moduleWidth = 2, b.barHeight = 600;
    b.typeName = "Code 128";
    KBarcode code(kDpi, enginetest::Paper254(), b);
    code.content = QStringLiteral("IPL-23");
    return code;
}

KBarcode2D Qr()
{
    Barcode2DRecord q;
    // Placed at 280 and 80 dots, with modules of 4 in both directions.
    q.x = 2800, q.y = 800, q.moduleWidth = 4, q.moduleHeight = 4, q.errorLevel = 1;
    q.typeName = "QR Code";
    KBarcode2D code(kDpi, enginetest::Paper254(), q);
    code.content = QStringLiteral("QDK-23 IPL");
    return code;
}

KBox BoxElement()
{
    BoxRecord r;
    // At 20 and 220 dots, 80 × 60 dots in size, with a 4-dot line.
    r.x = 200, r.y = 2200, r.width = 800, r.height = 600, r.lineWidth = 40;
    return KBox(kDpi, r);
}

KLine LineElement(int32_t y, int32_t width, int32_t style)
{
    LineRecord l;
    // y and width are given in dots and scaled by 10; every line runs from x = 130 to 380 dots.
    l.x = 1300, l.y = y * 10, l.x2 = 3800, l.y2 = y * 10, l.lineWidth = width * 10, l.lineStyle = style;
    return KLine(kDpi, l);
}

// One element of each kind on a 420 × 320 paper, laid out so that the eight rasters do not
// overlap; the label test asserts this.
struct Sample {
    // Only the paper takes the rotation. The elements keep their upright places, so any turning
    // comes from the encoder.
    explicit Sample(int32_t rotation = 0) : paper(PaperOf(420, 320, rotation)) {}

    KPaper paper;
    KLabel text = TextElement(20, "IPL 23", false);
    KLabel reversed = TextElement(260, "Rev 23", true);
    KBarcode code128 = Code128();
    KBarcode2D qr = Qr();
    KBox box = BoxElement();
    KLine solid = LineElement(220, 3, 0);
    KLine dashed = LineElement(250, 2, 2);
    KImage image = ImageElement(Picture(kGoldenPicture), 300, 260, 32, 16);

    // Eight encode calls; the label tests expect exactly eight graphics from them.
    void EncodeAll(IPLEncoder& e) const
    {
        e.EncodeText(text);
        e.EncodeText(reversed);
        e.EncodeBarcode(code128);
        e.EncodeBarcode2D(qr);
        e.EncodeBox(box);
        e.EncodeLine(solid);
        e.EncodeLine(dashed);
        e.EncodeImage(image);
    }

    struct Expected {
        const char* what;
        QImage raster;  // thresholded
        QPoint at;
    };
    // Builds each element's expected raster from the element picture functions, thresholded,
    // together with the top-left point where it must land on the page. Box and lines take that
    // point from ShapePictureOffset and LinePictureCorner instead of X, Y. Tests use the order by
    // index: 1 is the reversed text, 2 Code 128 and 3 the QR.
    std::vector<Expected> Rasters() const
    {
        const auto line = [](const KLine& l) {
            return Thresholded(LinePicture(l.X1, l.Y1, l.X2, l.Y2, l.lineWidth, l.lineStyle));
        };
        const auto corner = [](const KLine& l) {
            const Point at = LinePictureCorner(l.X1, l.Y1, l.X2, l.Y2, l.lineWidth);
            return QPoint(at.x, at.y);
        };
        const Point boxOffset = ShapePictureOffset(box);
        return {
            {"text", Thresholded(TextPicture(text)), {text.X, text.Y}},
            {"reversed text", Thresholded(TextPicture(reversed), true), {reversed.X, reversed.Y}},
            {"Code 128", Thresholded(code128.RenderSymbol()), {code128.X, code128.Y}},
            {"QR", Thresholded(qr.RenderSymbol()), {qr.X, qr.Y}},
            {"box", Thresholded(BoxPicture(box)), {box.X + boxOffset.x, box.Y + boxOffset.y}},
            {"solid line", line(solid), corner(solid)},
            {"dashed line", line(dashed), corner(dashed)},
            {"picture", Thresholded(ImagePicture(image)), {image.X, image.Y}},
        };
    }
};

// Cuts an area from the page in RGB32, so the pixel comparisons and the reader always see the same
// format.
QImage Area(const QImage& page, const QPoint& at, const QSize& size)
{
    return page.copy(QRect(at, size)).convertToFormat(QImage::Format_RGB32);
}

// Frames the area with a 20-dot white margin, turns it if asked, doubles its size and reads it. A
// failed read returns "(unread)", so the mismatch shows plainly.
std::string Read(const QImage& area, int turn = 0)
{
    QImage framed = rastertest::Placed(area, QPoint(20, 20), area.width() + 40, area.height() + 40);
    if (turn != 0) framed = framed.transformed(QTransform().rotate(turn));
    const qdktest::Decoded d = qdktest::DecodeBarcode(framed.scaled(framed.size() * 2));
    return d.ok ? d.text : "(unread)";
}

// Decodes the stream into a page and checks each element: its area must equal its thresholded
// raster exactly, must not overlap any other area, and must hold ink. The page must also show no
// ink outside these areas.
TEST(IPLEncoder, LabelDecodesToEachElementsRaster)
{
    const Sample sample;
    const std::string stream = Encode(sample.paper, [&](IPLEncoder& e) { sample.EncodeAll(e); });
    const QImage page = ipltest::Page(stream, 420, 320);
    EXPECT_EQ(ipltest::Graphics(stream).size(), 8u);

    QImage expected = rastertest::White(420, 320);
    QPainter painter(&expected);
    std::vector<QRect> areas;
    for (const Sample::Expected& e : sample.Rasters()) {
        ASSERT_FALSE(e.raster.isNull()) << e.what;
        const QRect area(e.at, e.raster.size());
        // Overlapping areas could let one element's ink pass for another's, so the areas must be
        // disjoint.
        for (const QRect& other : areas) ASSERT_FALSE(area.intersects(other)) << e.what << " overlaps";
        areas.push_back(area);
        // More than 20 inked pixels keeps a blank raster from matching a blank area.
        EXPECT_GT(rastertest::InkCount(e.raster), 20) << e.what;
        EXPECT_EQ(rastertest::InkDifference(Area(page, e.at, e.raster.size()), e.raster), 0) << e.what;
        // The expected page receives the same rasters, so the whole-page check below catches any
        // ink outside them.
        painter.drawImage(e.at, e.raster);
    }
    painter.end();
    // Nothing outside the elements: the rounding rows, and the reversed text's, stay white.
    EXPECT_EQ(rastertest::InkDifference(page, expected), 0);

    const auto rasters = sample.Rasters();
    EXPECT_EQ(Read(Area(page, rasters[2].at, rasters[2].raster.size())), "IPL-23");
    EXPECT_EQ(Read(Area(page, rasters[3].at, rasters[3].raster.size())), "QDK-23 IPL");
    // The reversed text prints light on dark: its box is mostly black.
    EXPECT_GT(rastertest::InkCount(rasters[1].raster) * 2, rasters[1].raster.width() * rasters[1].raster.height());
}

// Pixels inked in one picture with no ink within one dot in the other.
int FarInk(const QImage& a, const QImage& b)
{
    // Counts rather than flags, so a failure shows how much ink strayed. A one-dot tolerance
    // absorbs rounding; callers run it both ways, because one call only finds extra ink in a.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!rastertest::IsInk(a.pixel(x, y))) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // b is only read inside its own bounds, so a neighbour past b's edge counts as
                    // no ink.
                    near = u >= 0 && v >= 0 && u < b.width() && v < b.height() && rastertest::IsInk(b.pixel(u, v));
                }
            n += !near;
        }
    return n;
}

// Encodes the same elements on a paper turned 90 and checks, within one dot both ways, that the
// result is the upright page turned 90. It then reads both barcodes where they lie on the turned
// page.
TEST(IPLEncoder, TurnedLabelIsTheUprightPageTurned)
{
    Sample upright;
    Sample turned(90);
    const QImage page0 = ipltest::Page(Encode(upright.paper, [&](IPLEncoder& e) { upright.EncodeAll(e); }), 420, 320);
    const std::string stream = Encode(turned.paper, [&](IPLEncoder& e) { turned.EncodeAll(e); });
    EXPECT_EQ(ipltest::Graphics(stream).size(), 8u);
    const QImage page90 = ipltest::Page(stream, 320, 420);
    // Rotating the 420 × 320 upright page by 90 gives 320 × 420, the size of the turned page.
    const QImage expected = page0.transformed(QTransform().rotate(90));
    ASSERT_EQ(expected.size(), page90.size());
    EXPECT_EQ(FarInk(page90, expected), 0);
    EXPECT_EQ(FarInk(expected, page90), 0);
    // More than 2000 inked pixels keeps two blank pages from passing.
    EXPECT_GT(rastertest::InkCount(page90), 2000);

    // The barcodes read where they lie on the turned page (a 1-D reader turned along with them).
    const auto rasters = upright.Rasters();
    // Maps an upright area onto the page turned 90 within a 320-tall page: the left edge becomes
    // 320 − y − height, the top becomes x, and the size is transposed. For example, an area at y =
    // 80 that is 50 tall starts at column 190.
    const auto turnedArea = [&](const Sample::Expected& e) {
        const QSize size = e.raster.size();
        return Area(page90, QPoint(320 - e.at.y() - size.height(), e.at.x()), size.transposed());
    };
    // The 1-D code's bars now run the other way, so its area is turned back by −90 before reading;
    // the QR is read as it lies.
    EXPECT_EQ(Read(turnedArea(rasters[2]), -90), "IPL-23");
    EXPECT_EQ(Read(turnedArea(rasters[3])), "QDK-23 IPL");
}

// A one-row grid, x and y in dots, with columns A and B of equal weight and different Align
// values, 200 dots wide, 40 tall, with 2-dot lines.
KGrid Grid(int32_t x, int32_t y)
{
    GridRecord record;
    record.x = x * 10, record.y = y * 10, record.width = 2000, record.rowHeight = 400, record.rowCount = 1;
    record.lineWidth = 20;
    SetFaceName(record.font, QStringLiteral("Arial"));
    record.font.lfHeight = 300;
    record.columns = R"([{"Name":"A","Value":"1","DataSource":"","Align":0,"Weight":1},)"
                     R"({"Name":"B","Value":"2","DataSource":"","Align":2,"Weight":1}])";
    return KGrid(kDpi, record);
}

// Two rows of 30 dots and two columns of 100, lines 2 dots wide.
KTable Table(int32_t x, int32_t y)
{
    TableRecord record;
    record.x = x * 10, record.y = y * 10, record.lineWidth = 20;
    record.rowHeights = {300, 300};
    record.columnWidths = {1000, 1000};
    // Four empty cells, one for each row and column pair.
    record.cells.resize(4);
    return KTable(kDpi, record);
}

// Elements that fall outside the range must add nothing at all: the stream with them added must
// equal, byte for byte, the stream without them. The slanted line, running from x = 8000 to 9000,
// is kept in both.
TEST(IPLEncoder, ElementsOutOfRangeAreLeftOutWhole)
{
    const KPaper paper = PaperOf(9200, 400);
    const Sample sample;
    KLabel far = sample.text;
    // X = 9000 lies past 8191, so this text is left out.
    far.X = 9000;
    KImage below = sample.image;
    // Y = 8190 leaves no room for the picture's rows below 8191.
    below.Y = 8190;
    const KGrid inRange = Grid(20, 200);
    const KGrid crossing = Grid(8100, 20);  // its right-hand rules lie past 8191
    LineRecord l;
    l.x = 80000, l.y = 1000, l.x2 = 90000, l.y2 = 1500, l.lineWidth = 20;  // slanted, from x = 8000
    const KLine slanted(kDpi, l);
    const KTable table = Table(20, 300);
    const KTable tableCrossing = Table(8000, 300);  // its right border lies at 8200

    const std::string kept = Encode(paper, [&](IPLEncoder& e) {
        sample.EncodeAll(e);
        e.EncodeGrid(inRange);
        e.EncodeLine(slanted);
        e.EncodeTable(table);
    });
    const std::string all = Encode(paper, [&](IPLEncoder& e) {
        e.EncodeText(far);
        sample.EncodeAll(e);
        e.EncodeImage(below);
        e.EncodeGrid(crossing);
        e.EncodeGrid(inRange);
        e.EncodeLine(slanted);
        e.EncodeTable(tableCrossing);
        e.EncodeTable(table);
    });
    // Equal streams show that the dropped elements left no partial graphics behind.
    EXPECT_EQ(ToHex(all), ToHex(kept));
    const size_t gridGraphics = ipltest::Graphics(Encode(paper, [&](IPLEncoder& e) { e.EncodeGrid(inRange); })).size();
    EXPECT_GE(gridGraphics, 12u);  // 10 rules and the names
    // The eight elements, the grid, the line and the table's 2 + 4 + 4 borders.
    EXPECT_EQ(ipltest::Graphics(all).size(), 8u + gridGraphics + 1u + 10u);
    const QImage page = ipltest::Page(all, 9200, 400);
    // This band spans x 8000 to 9000 and y 100 to 160, which covers the slanted line's run from y
    // = 100 to 150 dots.
    EXPECT_GT(rastertest::InkCount(page.copy(8000, 100, 1000, 60)), 500);  // the slanted line
}

// Compares the encoded grid with the grid as the drawing code renders it in monochrome, within one
// dot both ways.
TEST(IPLEncoder, GridRulesAndTextsAsTheGridDrawsThem)
{
    const KPaper paper = PaperOf(420, 320);
    const KGrid grid = Grid(20, 20);
    const QImage page = ipltest::Page(Encode(paper, [&](IPLEncoder& e) { e.EncodeGrid(grid); }), 420, 320);
    const QImage drawn = rastertest::DrawnMonochrome(grid, 420, 320);
    // Keeps two blank pictures from passing.
    EXPECT_GT(rastertest::InkCount(drawn), 500);
    EXPECT_EQ(FarInk(page, drawn), 0);
    EXPECT_EQ(FarInk(drawn, page), 0);
}

}  // namespace

}  // namespace ipl_encoder_test
