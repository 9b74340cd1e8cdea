// ZPL jobs from records to bytes at 203 dpi, on one core: a 60 × 40 mm label with a bound Code 128
// and QR Code, a box and a line (all native commands), and the same with three bound texts, which
// go as graphics (two change with every record, the date stays), in Arial and Latin letters or in
// 宋体 and Chinese. The rate is items_per_second, from medians of repetitions.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "benchmarks/MedianRatios.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "platform/LogFont.h"
#include "printing/engine/VRLContext.h"

using namespace morvak;

namespace {

enum class Texts { None, Latin, Chinese };

std::vector<uint8_t> Label(Texts texts)
{
    PaperRecord paper;
    paper.dpi = 203;
    paper.width = 6000;
    paper.height = 4000;
    paper.language = "ZPLII";

    BarcodeRecord code128;
    code128.x = 300, code128.y = 300, code128.moduleWidth = 2, code128.barHeight = 800, code128.showText = 1;
    code128.typeName = "Code 128";
    code128.dataSource = "sku";
    code128.rawContent = "SKU-000000";
    Barcode2DRecord qr;
    qr.x = 4200, qr.y = 300, qr.moduleWidth = 4, qr.moduleHeight = 4, qr.errorLevel = 1;
    qr.typeName = "QR Code";
    qr.dataSource = "url";
    qr.rawContent = "https://example.com/p/0";
    BoxRecord box;
    box.x = 100, box.y = 100, box.width = 5800, box.height = 3800, box.lineWidth = 30;
    LineRecord line;
    line.x = 100, line.y = 2000, line.x2 = 5900, line.y2 = 2000, line.lineWidth = 20;
    std::vector<PackedRecord> records{PackRecord(code128), PackRecord(qr), PackRecord(box), PackRecord(line)};
    if (texts != Texts::None) {
        const char* fields[] = {"name", "batch", "date"};
        for (int i = 0; i < 3; ++i) {
            TextRecord text;
            text.x = 300, text.y = 2200 + 550 * i, text.width = 5000, text.height = 500, text.singleLine = 1;
            text.font.lfHeight = 400;
            SetFaceName(text.font, texts == Texts::Chinese ? QString::fromUtf16(u"宋体") : QStringLiteral("Arial"));
            text.dataSource = fields[i];
            records.push_back(PackRecord(text));
        }
    }
    return AssembleLabel(paper, std::string(), std::string(), records);
}

std::vector<std::string> Records(Texts texts)
{
    const bool chinese = texts == Texts::Chinese;
    const std::string name = chinese ? "商品名称 " : "Widget ";
    const std::string batch = chinese ? "批次 B" : "B";
    const std::string date = chinese ? "2026年12月14日" : "2026-12-14";
    std::vector<std::string> records;
    for (int i = 0; i < 64; ++i) {
        const std::string n = std::to_string(100000 + i * 7919);
        records.push_back(R"({"sku":"SKU-)" + n + R"(","url":"https://example.com/p/)" + n + R"(","name":")" + name +
                          n + R"(","batch":")" + batch + n + R"(","date":")" + date + R"("})");
    }
    return records;
}

void Run(benchmark::State& state, Texts texts)
{
    const std::vector<uint8_t> label = Label(texts);
    VRLContext context;
    if (context.LoadLabelBytes(label.data(), label.size(), 203, 1) != 0) {
        state.SkipWithError("label did not load");
        return;
    }
    const std::vector<std::string> records = Records(texts);
    std::vector<uint8_t> out;
    size_t i = 0;
    for (auto _ : state) {
        if (context.EncodeJob(false, 1, records[i++ % records.size()], out) != 0) {
            state.SkipWithError("job failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = static_cast<double>(out.size());
}

void NativeLabel(benchmark::State& state)
{
    Run(state, Texts::None);
}

void LabelWithTexts(benchmark::State& state)
{
    Run(state, Texts::Latin);
}

void LabelWithChineseTexts(benchmark::State& state)
{
    Run(state, Texts::Chinese);
}

}  // namespace

BENCHMARK(NativeLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelWithTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelWithChineseTexts)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::RunWithMedianRatios(argc, argv);
}
