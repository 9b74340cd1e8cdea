#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "model/print/KLabel.h"
#include "model/print/KPaper.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/PPLAEncoder.h"
#include "printing/engine/RasterPictures.h"
#include "tests/printing/engine/PplTestSupport.h"

namespace ppla_encoder_test {

namespace {

using namespace morvak;

std::string SystemCommand(const std::string& text)
{
    return "\x02" + text + "\r\n";
}

TEST(PPLAEncoder, EmptyLabelStream)
{
    const struct {
        int32_t width, height, copies, rotation;
        std::string size;
        const char* quantity;
    } rows[] = {
        {5000, 3000, 1, 0, SystemCommand("M0300") + SystemCommand("KW0500"), "Q0001"},
        {5000, 3000, 0, 0, SystemCommand("M0300") + SystemCommand("KW0500"), "Q0001"},
        {5000, 3000, -3, 0, SystemCommand("M0300") + SystemCommand("KW0500"), "Q0001"},
        {5000, 3000, 12345, 0, SystemCommand("M0300") + SystemCommand("KW0500"), "Q12345"},
        {5000, 3000, 1, 90, SystemCommand("M0500") + SystemCommand("KW0300"), "Q0001"},
        {0, 3000, 1, 0, SystemCommand("M0300"), "Q0001"},
        {5000, 0, 1, 0, SystemCommand("KW0500"), "Q0001"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size + row.quantity);
        KPaper paper;
        paper.LoadRecord(254, enginetest::Paper254(row.width, row.height));
        PPLAEncoder encoder({&paper, row.copies, row.rotation, 1});
        encoder.BeginLabel();
        encoder.EndLabel();
        std::vector<uint8_t> out{'x'};
        encoder.TakeOutput(out);
        EXPECT_EQ(std::string(out.begin(), out.end()),
                  "\x01"
                  "D\r\n" +
                      SystemCommand("m") + SystemCommand("V0") + row.size + SystemCommand("xAG*") +
                      SystemCommand("qB") + "\x02L\r\nH08\r\nD11\r\nA2\r\n^01\r\n" + row.quantity + "\r\nE\r\n");
    }
}

TEST(PPLAEncoder, NarrowBarAndQrSizeCharacters)
{
    const struct {
        int32_t value;
        char narrow, qr;
    } rows[] = {{-1, '1', '1'}, {0, '0', '1'}, {1, '1', '1'}, {9, '9', '9'}, {10, 'A', 'A'},
                {12, 'C', 'C'}, {24, 'O', 'O'}, {25, '1', 'P'}, {26, '1', '1'}};
    for (const auto& row : rows) {
        EXPECT_EQ(PPLAEncoder::NarrowBarCharacter(row.value), row.narrow) << row.value;
        EXPECT_EQ(PPLAEncoder::QrSizeCharacter(row.value), row.qr) << row.value;
    }
}

// The records between the format settings and ^01.
std::string Records(const std::string& stream)
{
    const size_t start = stream.find("D11\r\nA2\r\n") + 9;
    return stream.substr(start, stream.find("^01\r\n") - start);
}

// At 254 dpi a dot is 0.1 mm: a barcode at (190, 180) dots, module 2 (wide bars 4), bar height 60
// on a 400 × 400 label, placed at its bars' lower-left corner: (190, 240) unturned, (130, 180) and
// (250, 180) turned by 90 and 270 degrees about the element's corner.
TEST(PPLAEncoder, BarcodeRecords)
{
    const struct {
        const char* type;
        std::string data;
        int32_t angle, labelRotation;
        bool checkDigit, showText;
        const char* record;  // nullptr: a picture of the symbol
    } rows[] = {
        {"Code 39", "AB12", 0, 0, true, true, "1H4206001600190AB12\r\n"},
        {"Code 39", "AB12", 0, 0, false, false, "1a4206001600190AB12\r\n"},
        // Code 128: the start code set's letter first, &D to &F to change sets, control characters
        // of code set A as letters
        {"Code 128 B", "AB12", 90, 0, false, true, "2E2206002200130BAB12\r\n"},
        {"Code 128", "AB1234", 0, 0, false, false, "1e2206001600190BAB&D1234\r\n"},
        {"Code 128", "AB\r\nC", 0, 0, false, true, "1E2206001600190BAB&FmjC\r\n"},
        {"Interleaved 2 of 5", "1234", 270, 0, true, false, "4j42060022002501234\r\n"},
        {"UPC E", "01234565", 0, 0, false, true, nullptr},
        {"Codabar", "123456", 0, 0, false, true, nullptr},
        {"Code 11", "1234", 0, 0, false, true, nullptr},
        {"Code 128", "AB12", 0, 90, false, true, nullptr},
        {"Code 128", "A&B", 0, 0, false, true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.angle));
        const std::string stream = ppltest::BarcodeJob("ppla", row.type, row.data, row.angle, row.labelRotation,
                                                       row.checkDigit, row.showText);
        if (row.record) {
            EXPECT_EQ(Records(stream), row.record);
            continue;
        }
        const std::vector<ppltest::Download> downloads = ppltest::PplaDownloads(stream);
        ASSERT_EQ(downloads.size(), 1u);
        EXPECT_EQ(Records(stream).rfind("1Y11000", 0), 0u);
        EXPECT_EQ(Records(stream).substr(15), "IMG1\r\n");
        if (std::string(row.type) == "Code 128" && row.labelRotation == 0) {
            EXPECT_EQ(qdktest::DecodeBarcode(downloads[0].pcx.Image()).text, row.data);
        }
    }
    // The printer puts the text below the bars: text above them goes with the picture.
    EXPECT_EQ(ppltest::PplaDownloads(ppltest::BarcodeJob("ppla", "Code 39", "AB12", 0, 0, false, true, true)).size(),
              1u);
}

// Positions come from the placed dot geometry: the second label of a sheet one label width plus
// the gap further right, and a turned label's box turned with it. A box record's walls lie inside
// its outer size: the outline (10, 20)-(110, 70) grown by half its 2-dot wall.
TEST(PPLAEncoder, RecordsFollowTheSheetAndTheRotation)
{
    const struct {
        int32_t dpi, columns, rotation;
        const char* records;
    } rows[] = {
        {254, 2, 0, "1X1100001690009b0102005200020002\r\n1X1100001690529b0102005200020002\r\n"},
        {254, 1, 90, "1X1100002890169b0052010200020002\r\n"},
    };
    for (const auto& row : rows) {
        PaperRecord paper = enginetest::Paper254(4000, 2400);
        paper.language = "PPLA";
        paper.columns = row.columns;
        paper.columnGap = 1200;
        paper.rotation = row.rotation;
        BoxRecord box;
        box.x = 100, box.y = 200, box.width = 1000, box.height = 500, box.lineWidth = 20;
        const std::string records = row.columns > 1 ? "[{}, {}]" : "";
        EXPECT_EQ(Records(ppltest::Job(enginetest::LabelBytes(paper, {PackRecord(box)}), row.dpi, 1, records)),
                  row.records);
    }
    // At 203 dpi the second label lands within 0.1 mm of 400 + 120 tenths further right.
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "PPLA";
    paper.columns = 2;
    paper.columnGap = 1200;
    BoxRecord box;
    box.x = 100, box.y = 200, box.width = 1000, box.height = 500, box.lineWidth = 20;
    const std::string records =
        Records(ppltest::Job(enginetest::LabelBytes(paper, {PackRecord(box)}), 203, 1, "[{}, {}]"));
    ASSERT_EQ(records.size(), 2 * 34u);
    const int first = std::stoi(records.substr(11, 4)), second = std::stoi(records.substr(34 + 11, 4));
    EXPECT_NEAR(second - first, 520, 1);
}

TEST(PPLAEncoder, PicturesInOrder)
{
    VRLContext context;
    const std::string stream = ppltest::TwoTexts(context, "PPLA");
    const std::vector<ppltest::Download> downloads = ppltest::PplaDownloads(stream);
    ASSERT_EQ(downloads.size(), 2u);
    ppltest::ExpectTextPictures(downloads, context);
    std::string expected;
    for (size_t i = 0; i < 2; ++i) {
        const KLabel& text = static_cast<const KLabel&>(*context.Elements()[i]);
        char record[64];
        std::snprintf(record, sizeof record, "1Y11000%04d%04dIMG%zu\r\n", 240 - text.Y - downloads[i].pcx.height,
                      text.X, i + 1);
        expected += record;
    }
    EXPECT_EQ(Records(stream), expected);
}

TEST(PPLAEncoder, GoldenStream)
{
    VRLContext context;
    std::string stream = goldentest::EncodeStream(context, ppltest::SmallLabel("PPLA"), 203);

    // The text's picture is decoded and replaced by a marker, its row checked and replaced too.
    const std::vector<ppltest::Download> downloads = ppltest::PplaDownloads(stream);
    ASSERT_EQ(downloads.size(), 2u);
    const KLabel& text = static_cast<const KLabel&>(*context.Elements()[0]);
    const ppltest::Pcx& pcx = downloads[0].pcx;
    EXPECT_EQ(pcx.rows, ppltest::MonoRows(ToMonochrome(TextPicture(text), false)));
    const size_t data = stream.find("IApIMG1\r") + 8;
    stream.replace(data, pcx.length, "{text}");
    const size_t row = stream.find("1Y11000") + 7;
    const int32_t bottom = text.Y + pcx.height;  // dots
    EXPECT_EQ(std::stoi(stream.substr(row, 4)), 300 - static_cast<int>(bottom * 254.0 / 203 + 0.5));
    stream.replace(row, 4, "{row}");

    EXPECT_EQ(stream, goldentest::Fixture("ppla/label-203.ppla"));
}

}  // namespace

}  // namespace ppla_encoder_test
