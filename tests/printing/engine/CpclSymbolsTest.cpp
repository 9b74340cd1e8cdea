// CPCL symbols print as the preview draws them: the stream read back by the CPCL reader (written
// from the manual) against the label's preview.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "barcode/LinearDrawing.h"
#include "barcode/TwoDDrawing.h"
#include "model/file/ElementRecord.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/readers/CpclReader.h"

namespace cpclsymbolstest {

using namespace morvak;

struct Job {
    std::string stream;
    QImage preview;
    printout::Printout print;
};

// One element on a 100 × 60 mm label at 203 dpi: its stream, its preview and what the printer makes
// of the stream.
Job Encode(const PackedRecord& element)
{
    PaperRecord paper = enginetest::Paper254(10000, 6000);
    paper.dpi = 203;
    paper.language = "CPCL";
    paper.backgroundColor = 0xFFFFFF;
    VRLContext context;
    Job job{goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {element}), 0, 0), {}, {}};
    EXPECT_EQ(RenderLabelBitmap(context, true, "{}", job.preview), 0);
    job.print = printout::ReadCpcl(job.stream);
    EXPECT_TRUE(job.print.problems.empty()) << job.print.problems.front();
    return job;
}

// The one symbol the printer draws itself.
printout::PrintedSymbol Symbol(const Job& job)
{
    EXPECT_EQ(job.print.symbols.size(), 1u) << job.stream;
    return job.print.symbols.empty() ? printout::PrintedSymbol{} : job.print.symbols[0];
}

BarcodeRecord Barcode(const char* type, const char* data, float ratio, bool showText = false)
{
    BarcodeRecord code;
    code.x = 3000, code.y = 2000, code.width = 2600, code.height = 1000, code.moduleWidth = 2, code.barHeight = 800;
    code.showText = showText, code.checkDigit = 1, code.wideRatio = ratio;
    code.typeName = type;
    code.rawContent = data;
    return code;
}

// The ratio code makes the preview's wide bars; Codabar carries the preview's start and stop.
TEST(CpclSymbols, TwoWidthSymbolsKeepThePreviewsWideBars)
{
    for (const auto& [type, data] : {std::pair{"Code 39", "AB-12"}, std::pair{"Codabar", "123456"}})
        for (const float ratio : {2.0f, 2.5f, 3.0f}) {
            SCOPED_TRACE(std::string(type) + " at " + std::to_string(ratio));
            const Job job = Encode(PackRecord(Barcode(type, data, ratio)));
            const printout::PrintedSymbol symbol = Symbol(job);
            EXPECT_EQ(symbol.module, 2);
            EXPECT_EQ(symbol.wide, WideElementWidth(2, ratio)) << symbol.command;
            EXPECT_EQ(symbol.data, std::string(type) == "Codabar" ? "A123456B" : data);
            EXPECT_EQ(symbol.ink, printout::InkBox(job.preview)) << symbol.command;
        }
    // 3 × 2.5 rounds to 8 dots, which no ratio code makes: the preview's own bars go as a picture.
    BarcodeRecord odd = Barcode("Code 39", "AB-12", 2.5f);
    odd.moduleWidth = 3;
    const Job job = Encode(PackRecord(odd));
    EXPECT_TRUE(job.print.symbols.empty()) << job.stream;
    EXPECT_EQ(printout::InkBox(job.print.label), printout::InkBox(job.preview));
}

// With its digits, an EAN 13 or UPC A starts at its first bar, right of the leading digit.
TEST(CpclSymbols, EanAndUpcBarsStartWhereThePreviewsDo)
{
    for (const auto& [type, data] : {std::pair{"EAN 13", "590123412345"}, std::pair{"UPC A", "03600029145"}}) {
        SCOPED_TRACE(type);
        const Job job = Encode(PackRecord(Barcode(type, data, 2.0f, true)));
        const printout::PrintedSymbol symbol = Symbol(job);
        // Along a row through the bars next to their top edge, the preview's first and last dark dots.
        const int row = symbol.ink.top + 1;
        int first = -1, last = -1;
        for (int x = 0; x < job.preview.width(); ++x) {
            if (qGray(job.preview.pixel(x, row)) >= 128) continue;
            if (first < 0) first = x;
            last = x + 1;
        }
        EXPECT_EQ(first, symbol.ink.left) << symbol.command;
        EXPECT_EQ(last, symbol.ink.right) << symbol.command;
    }
}

Barcode2DRecord Code2D(const char* type, int32_t level)
{
    Barcode2DRecord code;
    code.x = 3000, code.y = 2000, code.moduleWidth = 3, code.moduleHeight = 3, code.errorLevel = level;
    code.typeName = type;
    code.rawContent = "HELLO WORLD 12345";
    return code;
}

// QR Code at the element's own level: the preview's symbol, module for module.
TEST(CpclSymbols, QrCodeAtItsLevel)
{
    for (const int32_t level : {1, 3}) {
        SCOPED_TRACE(level);
        const Job job = Encode(PackRecord(Code2D("QR Code", level)));
        const printout::PrintedSymbol symbol = Symbol(job);
        EXPECT_EQ(symbol.options.at("level"), std::string(1, "LMQH"[level]));
        EXPECT_EQ(symbol.options.at("model"), "2");
        EXPECT_EQ(symbol.ink, printout::InkBox(job.preview)) << symbol.command;
    }
}

// PDF417 with the preview's columns and error level, rows as high as the preview's.
TEST(CpclSymbols, Pdf417WithThePreviewsColumnsAndLevel)
{
    Barcode2DRecord code = Code2D("PDF 417", 0);
    code.moduleHeight = 9;
    const Job job = Encode(PackRecord(code));
    const printout::PrintedSymbol symbol = Symbol(job);
    Pdf417Size shape;
    ASSERT_TRUE(Pdf417SizeOf(QString::fromLatin1(code.rawContent.c_str()), shape));
    EXPECT_EQ(symbol.options.at("columns"), std::to_string(shape.columns));
    EXPECT_EQ(symbol.options.at("level"), std::to_string(shape.errorLevel));
    EXPECT_EQ(symbol.height, 9);
    EXPECT_EQ(symbol.ink, printout::InkBox(job.preview)) << symbol.command;
}

}  // namespace cpclsymbolstest
