// Print-time model: the SVG text of a label with codes, an icon, word art and shapes, and
// RenderSymbol of a Code 128 and of a QR Code, beside libzint's encode-and-buffer at the same
// module size (ZBarcode_Encode_and_Buffer draws 2 pixels per module at scale 1).

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KPath.h"
#include "model/print/KWordArt.h"
#include "platform/BitmapCodec.h"
#include "platform/LogFont.h"

using namespace morvak;

namespace {

// The paper, every label element and both symbols timed alone are built at this one resolution.
constexpr int32_t kDpi = 203;
const QString kCode128Text = QStringLiteral("QDK-2024-000123 ABCD");  // 20 characters
const std::string kQrText = std::string(
    "https://example.com/label?lot=A42&expires=2026-12-31&qty=120&batch=7781&line=3&shift=B&op=17&chk=9QX");

// Builds a new record on each call, with the same 10000 × 6000 extent the frame box in Label()
// takes. The barcode constructors and the KPaper in BM_LabelSvg each get one.
PaperRecord Paper()
{
    PaperRecord paper;
    paper.dpi = kDpi;
    paper.width = 10000;
    paper.height = 6000;
    return paper;
}

// One Code 128 setup serves both the label and RenderSymbol/Code128, so the symbol timed alone is
// the one the label prints. Module width 2 is what BM_Zint matches with scale 1.0, at 1 × 2 = 2
// pixels per module.
std::unique_ptr<KBarcode> Code128(int32_t x, int32_t y)
{
    BarcodeRecord r;
    r.x = x;
    r.y = y;
    r.typeName = "Code 128";
    r.moduleWidth = 2;
    r.barHeight = 1000;
    r.showText = r.checkDigit = 1;
    r.textAlign = 1;
    auto code = std::make_unique<KBarcode>(kDpi, Paper(), r);
    code->content = kCode128Text;
    return code;
}

// Module width and height are 2 for PDF 417 and 4 for every other type. For QR Code, 4 is matched
// in BM_Zint by scale 2.0, since 2.0 × 2 = 4 pixels per module.
std::unique_ptr<KBarcode2D> TwoD(const char* type, const QString& content, int32_t x, int32_t y, bool logo = false)
{
    Barcode2DRecord r;
    r.x = x;
    r.y = y;
    r.typeName = type;
    r.moduleWidth = r.moduleHeight = type == std::string("PDF 417") ? 2 : 4;
    r.errorLevel = 1;
    r.autoExtent = 1;
    auto code = std::make_unique<KBarcode2D>(kDpi, Paper(), r);
    code->content = content;
    // The logo is a plain 40 × 40 red picture encoded to PNG bytes before SetLogo. Only the
    // label's QR Code asks for one; the QR Code rendered alone in main has none.
    if (logo) {
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        std::vector<uint8_t> png;
        EncodePng(picture, png);
        code->SetLogo(png);
    }
    return code;
}

// A 100 × 60 mm label: two 1-D codes, three 2-D codes (one with a logo), an icon, two word arts, a
// box and a line.
std::vector<std::unique_ptr<KElement>> Label()
{
    std::vector<std::unique_ptr<KElement>> all;
    all.push_back(Code128(300, 300));
    BarcodeRecord ean;
    ean.x = 300;
    ean.y = 2200;
    ean.typeName = "EAN 13";
    ean.moduleWidth = 2;
    ean.barHeight = 1000;
    ean.showText = ean.checkDigit = 1;
    auto eanCode = std::make_unique<KBarcode>(kDpi, Paper(), ean);
    eanCode->content = QStringLiteral("690123456789");
    all.push_back(std::move(eanCode));
    all.push_back(TwoD("QR Code", QString::fromStdString(kQrText), 4500, 300, true));
    all.push_back(TwoD("PDF 417", QStringLiteral("条码打印测试：批号 A-17"), 300, 4000));
    all.push_back(TwoD("Data Matrix", QStringLiteral("数据矩阵 0042"), 8000, 300));
    PathRecord icon;
    icon.x = 8000;
    icon.y = 2500;
    icon.width = icon.height = 1200;
    icon.points = {{0, 0, 0}, {1, 40, 0}, {3, 50, 10}, {3, 50, 30}, {3, 40, 40}, {0x81, 0, 40},
                   {0, 10, 10}, {1, 30, 10}, {1, 30, 30}, {0x81, 10, 30}};
    all.push_back(std::make_unique<KPath>(kDpi, icon));
    // The record is reused for the second word art. Only y, effect and text change, so both share
    // x, size and font.
    WordArtRecord art;
    art.x = 4500;
    art.y = 3500;
    art.width = 3000;
    art.height = 1200;
    art.effect = 6;
    art.font.lfHeight = 450;
    art.font.lfWeight = 400;
    SetFaceName(art.font, QStringLiteral("Arial"));
    art.text = "QDK Label 17";
    all.push_back(std::make_unique<KWordArt>(kDpi, art));
    art.y = 4800;
    art.effect = 0;
    art.text = "艺术字 Word art";
    all.push_back(std::make_unique<KWordArt>(kDpi, art));
    BoxRecord box;
    box.width = 10000;
    box.height = 6000;
    box.lineWidth = 20;
    all.push_back(std::make_unique<KBox>(kDpi, box));
    LineRecord line;
    line.x = 300;
    line.y = 3800;
    line.x2 = 9700;
    line.y2 = 3800;
    line.lineWidth = 20;
    all.push_back(std::make_unique<KLine>(kDpi, line));
    return all;
}

// Times a whole label's SVG: header, paper, each element in the order Label() added it, then the
// footer. Each iteration writes into a new string, so no output carries over. The elements are
// built once, outside the timed loop.
void BM_LabelSvg(benchmark::State& state)
{
    KPaper paper;
    paper.LoadRecord(kDpi, Paper());
    const auto elements = Label();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string svg;
        paper.WriteSvgHeader(svg);
        paper.WriteSvg(svg);
        for (const auto& element : elements) element->WriteSvg(svg);
        paper.WriteSvgFooter(svg);
        // Kept from the last iteration. Every iteration writes the same document, so this is one
        // label's SVG size.
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

// The symbol is built once in main, so only RenderSymbol is timed. A null image marks the
// benchmark as failed.
void BM_RenderSymbol(benchmark::State& state, const KCode& code)
{
    for (auto _ : state) {
        const QImage bitmap = code.RenderSymbol();
        if (bitmap.isNull()) state.SkipWithError("no symbol");
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// zint at the same module size: scale 1 is 2 pixels per module.
void BM_Zint(benchmark::State& state, int symbology, const std::string& text, float scale)
{
    // Each iteration creates and deletes its own zint_symbol, so zint's allocation and cleanup are
    // timed along with encoding and buffering.
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->scale = scale;
        if (symbology == BARCODE_QRCODE) symbol->option_1 = 2;  // level M
        const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                                     static_cast<int>(text.size()), 0);
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(state.iterations());
}

// Console output plus, at the end, ours over zint for each symbol.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores each benchmark's adjusted real time under its name. A plain run counts, and with
    // repetitions so does the median aggregate; mean and the other aggregates are ignored.
    // Aggregates are reported after the runs they summarise, so the median replaces the last
    // repetition's entry.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        // Reads through operator[], so a pair with one side filtered out stores 0 and prints no
        // line. Example: 30 µs for RenderSymbol/QR over 20 µs for Zint/QR prints 1.500.
        ConsoleReporter::Finalize();
        for (const char* symbol : {"Code128", "QR"}) {
            const double ours = seconds_[std::string("RenderSymbol/") + symbol];
            const double zint = seconds_[std::string("Zint/") + symbol];
            if (ours > 0 && zint > 0) std::printf("%s: RenderSymbol / zint time per symbol = %.3f\n", symbol, ours / zint);
        }
    }

private:
    // Keyed by registered name, such as "Zint/QR". Both sides of each pair use the default time
    // unit, so the ratio has none.
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Built once and captured by reference in the lambdas. They outlive every run because
    // RunSpecifiedBenchmarks returns before main does.
    const auto code128 = Code128(0, 0);
    const auto qr = TwoD("QR Code", QString::fromStdString(kQrText), 0, 0);
    benchmark::RegisterBenchmark("LabelSvg", BM_LabelSvg);
    benchmark::RegisterBenchmark("RenderSymbol/Code128", [&](benchmark::State& s) { BM_RenderSymbol(s, *code128); });
    benchmark::RegisterBenchmark("Zint/Code128", [&](benchmark::State& s) {
        BM_Zint(s, BARCODE_CODE128, kCode128Text.toStdString(), 1.0f);
    });
    benchmark::RegisterBenchmark("RenderSymbol/QR", [&](benchmark::State& s) { BM_RenderSymbol(s, *qr); });
    benchmark::RegisterBenchmark("Zint/QR", [&](benchmark::State& s) { BM_Zint(s, BARCODE_QRCODE, kQrText, 2.0f); });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The ratio reporter replaces the default console one, so the ratios print after the usual
    // table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
