// Where whole ZPL and CPCL jobs place their native fields, against numbers found independently:
// the first bar of the label's own picture for EAN and UPC, the element's rectangle turned by its
// own angle and the label's for fields whose turns add up to none, and the QR field's drop.

#include <gtest/gtest.h>

#include <QImage>
#include <regex>
#include <string>
#include <vector>

#include "model/file/ElementRecord.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/GoldenTestSupport.h"

namespace field_placement_test {

namespace {

using namespace morvak;

// 254 dpi: a record's 0.01 mm are a tenth of a dot.
constexpr int32_t kX = 100, kY = 50;  // dots

Point FieldOriginIn(const std::string& stream, const std::string& command)
{
    const std::regex field("\\^FO(-?\\d+),(-?\\d+)(\\^BY[\\d.,]+)?\\" + command);
    std::smatch match;
    if (!std::regex_search(stream, match, field)) {
        ADD_FAILURE() << "no " << command << " field in " << stream;
        return {};
    }
    return {std::stoi(match[1]), std::stoi(match[2])};
}

// The first dark dot on row y of the label's picture, from x on; -1 when there is none.
int FirstDark(const QImage& picture, int x, int y)
{
    for (; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) return x;
    return -1;
}

TEST(FieldPlacement, ZplEanAndUpcFieldsStartAtThePreviewsFirstBar)
{
    const struct {
        const char* type;
        const char* data;
        const char* command;
    } rows[] = {
        {"EAN 13", "590123412345", "^BE"},
        {"EAN 8", "9638507", "^B8"},
        {"UPC A", "03600029145", "^BU"},
        {"UPC E", "0123456", "^B9"},
    };
    for (const auto& row : rows) {
        for (const bool showText : {true, false}) {
            SCOPED_TRACE(std::string(row.type) + (showText ? " with text" : " without text"));
            PaperRecord paper = enginetest::Paper254(4000, 2000);
            paper.language = "ZPLII";
            paper.backgroundColor = 0xFFFFFF;
            BarcodeRecord code;
            code.x = kX * 10, code.y = kY * 10, code.width = 2600, code.height = 1000;
            code.moduleWidth = 2, code.barHeight = 800, code.showText = showText ? 1 : 0, code.checkDigit = 1;
            code.typeName = row.type;
            code.rawContent = row.data;
            const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {PackRecord(code)});

            VRLContext context;
            const Point origin = FieldOriginIn(goldentest::EncodeStream(context, bytes, 0, 0), row.command);
            QImage preview;
            ASSERT_EQ(RenderLabelBitmap(context, true, "{}", preview), 0);
            EXPECT_EQ(origin.x, FirstDark(preview, kX, kY + 1));
            EXPECT_EQ(origin.y, kY);
        }
    }
}

TEST(FieldPlacement, ZplQrSymbolLandsOnTheElementsTopThroughItsPinnedDrop)
{
    for (const int32_t y : {kY, 4}) {
        SCOPED_TRACE(y);
        PaperRecord paper = enginetest::Paper254(4000, 2000);
        paper.language = "ZPLII";
        Barcode2DRecord qr;
        qr.x = kX * 10, qr.y = y * 10, qr.moduleWidth = 3, qr.moduleHeight = 3, qr.errorLevel = 1;
        qr.typeName = "QR Code";
        qr.rawContent = "HELLO";
        VRLContext context;
        const std::string stream =
            goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {PackRecord(qr)}), 0, 0);
        // ZPL printers draw ^BQ's symbol the ^BY bar height below the field origin.
        std::smatch drop;
        ASSERT_TRUE(std::regex_search(stream, drop, std::regex("\\^BY3,2\\.0,(\\d+)\\^BQ"))) << stream;
        const Point origin = FieldOriginIn(stream, "^BQ");
        EXPECT_EQ(origin.x, kX);
        EXPECT_EQ(origin.y + std::stoi(drop[1]), y);
        EXPECT_GE(origin.y, 0);
    }
}

// The upper-left corner of the element's rectangle turned by angle about its corner, then the
// label (sheet width × height dots) turned by 90: (x, y) becomes (height − y, x).
Point TurnedRectangleCorner(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, int32_t sheetHeight)
{
    const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Point least{INT32_MAX, INT32_MAX};
    for (Point p : corners) {
        for (int32_t turn = 0; turn < angle; turn += 90) p = {x - (p.y - y), y + (p.x - x)};
        const Point onPrinter{sheetHeight - p.y, p.x};
        least = {std::min(least.x, onPrinter.x), std::min(least.y, onPrinter.y)};
    }
    return least;
}

// A code and a text turned by 270 on a label turned by 90 lie upright on the printer: their fields
// start at the upper-left corner of their turned rectangles.
TEST(FieldPlacement, FieldsWhoseTurnsAddUpToNoneStartAtTheTurnedRectangle)
{
    const int32_t sheetHeight = 300;  // dots
    const int32_t w = 120, h = 60;
    const Point expected = TurnedRectangleCorner(kX, kY + 200, w, h, 270, sheetHeight);

    const auto labelBytes = [&](const char* language) {
        PaperRecord paper = enginetest::Paper254(4000, sheetHeight * 10);
        paper.language = language;
        paper.rotation = 90;
        BarcodeRecord code;
        code.x = kX * 10, code.y = (kY + 200) * 10, code.width = w * 10, code.height = h * 10, code.angle = 270;
        code.moduleWidth = 2, code.barHeight = 400, code.typeName = "Code 128", code.rawContent = "NET0";
        Barcode2DRecord qr;
        qr.x = code.x, qr.y = code.y, qr.width = code.width, qr.height = code.height, qr.angle = 270;
        qr.moduleWidth = 3, qr.moduleHeight = 3, qr.errorLevel = 1, qr.typeName = "QR Code", qr.rawContent = "NET0";
        TextRecord text = enginetest::TextAt(code.x, code.y, "NET0");
        text.width = code.width, text.height = code.height, text.angle = 270, text.singleLine = 1, text.autoSize = 1;
        return enginetest::LabelBytes(paper, {PackRecord(code), PackRecord(qr), PackRecord(text)});
    };

    VRLContext zpl;
    EXPECT_EQ(FieldOriginIn(goldentest::EncodeStream(zpl, labelBytes("ZPLII"), 0, 0), "^BCN"), expected);

    VRLContext cpcl;
    const std::string stream = goldentest::EncodeStream(cpcl, labelBytes("CPCL-ZPRT"), 0, 0);
    const std::string at = std::to_string(expected.x) + " " + std::to_string(expected.y) + " ";
    EXPECT_NE(stream.find("B 128 2 1 40 " + at + "NET0\r\n"), std::string::npos) << stream;
    EXPECT_NE(stream.find("B QR " + at + "M 2 U 3\r\n"), std::string::npos) << stream;
    EXPECT_NE(std::regex_search(stream, std::regex("TEXT \\d+ \\d+ " + at + "NET0\r\n")), false) << stream;
}

}  // namespace

}  // namespace field_placement_test
