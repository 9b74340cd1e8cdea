// Records to PDF pages through the PDF channel, on one core: a 60 × 40 mm label with a bound
// Code 128, a QR Code and a text, each record drawn as a sheet, JPEG-encoded and added as a page,
// at 203 and 300 dpi. Items per second are pages per second. PdfJob runs whole jobs of 1,000 and
// 5,000 records through the print thread with its page workers (0: one fewer than the cores the
// program may run on), reporting pages per second and how far the peak resident memory grew.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/PeakMemory.h"
#include "foundation/CIniFile.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "printing/jobs/PrintThread.h"
#include "tests/printing/jobs/BoundLabel.h"

using namespace morvak;

namespace {

// The PDF channel writing into a temporary folder; null when it cannot be made.
std::unique_ptr<PrintParams> PdfChannel(const QTemporaryDir& dir)
{
    QFile ini(dir.filePath("settings.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return nullptr;
    ini.write(("[FILE]\nType=FILE\nSaveType=0\nPath=" + dir.path() + "\n").toUtf8());
    ini.close();
    std::unique_ptr<PrintParams> channel;
    if (CreatePrintParams(CIniFile(ini.fileName()), "FILE", "FILE", channel) != ChannelSetup::Created) return nullptr;
    return channel;
}

// Record n of a job.
std::string Record(int64_t n)
{
    const std::string number = std::to_string(100000 + n);
    return R"({"sku":"SKU-)" + number + R"(","url":"https://example.com/p/)" + number + R"(","name":"Widget )" +
           number + "\"}";
}

// A print context with the label loaded; null when it does not load.
std::unique_ptr<JobPrintContext> LoadedContext(const std::vector<uint8_t>& label, const PrintParams& channel)
{
    auto context = std::make_unique<JobPrintContext>();
    if (context->Vrl().LoadLabelBytes(label.data(), label.size(), channel.dpi, channel.initParams) != 0) return nullptr;
    return context;
}

void PdfPages(benchmark::State& state)
{
    const auto dpi = static_cast<int32_t>(state.range(0));
    QTemporaryDir dir;
    std::unique_ptr<PrintParams> channel = PdfChannel(dir);
    if (!channel) return state.SkipWithError("no channel");
    const std::vector<uint8_t> label = qdktest::BoundLabel(dpi);
    std::unique_ptr<JobPrintContext> context = LoadedContext(label, *channel);
    if (!context) return state.SkipWithError("label did not load");
    if (channel->Begin(*context) != 0) return state.SkipWithError("no PDF");
    int64_t n = 0;
    for (auto _ : state) {
        if (channel->Write(*context, Record(n++), 1) != 0) return state.SkipWithError("page failed");
    }
    // Closing the file is outside the timed loop.
    channel->End(*context);
    state.SetItemsProcessed(state.iterations());
}

void PdfJob(benchmark::State& state)
{
    const auto dpi = static_cast<int32_t>(state.range(0));
    const int64_t records = state.range(1);
    const auto workers = static_cast<int32_t>(state.range(2));
    const std::vector<uint8_t> label = qdktest::BoundLabel(dpi);
    int64_t growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto job = std::make_unique<PrintThreadParams>();
        job->channel = PdfChannel(dir);
        if (!job->channel) return state.SkipWithError("no channel");
        job->context = LoadedContext(label, *job->channel);
        if (!job->context) return state.SkipWithError("label did not load");
        job->newContext = [&label, channel = job->channel.get()]() -> std::unique_ptr<ChannelContext> {
            return LoadedContext(label, *channel);
        };
        job->pageWorkers = workers;
        job->itemCount = static_cast<int32_t>(records);
        job->nextItem = [n = int64_t{0}, records](PrintJobItem& item) mutable {
            if (n == records) return false;
            item = {static_cast<int32_t>(n), 1, Record(n), {}};
            ++n;
            return true;
        };
        benchsupport::ResetPeakMemory();
        const int64_t before = benchsupport::StatusKiB("VmRSS:");
        state.ResumeTiming();
        PrintThreadProc(std::move(job));
        state.PauseTiming();
        growth = std::max(growth, benchsupport::StatusKiB("VmHWM:") - before);
        if (QDir(dir.path()).entryList({"*.pdf"}).size() != 1) return state.SkipWithError("no PDF published");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["workers"] = workers > 0 ? workers : PrintThreadParams::DefaultPageWorkers();
    state.counters["peak_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}

}  // namespace

BENCHMARK(PdfPages)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfJob)
    ->ArgsProduct({{203, 300}, {1000, 5000}, {1, 0}})
    ->ArgNames({"dpi", "records", "workers"})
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
