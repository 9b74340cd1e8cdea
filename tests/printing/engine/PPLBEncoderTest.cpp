/*
 * Checks PPLBEncoder's command streams. An empty label yields its fixed set-up, size and print
 * lines. Pictures are downloaded with GM and a byte count and placed with GG in download order.
 * Barcodes go out as B commands, or as a symbol picture when the printer cannot express them. A QR
 * goes out as a b command unturned and as a picture when turned. Grids go out as LO rules plus
 * header pictures. Take drains the encoder's output, and Body cuts the stream between the GK"*"
 * line and the last P1 command.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "model/print/KLabel.h"
#include "model/print/KPaper.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/PPLBEncoder.h"
#include "printing/engine/RasterPictures.h"
#include "tests/printing/engine/PplTestSupport.h"
#include "tests/printing/engine/RasterTestSupport.h"

namespace pplb_encoder_test {

namespace {

using namespace morvak;

// The encoder with its picture download exposed.
class OpenPPLBEncoder : public PPLBEncoder {
public:
    using PPLBEncoder::PPLBEncoder;
    using PPLBEncoder::WritePicture;
};

std::string Take(BaseEncoder& encoder)
{
    // Prefilled, so the full-stream comparisons show that TakeOutput replaces the vector rather
    // than appending.
    std::vector<uint8_t> out{'x'};
    encoder.TakeOutput(out);
    return std::string(out.begin(), out.end());
}

TEST(PPLBEncoder, EmptyLabelStream)
{
    // 4000 × 2400 units is 400 × 240 dots.
    PaperRecord record = enginetest::Paper254(4000, 2400);
    KPaper paper;
    paper.LoadRecord(254, record);
    const std::string setUp = "ZT\r\n";
    const std::string tail = "\x1b"
                             "Arg\x1b\x1blabel 400 31\r\n\x1b\x1b"
                             "exit\r\nN\r\nD8\r\nGK\"*\"\r\n";
    const struct {
        int32_t copies, rotation;
        const char *size, *print;
    } rows[] = {{2, 0, "q400\r\nO\r\nJF\r\n", "P2\r\n"},
                {0, 0, "q400\r\nO\r\nJF\r\n", "P1\r\n"},
                {1, 90, "q240\r\nO\r\nJF\r\n", "P1\r\n"}};
    for (const auto& row : rows) {
        PPLBEncoder encoder({&paper, row.copies, row.rotation, 1});
        encoder.BeginLabel();
        encoder.EndLabel();
        // The Q height swaps with the width: 240 unturned, 400 when turned by 90.
        const std::string height = row.rotation == 90 ? "Q400,0\r\n" : "Q240,0\r\n";
        EXPECT_EQ(Take(encoder), "I8,E\r\nZN\r\n" + std::string(row.size) +
                                     "\x1bKIZZQ0\r\n\x1bKI9+0.0\r\n" + setUp + height + tail + row.print);
    }
}

TEST(PPLBEncoder, DownloadAnnouncesItsLengthAndALoneLineFeed)
{
    KPaper paper;
    OpenPPLBEncoder encoder({&paper, 1, 0, 1});
    encoder.BeginLabel();
    // Each download is GM, its name numbered in call order and its byte count, then a lone line
    // feed rather than CR LF, then the data.
    encoder.WritePicture({std::string(1234, 'p'), 8, 8}, {5, 6});
    encoder.WritePicture({"pcx", 8, 8}, {7, 8});
    const std::string out = Take(encoder);
    EXPECT_NE(out.find("GK\"*\"\r\nGM\"IMG1\"1234\n" + std::string(1234, 'p') + "GM\"IMG2\"3\npcx"), std::string::npos);
    EXPECT_NE(out.find("GG5,6,\"IMG1\"\r\nGG7,8,\"IMG2\"\r\n"), std::string::npos);
}

// A barcode at (10, 20) dots, 200 × 80, module 2, bar height 60 on a 400 × 240 label.
std::string Body(const std::string& stream)
{
    // 7 skips the GK"*" line with its CR LF; rfind takes the last P1, so the body ends just before
    // the print command.
    const size_t start = stream.find("GK\"*\"\r\n") + 7;
    return stream.substr(start, stream.rfind("P1\r\n") - start);
}

TEST(PPLBEncoder, BarcodeCommands)
{
    const struct {
        const char* type;
        std::string data;
        int32_t angle, labelRotation;
        bool checkDigit;
        const char* command;  // nullptr: a picture of the symbol
    } rows[] = {
        {"Code 128", "AB12", 0, 0, false, "B190,180,0,1B,2,0,60,B,\"AB12\"\r\n"},
        {"Code 128", "AB12", 90, 0, false, "B190,180,1,1B,2,0,60,B,\"AB12\"\r\n"},
        {"Code 128", "AB12", 180, 0, false, "B190,180,2,1B,2,0,60,B,\"AB12\"\r\n"},
        {"Code 128", "AB12", 270, 0, false, "B190,180,3,1B,2,0,60,B,\"AB12\"\r\n"},
        // On a label turned by 90 the anchor (190, 180) turns to (400 − 180, 190) and the code by a
        // quarter.
        {"Code 128", "AB12", 0, 90, false, "B220,190,1,1B,2,0,60,B,\"AB12\"\r\n"},
        {"Code 39", "AB12", 0, 0, true, "B190,180,0,3C,2,4,60,B,\"AB12\"\r\n"},
        {"Interleaved 2 of 5", "1234", 0, 0, false, "B190,180,0,2,2,4,60,B,\"1234\"\r\n"},
        {"EAN 13", "6901234567892", 0, 0, false, "B204,180,0,E30,2,0,60,B,\"6901234567892\"\r\n"},
        {"Code 128", "a\"b\\c", 0, 0, false, "B190,180,0,1B,2,0,60,B,\"a\\\"b\\\\c\"\r\n"},
        // Code 128 only when it keeps to one code set: the printer cannot be told a change
        {"Code 128", "123456", 0, 0, false, "B190,180,0,1C,2,0,60,B,\"123456\"\r\n"},
        {"Code 128", "AB1234", 0, 0, false, nullptr},
        {"Code 128", "AB\r\nC", 0, 0, false, nullptr},
        {"Code 128", "AB12", 45, 0, false, nullptr},
        {"Plessey", "1234", 0, 0, false, nullptr},
        {"Code 11", "1234", 0, 0, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.data + " " + std::to_string(row.angle));
        const std::string stream =
            ppltest::BarcodeJob("pplb", row.type, row.data, row.angle, row.labelRotation, row.checkDigit);
        if (row.command) {
            EXPECT_EQ(Body(stream), row.command);
            continue;
        }
        // The symbol picture carries any data and reads back.
        const std::vector<ppltest::Download> downloads = ppltest::PplbDownloads(stream);
        ASSERT_EQ(downloads.size(), 1u);
        // A fallback stream has no B command, and the picture placement is the last line before
        // P1.
        EXPECT_EQ(stream.find("\r\nB"), std::string::npos);
        EXPECT_NE(stream.find(",\"IMG1\"\r\nP1\r\n"), std::string::npos);
        // Only unturned Code 128 pictures are decoded back to their data here.
        if (row.angle == 0 && std::string(row.type) == "Code 128") {
            EXPECT_EQ(qdktest::DecodeBarcode(downloads[0].pcx.Image()).text, row.data);
        }
    }
    // The printer puts the text below the bars: text above them goes with the picture.
    EXPECT_EQ(ppltest::PplbDownloads(ppltest::BarcodeJob("pplb", "Code 39", "AB12", 0, 0, false, true, true)).size(),
              1u);
}

TEST(PPLBEncoder, QrCommandOrPicture)
{
    for (const int32_t labelRotation : {0, 90}) {
        PaperRecord paper = enginetest::Paper254(4000, 2400);
        paper.language = "PPLB";
        paper.rotation = labelRotation;
        Barcode2DRecord qr;
        // 300, 400 units place the symbol at (30, 40) dots, as the b command shows.
        qr.x = 300, qr.y = 400, qr.width = 800, qr.height = 800, qr.moduleWidth = 4, qr.moduleHeight = 4;
        qr.typeName = "QR Code";
        qr.rawContent = "Q\"1";
        const std::string stream = ppltest::Job(enginetest::LabelBytes(paper, {PackRecord(qr)}));
        if (labelRotation == 0) {
            // Unturned, the quote in the data is escaped inside the b command; turned by 90, a
            // picture must decode to the same text.
            EXPECT_EQ(Body(stream), "b30,40,Q,m2,s4,eL,iA,\"Q\\\"1\"\r\n");
            continue;
        }
        const std::vector<ppltest::Download> downloads = ppltest::PplbDownloads(stream);
        ASSERT_EQ(downloads.size(), 1u);
        EXPECT_EQ(qdktest::DecodeBarcode(downloads[0].pcx.Image()).text, "Q\"1");
    }
}

// Two texts: IMG1 and IMG2 downloaded and placed in order, each the text's packed raster.
TEST(PPLBEncoder, PicturesInOrder)
{
    VRLContext context;
    const std::string stream = ppltest::TwoTexts(context, "PPLB");
    const std::vector<ppltest::Download> downloads = ppltest::PplbDownloads(stream);
    ASSERT_EQ(downloads.size(), 2u);
    // IMG1 at (10, 10) and IMG2 at (30, 120), placed after the downloads in the same order.
    EXPECT_EQ(Body(stream).substr(Body(stream).find("GG")), "GG10,10,\"IMG1\"\r\nGG30,120,\"IMG2\"\r\n");
    ppltest::ExpectTextPictures(downloads, context);
}

TEST(PPLBEncoder, GoldenStream)
{
    VRLContext context;
    std::string stream = goldentest::EncodeStream(context, ppltest::SmallLabel("PPLB"), 203);

    // The text's picture is decoded and replaced by a marker.
    const std::vector<ppltest::Download> downloads = ppltest::PplbDownloads(stream);
    ASSERT_EQ(downloads.size(), 2u);
    const KLabel& text = static_cast<const KLabel&>(*context.Elements()[0]);
    // The picture rows must equal the text's monochrome raster before they are masked.
    EXPECT_EQ(downloads[0].pcx.rows, ppltest::MonoRows(ToMonochrome(TextPicture(text), false)));
    // The +8 skips GM"IMG1"; the length, line feed and data up to IMG2's header become {text}, so
    // the fixture holds no raster bytes.
    const size_t data = stream.find("GM\"IMG1\"") + 8, end = stream.find("GM\"IMG2\"");
    stream.replace(data, end - data, "{text}");

    EXPECT_EQ(stream, goldentest::Fixture("pplb/label-203.pplb"));
}

}  // namespace

namespace {

// A grid's rules as LO commands and its header names as pictures at the cell corners below the rule;
// a dashed line as a picture.
TEST(PPLBEncoder, GridRulesCellTextsAndDashedLines)
{
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "PPLB";
    GridRecord grid;
    // At 254 dpi the grid starts at (10, 20) dots, 200 dots wide, with 30-dot rows and 2-dot
    // lines; two weights of 1 split it into 100-dot columns.
    grid.x = 100, grid.y = 200, grid.width = 2000, grid.rowHeight = 300, grid.lineWidth = 20;
    grid.columns = R"([{"Name": "A", "Value": "", "DataSource": "", "Align": 0, "Weight": 1},
                      {"Name": "B", "Value": "", "DataSource": "", "Align": 0, "Weight": 1}])";
    LineRecord dashed;
    dashed.x = 100, dashed.y = 2000, dashed.x2 = 2100, dashed.y2 = 2000, dashed.lineWidth = 20, dashed.lineStyle = 1;
    const std::string stream = ppltest::Job(enginetest::LabelBytes(paper, {PackRecord(grid), PackRecord(dashed)}));
    const size_t start = stream.find("LO10,19,200,2\r\n");
    ASSERT_NE(start, std::string::npos);
    // Rules are centred on their edges: top at 20 − 1 = 19, left wall at 9; each column adds a
    // bottom rule at 20 + 30 − 1 = 49, a right wall at 10 + 100 − 1 = 109, and a header at 20 + 2
    // = 22; the dashed line sits at 200 − 1 = 199.
    EXPECT_EQ(stream.substr(start), "LO10,19,200,2\r\nLO9,20,2,30\r\n"
                                    "LO10,49,100,2\r\nLO109,20,2,30\r\nGG10,22,\"IMG1\"\r\n"
                                    "LO110,49,100,2\r\nLO209,20,2,30\r\nGG110,22,\"IMG2\"\r\n"
                                    "GG10,199,\"IMG3\"\r\nP1\r\n");
    const std::vector<ppltest::Download> downloads = ppltest::PplbDownloads(stream);
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_EQ(downloads[0].pcx.width, 100);
    // The header picture fills its cell below the rule: 100 wide and 30 − 2 = 28 high.
    EXPECT_EQ(downloads[0].pcx.height, 28);
    // Dashes along the line: ink, gap, ink…
    const QImage line = downloads[2].pcx.Image();
    // The dashed line's picture is its 200-dot length by its 2-dot width.
    EXPECT_EQ(line.size(), QSize(200, 2));
    // More than four runs along the first row means ink and gaps alternate.
    EXPECT_GT(rastertest::Runs(line, 0, true).size(), 4u);
}

}  // namespace

}  // namespace pplb_encoder_test
