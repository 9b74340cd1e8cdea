// The ESC/POS raster path per label: a 100 × 60 mm label at 203 dpi with three bound texts, a
// Code 128, a QR and a box, drawn for its record and written as a raster stream. EscRasterJob runs
// jobs of such labels through the print thread to a network printer on 127.0.0.1 that answers at
// once, without the pause between items, with one worker and with the page workers (0: one fewer
// than the cores the program may run on); items per second are labels sent per second.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

#include "benchmarks/SinkPrinter.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "printing/engine/EscPosRaster.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/PrintThread.h"

using namespace morvak;

namespace {

TextRecord BoundText(int32_t y, const char* dataSource)
{
    TextRecord text;
    text.x = 500;
    text.y = y;
    text.width = 5000;
    text.height = 600;
    text.font.lfHeight = 400;
    text.dataSource = dataSource;
    return text;
}

std::vector<uint8_t> LabelBytes()
{
    PaperRecord paper;
    paper.dpi = 203;
    paper.width = 10000;
    paper.height = 6000;
    paper.language = "ESC";
    paper.backgroundColor = 0xFFFFFF;
    BoxRecord box;
    box.x = box.y = 200;
    box.width = 9600;
    box.height = 5600;
    box.lineWidth = 30;
    BarcodeRecord code;
    code.typeName = "Code 128";
    code.dataSource = "code";
    code.moduleWidth = 2;
    code.barHeight = 1200;
    code.x = 500;
    code.y = 2600;
    Barcode2DRecord qr;
    qr.typeName = "QR Code";
    qr.dataSource = "link";
    qr.moduleWidth = qr.moduleHeight = 4;
    qr.x = 6500;
    qr.y = 600;
    qr.width = qr.height = 3000;
    return AssembleLabel(paper, {}, {},
                         {PackRecord(box), PackRecord(BoundText(500, "name")), PackRecord(BoundText(1200, "lot")),
                          PackRecord(BoundText(1900, "date")), PackRecord(code), PackRecord(qr)});
}

void EscRasterLabel(benchmark::State& state)
{
    VRLContext context;
    const std::vector<uint8_t> bytes = LabelBytes();
    if (context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1) != 0) {
        state.SkipWithError("label does not load");
        return;
    }
    const std::string record = R"({"name": "Product 2024", "lot": "LOT A-0117", "date": "2026-12-31",)"
                               R"( "code": "6901234567892", "link": "https://example.com/p/A-0117"})";
    std::vector<uint8_t> out;
    for (auto _ : state) {
        QImage label;
        out.clear();
        if (RenderLabelBitmap(context, false, record, label) != 0 || !EncodeEscRaster(label, out)) {
            state.SkipWithError("label not drawn");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void EscRasterJob(benchmark::State& state)
{
    const int64_t records = state.range(0);
    const auto workers = static_cast<int32_t>(state.range(1));
    const std::vector<uint8_t> label = LabelBytes();
    const auto loaded = [&label]() -> std::unique_ptr<ChannelContext> {
        auto context = std::make_unique<JobPrintContext>();
        if (context->Vrl().LoadLabelBytes(label.data(), label.size(), 0, 1) != 0) return nullptr;
        return context;
    };
    benchsupport::SinkPrinter printer;
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<PrintThreadParams>();
        auto channel = std::make_unique<ParamNetwork>();
        channel->target = QStringLiteral("127.0.0.1");
        channel->port = printer.Port();
        job->channel = std::move(channel);
        job->context = loaded();
        if (!job->context) return state.SkipWithError("label does not load");
        job->newContext = loaded;
        job->pageWorkers = workers;
        job->sleeper = [](int32_t) {};
        job->itemCount = static_cast<int32_t>(records);
        job->nextItem = [n = int64_t{0}, records](PrintJobItem& item) mutable {
            if (n == records) return false;
            const std::string lot = "LOT A-" + std::to_string(1000 + n);
            item = {static_cast<int32_t>(n), 1,
                    R"({"name": "Product 2024", "lot": ")" + lot + R"(", "date": "2026-12-31", "code": ")" + lot +
                        R"(", "link": "https://example.com/p/)" + lot + "\"}",
                    {}};
            ++n;
            return true;
        };
        state.ResumeTiming();
        PrintThreadProc(std::move(job));
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["workers"] = workers > 0 ? workers : PrintThreadParams::DefaultPageWorkers();
}

}  // namespace

BENCHMARK(EscRasterLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(EscRasterJob)
    ->ArgsProduct({{1000}, {1, 0}})
    ->ArgNames({"records", "workers"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
