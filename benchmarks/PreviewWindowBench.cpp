// The preview-and-print window as a user drives it, on the offscreen platform. PreviewPrint presses
// the print button of a window holding records of a 60 × 40 mm label (a Code 128, a QR Code and a
// Chinese text bound to "sku", "url" and "name", with a print log) and waits for the job's end:
// to a PDF, to PNG pictures and to a network printer on 127.0.0.1 that answers at once (with the
// window's pause between items), the window shown or hidden. Items per second are labels per
// second. OpenData opens a .csv or .xlsx of records through the data page of the data dialog into
// the window, until the list has painted its first rows. Both give how far the peak resident
// memory grew and the machine's load average over the last minute.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/PeakMemory.h"
#include "benchmarks/RecordFiles.h"
#include "benchmarks/SinkPrinter.h"
#include "data/dialogs/CDataFilePage.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "platform/LogFont.h"
#include "platform/ProgramHeap.h"
#include "printing/jobs/PrintRequest.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UIImageButton.h"

using namespace morvak;

namespace {

enum Target : int64_t { kPdf = 0, kPictures = 1, kNetwork = 2 };

std::vector<uint8_t> Label()
{
    PaperRecord paper;
    paper.dpi = 203;
    paper.width = 6000;
    paper.height = 4000;
    paper.backgroundColor = 0xFFFFFF;
    paper.language = "ZPL";
    paper.labelId = "B7E2D1C0-0090-4000-8000-0000000BE7C4";
    BarcodeRecord code128;
    code128.x = 300, code128.y = 300, code128.moduleWidth = 2, code128.barHeight = 800;
    code128.typeName = "Code 128";
    code128.dataSource = "sku";
    Barcode2DRecord qr;
    qr.x = 4200, qr.y = 300, qr.moduleWidth = 4, qr.moduleHeight = 4, qr.errorLevel = 1;
    qr.typeName = "QR Code";
    qr.dataSource = "url";
    TextRecord text;
    text.x = 300, text.y = 2600, text.width = 5000, text.height = 500, text.singleLine = 1;
    text.font.lfHeight = 400;
    SetFaceName(text.font, QStringLiteral("WenQuanYi Zen Hei"));
    text.dataSource = "name";
    return AssembleLabel(paper, std::string(), std::string(), {PackRecord(code128), PackRecord(qr), PackRecord(text)});
}

// Print data of n records.
std::string Records(int64_t n)
{
    std::string text = "[";
    for (int64_t i = 0; i < n; ++i) {
        const std::string number = benchsupport::RecordNumber(i);
        text += (i > 0 ? ",\n" : "") + std::string(R"({"sku":"SKU-)") + number + R"(","url":"https://example.com/p/)" +
                number + R"(","name":"商品 )" + number + "\"}";
    }
    return text + "]";
}

// QDK_HOME in a temporary folder with the print settings for a target, while it lives.
class Home {
public:
    Home(Target target, uint16_t port) : saved_(qgetenv("QDK_HOME"))
    {
        qputenv("QDK_HOME", dir_.path().toUtf8());
        QDir().mkpath(Out());
        std::string ini = "[DEFAULT]\nPrintInterval=0\nAutoClose=0\n";
        if (target == kNetwork)
            ini += "PrintPort=NETWORK1\nPrintPortType=NETWORK\n[NETWORK1]\nType=NETWORK\nAddress=127.0.0.1\nPort=" +
                   std::to_string(port) + "\n";
        else
            ini += "PrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nSaveType=" +
                   std::string(target == kPdf ? "0" : "1") + "\nPath=" + Out().toStdString() + "\n";
        QFile file(dir_.filePath("QDKPro.ini"));
        if (file.open(QIODevice::WriteOnly)) file.write(ini.data(), static_cast<qint64>(ini.size()));
    }
    ~Home() { qputenv("QDK_HOME", saved_); }
    QString Out() const { return dir_.filePath("out"); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

// The window over a request, built as exec builds it, shown or not.
std::unique_ptr<CQDKPreviewPro> OpenWindow(const PrintRequest& request, bool shown)
{
    auto window = std::make_unique<CQDKPreviewPro>(1, request);
    window->resize(1280, 800);
    window->OnInitDialog();
    if (shown) window->show();
    QCoreApplication::processEvents();
    return window;
}

// Runs the event loop as the window's own loop does, sleeping while there is nothing to do.
void PumpUntil(const std::function<bool()>& done)
{
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Press(CQDKPreviewPro& window, int32_t button)
{
    window.OnClick(window.Button(button));
}

void PreviewPrint(benchmark::State& state)
{
    const auto target = static_cast<Target>(state.range(0));
    const int64_t records = state.range(1);
    const bool shown = state.range(2) != 0;
    const benchsupport::SinkPrinter printer;
    const Home home(target, printer.Port());
    PrintRequest request;
    request.source = 1;
    request.labelBytes = Label();
    request.printData = Records(records);
    int64_t growth = 0;
    double load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<CQDKPreviewPro> window = OpenWindow(request, shown);
        if (window->PrintList()->ItemCount() != records) return state.SkipWithError("records not loaded");
        benchsupport::ResetPeakMemory();
        const int64_t before = benchsupport::StatusKiB("VmRSS:");
        state.ResumeTiming();
        Press(*window, CQDKPreviewPro::kPrintButton);
        PumpUntil([&] { return !window->IsPrinting(); });
        state.PauseTiming();
        growth = std::max(growth, benchsupport::StatusKiB("VmHWM:") - before);
        load = benchsupport::LoadAverage();
        const QString done = QString::fromUtf8("成功：%1 失败：0").arg(records);
        if (!window->StatusText().contains(done)) {
            static std::string status;
            status = window->StatusText().toStdString();
            return state.SkipWithError(status.c_str());
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["peak_growth_MiB"] = static_cast<double>(growth) / 1024.0;
    state.counters["load1"] = load;
}

std::string dataFileError;

// The data dialog's file page: the workbook imported, its first sheet read, its records handed over.
class FilePageDialogs : public PreviewDialogs {
public:
    explicit FilePageDialogs(QString path) : path_(std::move(path)) {}
    bool RunDataEntry(QWidget*, const QStringList& fieldNames, std::string& printData) override
    {
        CDataFilePage page;
        page.SetFieldNames(fieldNames);
        page.ImportWorkbook(path_);
        page.ReadSheet(0);
        printData = page.GetRecordsJson();
        return true;
    }

private:
    QString path_;
};

void OpenData(benchmark::State& state)
{
    const int64_t records = state.range(0);
    static const QTemporaryDir files;
    const QString path = benchsupport::RecordFile(files.path(), records, state.range(1) != 0, dataFileError);
    if (path.isEmpty()) return state.SkipWithError(dataFileError.c_str());
    const Home home(kPdf, 0);
    PrintRequest request;
    request.source = 1;
    request.labelBytes = Label();
    int64_t growth = 0;
    double load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<CQDKPreviewPro> window = OpenWindow(request, true);
        window->SetDialogs(std::make_unique<FilePageDialogs>(path));
        malloc_trim(0);  // what making the files left free is no longer counted as resident
        benchsupport::ResetPeakMemory();
        const int64_t before = benchsupport::StatusKiB("VmRSS:");
        state.ResumeTiming();
        Press(*window, CQDKPreviewPro::kDataButton);
        window->repaint();
        state.PauseTiming();
        growth = std::max(growth, benchsupport::StatusKiB("VmHWM:") - before);
        load = benchsupport::LoadAverage();
        if (window->PrintList()->ItemCount() != records) return state.SkipWithError("records not shown");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["peak_growth_MiB"] = static_cast<double>(growth) / 1024.0;
    state.counters["load1"] = load;
}

}  // namespace

BENCHMARK(PreviewPrint)
    ->ArgsProduct({{kPdf}, {1000, 10000}, {1, 0}})
    ->ArgsProduct({{kPictures, kNetwork}, {1000}, {1, 0}})
    ->ArgNames({"target", "records", "shown"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenData)
    ->ArgsProduct({{100000, 999999}, {0, 1}})
    ->ArgNames({"records", "xlsx"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    UseProgramHeap();  // as QDKPro starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
