// PPLB symbols print where and as the preview draws them: the stream read back by the PPLB reader
// (written from the manuals) against the label's preview.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "model/file/ElementRecord.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/readers/PplbReader.h"

namespace pplb_symbols_test {

namespace {

using namespace morvak;

struct Job {
    std::string stream;
    QImage preview;
};

// One element on a 100 × 60 mm label at 203 dpi, its stream and its preview turned as the printer
// turns the label.
Job Encode(const PackedRecord& element, int32_t labelRotation = 0)
{
    PaperRecord paper = enginetest::Paper254(10000, 6000);
    paper.dpi = 203;
    paper.language = "PPLB";
    paper.rotation = labelRotation;
    paper.backgroundColor = 0xFFFFFF;
    VRLContext context;
    Job job{goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {element}), 0, 0), {}};
    EXPECT_EQ(RenderLabelBitmap(context, true, "{}", job.preview), 0);
    job.preview = printout::Turned(job.preview, labelRotation);
    return job;
}

// The symbol read back, with no problem of its own command.
printout::PrintedSymbol ReadSymbol(const std::string& stream)
{
    const printout::Printout p = printout::ReadPplb(stream);
    EXPECT_EQ(p.symbols.size(), 1u) << stream;
    if (p.symbols.empty()) return {};
    for (const std::string& problem : p.problems)
        EXPECT_EQ(problem.find(p.symbols[0].command), std::string::npos) << problem;
    return p.symbols[0];
}

bool Near(const Rect& a, const Rect& b)
{
    return std::abs(a.left - b.left) <= 3 && std::abs(a.top - b.top) <= 3 && std::abs(a.right - b.right) <= 3 &&
           std::abs(a.bottom - b.bottom) <= 3;
}

BarcodeRecord Barcode(const char* type, const char* data, int32_t angle, bool showText)
{
    BarcodeRecord code;
    code.x = 5000, code.y = 3000, code.width = 2600, code.height = 1000, code.moduleWidth = 2, code.barHeight = 800;
    code.showText = showText, code.angle = angle, code.checkDigit = 1, code.wideRatio = 2.5f;
    code.typeName = type;
    code.rawContent = data;
    return code;
}

// Turned symbols turn about their first bar's corner, as the printer turns them; the check digit of
// Interleaved 2 of 5 is the printer's "2C".
TEST(PplbSymbols, TurnedBarcodesPrintOnThePreview)
{
    for (const char* type : {"Code 39", "Code 128", "Interleaved 2 of 5", "EAN 13"})
        for (const int32_t labelRotation : {0, 90})
            for (const int32_t angle : {0, 90, 180, 270}) {
                SCOPED_TRACE(std::string(type) + " at " + std::to_string(angle) + " on a label turned by " +
                             std::to_string(labelRotation));
                const std::string name = type;
                const char* data = name == "EAN 13" ? "590123412345" : name == "Code 39" ? "A-12" : "123456";
                const Job job = Encode(PackRecord(Barcode(type, data, angle, false)), labelRotation);
                const printout::PrintedSymbol symbol = ReadSymbol(job.stream);
                EXPECT_TRUE(Near(symbol.ink, printout::InkBox(job.preview)))
                    << symbol.command << ": " << symbol.ink.toString() << " against the preview's "
                    << printout::InkBox(job.preview).toString();
            }
}

// With its digits, an EAN 13 or UPC A starts at its first bar, right of the leading digit.
TEST(PplbSymbols, EanAndUpcBarsStartWhereThePreviewsDo)
{
    for (const auto& [type, data] : {std::pair{"EAN 13", "590123412345"}, std::pair{"UPC A", "03600029145"}})
        for (const int32_t angle : {0, 90}) {
            SCOPED_TRACE(std::string(type) + " at " + std::to_string(angle));
            const Job job = Encode(PackRecord(Barcode(type, data, angle, true)));
            const printout::PrintedSymbol symbol = ReadSymbol(job.stream);
            // Along a line through the bars next to their top edge, the preview's first and last dark dots.
            const bool across = angle == 0;
            const int line = across ? symbol.ink.top + 1 : symbol.ink.right - 2;
            int first = -1, last = -1;
            for (int i = 0; i < (across ? job.preview.width() : job.preview.height()); ++i) {
                const QRgb dot = across ? job.preview.pixel(i, line) : job.preview.pixel(line, i);
                if (qGray(dot) >= 128) continue;
                if (first < 0) first = i;
                last = i + 1;
            }
            EXPECT_NEAR(first, across ? symbol.ink.left : symbol.ink.top, 1) << symbol.command;
            EXPECT_NEAR(last, across ? symbol.ink.right : symbol.ink.bottom, 1) << symbol.command;
        }
}

// QR Code model 2 at the element's own level: the symbol the preview draws, module for module.
TEST(PplbSymbols, QrCodeAtItsLevelAndModel)
{
    for (const int32_t level : {1, 3}) {
        SCOPED_TRACE(level);
        Barcode2DRecord qr;
        qr.x = 5000, qr.y = 3000, qr.moduleWidth = 3, qr.moduleHeight = 3, qr.errorLevel = level;
        qr.typeName = "QR Code", qr.rawContent = "HELLO WORLD 12345";
        const Job job = Encode(PackRecord(qr));
        const printout::PrintedSymbol symbol = ReadSymbol(job.stream);
        EXPECT_EQ(symbol.options.at("model"), "2");
        EXPECT_EQ(symbol.options.at("level"), std::string(1, "LMQH"[level]));
        EXPECT_EQ(symbol.ink, printout::InkBox(job.preview));
    }
}

}  // namespace

}  // namespace pplb_symbols_test
