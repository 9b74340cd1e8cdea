// Opening a workbook of records as the data dialog does, through DbConnection: a .csv or an .xlsx
// of n records under "sku", "url" and "name", read into its in-memory database, until its first
// rows are read back. Gives how far the peak resident memory grew and the machine's load average
// over the last minute.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "benchmarks/PeakMemory.h"
#include "data/CsvReader.h"
#include "data/DbConnection.h"
#include "data/WorkbookWriter.h"

using namespace morvak;

namespace {

double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

// A .csv of n records, made once per size.
QString CsvFile(const QString& folder, int64_t n)
{
    const QString path = QDir(folder).filePath(QString("records-%1.csv").arg(n));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    std::string text = "sku,url,name\n";
    for (int64_t i = 0; i < n; ++i) {
        const std::string number = std::to_string(1000000 + i);
        text += "SKU-" + number + ",https://example.com/p/" + number + ",商品 " + number + "\n";
        if (text.size() > (1 << 20)) {
            file.write(text.data(), static_cast<qint64>(text.size()));
            text.clear();
        }
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

std::string dataFileError = "no data file";

// The .csv, or the same records as an .xlsx; empty when it cannot be made.
QString DataFile(const QString& folder, int64_t n, bool xlsx)
{
    const QString csv = CsvFile(folder, n);
    if (!xlsx || csv.isEmpty()) return csv;
    const QString path = QDir(folder).filePath(QString("records-%1.xlsx").arg(n));
    if (QFile::exists(path)) return path;
    Workbook workbook;
    QString error;
    if (CsvReader::Read(csv, workbook, error) &&
        WorkbookWriter::WriteXlsx(path, workbook, error) == WorkbookWriteResult::Written)
        return path;
    dataFileError = error.toStdString();
    return QString();
}

void OpenWorkbook(benchmark::State& state)
{
    const int64_t records = state.range(0);
    static const QTemporaryDir files;
    const QString path = DataFile(files.path(), records, state.range(1) != 0);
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
        load = LoadAverage();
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
