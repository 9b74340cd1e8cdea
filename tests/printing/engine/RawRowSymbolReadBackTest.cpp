// Native symbols of whole TSPL and PPLE jobs read back by the readers written from the manuals and
// compared with the preview: each symbol's ink box within 3 dots of the preview's, its data and
// parameters as the printer takes them, and no value left to the printer.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/file/ElementRecord.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/readers/PpleReader.h"
#include "tests/printing/readers/TsplReader.h"

namespace raw_row_symbol_read_back_test {

namespace {

using namespace morvak;

// Elements at (50, 25) mm on a 100 × 60 mm label at 203 dpi: (400, 200) dots, room for every turn.
constexpr int32_t kX = 5000, kY = 2500;

BarcodeRecord Linear(const char* type, const char* data, float ratio, int32_t angle, bool text = false)
{
    BarcodeRecord b;
    b.x = kX, b.y = kY, b.angle = angle, b.moduleWidth = 2, b.barHeight = 800, b.wideRatio = ratio;
    b.showText = text, b.textAlign = 1, b.checkDigit = std::string(type).rfind("EAN", 0) == 0;
    b.typeName = type, b.rawContent = data;
    return b;
}

Barcode2DRecord Matrix(const char* type, int32_t level, int32_t moduleHeight, int32_t angle)
{
    Barcode2DRecord q;
    q.x = kX, q.y = kY, q.angle = angle, q.moduleWidth = 3, q.moduleHeight = moduleHeight, q.errorLevel = level;
    q.typeName = type, q.rawContent = "QDK-25 TSPL PPLE";
    return q;
}

// The first and last dark column of row y of the picture, as a box one row high.
Rect DarkRow(const QImage& picture, int y)
{
    Rect r{picture.width(), y, 0, y + 1};
    for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) r.left = std::min(r.left, x), r.right = x + 1;
    return r;
}

int Distance(const Rect& a, const Rect& b)
{
    return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                     std::abs(a.bottom - b.bottom)});
}

TEST(RawRowSymbolReadBack, NativeSymbolsPrintAsThePreviewShowsThem)
{
    const struct {
        const char* what;
        const char* language;
        PackedRecord record;
        const char* data;  // as the printer encodes it
        bool barsOnly;     // compare the bars' first row: the preview shows the digits beside them
    } cases[] = {
        {"Code 39 at ratio 2.5", "TSPL", PackRecord(Linear("Code 39", "AB-12", 2.5f, 0)), "AB-12", false},
        {"Code 39 at ratio 3 turned", "TSPL", PackRecord(Linear("Code 39", "AB-12", 3.0f, 90)), "AB-12", false},
        {"Codabar at ratio 2.5", "TSPL", PackRecord(Linear("Codabar", "1234", 2.5f, 0)), "A1234B", false},
        {"EAN 13 with its digits", "TSPL", PackRecord(Linear("EAN 13", "590123412345", 2, 0, true)), "590123412345",
         true},
        {"QR Code at level H turned", "TSPL", PackRecord(Matrix("QR Code", 3, 3, 180)), "QDK-25 TSPL PPLE", false},
        {"PDF 417 turned", "TSPL", PackRecord(Matrix("PDF 417", 1, 6, 90)), "QDK-25 TSPL PPLE", false},
        {"rectangular Data Matrix turned", "TSPL", PackRecord(Matrix("Data Matrix", 1, 3, 270)), "QDK-25 TSPL PPLE",
         false},
        {"Interleaved 2 of 5 at ratio 2.5", "PPLE", PackRecord(Linear("Interleaved 2 of 5", "123456", 2.5f, 0)),
         "123456", false},
        {"Code 93 turned", "PPLE", PackRecord(Linear("Code 93", "AB12", 2, 90)), "AB12", false},
        {"Code 39 at ratio 2.5 turned", "PPLE", PackRecord(Linear("Code 39", "AB-12", 2.5f, 180)), "AB-12", false},
        {"EAN 13 with its digits", "PPLE", PackRecord(Linear("EAN 13", "590123412345", 2, 0, true)), "590123412345",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.what);
        PaperRecord paper = enginetest::Paper254(10000, 6000);
        paper.dpi = 203;
        paper.language = c.language;
        paper.backgroundColor = 0xFFFFFF;
        VRLContext context;
        const std::string stream = goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {c.record}));
        QImage preview;
        ASSERT_EQ(RenderLabelBitmap(context, true, "{}", preview), 0);

        const printout::Printout p =
            std::string(c.language) == "PPLE" ? printout::ReadPple(stream, 203) : printout::ReadTspl(stream, 203);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        if (p.symbols.size() != 1) {
            ADD_FAILURE() << p.symbols.size() << " symbols in " << stream;
            continue;
        }
        const printout::PrintedSymbol& symbol = p.symbols[0];
        EXPECT_EQ(symbol.data, c.data);
        const Rect ink =
            c.barsOnly ? Rect{symbol.ink.left, symbol.ink.top, symbol.ink.right, symbol.ink.top + 1} : symbol.ink;
        const Rect shown = c.barsOnly ? DarkRow(preview, symbol.ink.top) : printout::InkBox(preview);
        EXPECT_LE(Distance(ink, shown), 3) << "printed " << ink.toString() << ", preview " << shown.toString() << "\n"
                                           << symbol.command;
    }
}

// PDF 417 and Data Matrix go to PPLE printers as the preview's own pictures.
TEST(RawRowSymbolReadBack, PpleMatrixSymbolsAsThePreviewsPictures)
{
    for (const char* type : {"PDF 417", "Data Matrix"}) {
        SCOPED_TRACE(type);
        PaperRecord paper = enginetest::Paper254(10000, 6000);
        paper.dpi = 203;
        paper.language = "PPLE";
        paper.backgroundColor = 0xFFFFFF;
        VRLContext context;
        const std::string stream =
            goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {PackRecord(Matrix(type, 1, 3, 90))}));
        QImage preview;
        ASSERT_EQ(RenderLabelBitmap(context, true, "{}", preview), 0);
        const printout::Printout p = printout::ReadPple(stream, 203);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        EXPECT_TRUE(p.symbols.empty());
        EXPECT_EQ(printout::InkBox(p.label), printout::InkBox(preview));
    }
}

}  // namespace

}  // namespace raw_row_symbol_read_back_test
