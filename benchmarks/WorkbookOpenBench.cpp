// Opening a workbook of records as the data dialog does, through DbConnection: a .csv or an .xlsx
// of n records under "sku", "url" and "name", read into its in-memory database, until its first
// rows are read back. Gives how far the peak resident memory grew and the machine's load average
// over the last minute.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "benchmarks/PeakMemory.h"
#include "benchmarks/RecordFiles.h"
#include "data/DbConnection.h"
#include "platform/ProgramHeap.h"

using namespace morvak;

namespace {

std::string dataFileError;

void OpenWorkbook(benchmark::State& state)
{
    const int64_t records = state.range(0);
    static const QTemporaryDir files;
    const QString path = benchsupport::RecordFile(files.path(), records, state.range(1) != 0, dataFileError);
    if (path.isEmpty()) return state.SkipWithError(dataFileError.c_str());
    int64_t growth = 0;
    double load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);  // what making the files left free is no longer counted as resident
        benchsupport::ResetPeakMemory();
        const int64_t before = benchsupport::StatusKiB("VmRSS:");
        state.ResumeTiming();
        DbConnection connection;
        if (!connection.Open(DbConnection::WorkbookConnectionText(path))) {
            dataFileError = connection.LastError().toStdString();
            return state.SkipWithError(dataFileError.c_str());
        }
        const std::unique_ptr<DbRecordset> rows =
            connection.Execute(QStringLiteral("SELECT * FROM \"records-%1\"").arg(records));
        if (!rows || rows->IsEOF()) return state.SkipWithError("no rows");
        state.PauseTiming();
        growth = std::max(growth, benchsupport::StatusKiB("VmHWM:") - before);
        load = benchsupport::LoadAverage();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["peak_growth_MiB"] = static_cast<double>(growth) / 1024.0;
    state.counters["load1"] = load;
}

}  // namespace

BENCHMARK(OpenWorkbook)
    ->ArgsProduct({{250000, 999999}, {0, 1}})
    ->ArgNames({"records", "xlsx"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    UseProgramHeap();  // as QDKPro starts
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
