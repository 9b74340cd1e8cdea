// Records to PDF pages through the PDF channel, on one core: a 60 × 40 mm label with a bound
// Code 128, a QR Code and a text, each record drawn as a sheet, JPEG-encoded and added as a page,
// at 203 and 300 dpi. Items per second are pages per second.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "foundation/CIniFile.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "platform/LogFont.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintParamsFactory.h"

using namespace morvak;

namespace {

std::vector<uint8_t> Label(int32_t dpi)
{
    PaperRecord paper;
    paper.dpi = dpi;
    paper.width = 6000;
    paper.height = 4000;
    paper.backgroundColor = 0xFFFFFF;
    paper.language = "ZPL";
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
    SetFaceName(text.font, QStringLiteral("Arial"));
    text.dataSource = "name";
    return AssembleLabel(paper, std::string(), std::string(), {PackRecord(code128), PackRecord(qr), PackRecord(text)});
}

void PdfPages(benchmark::State& state)
{
    const auto dpi = static_cast<int32_t>(state.range(0));
    QTemporaryDir dir;
    QFile ini(dir.filePath("settings.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return state.SkipWithError("no settings file");
    ini.write(("[FILE]\nType=FILE\nSaveType=0\nPath=" + dir.path() + "\n").toUtf8());
    ini.close();
    std::unique_ptr<PrintParams> channel;
    if (CreatePrintParams(CIniFile(ini.fileName()), "FILE", "FILE", channel) != ChannelSetup::Created)
        return state.SkipWithError("no channel");
    const std::vector<uint8_t> label = Label(dpi);
    JobPrintContext context;
    if (context.Vrl().LoadLabelBytes(label.data(), label.size(), channel->dpi, channel->initParams) != 0)
        return state.SkipWithError("label did not load");
    if (channel->Begin(context) != 0) return state.SkipWithError("no PDF");
    int64_t n = 0;
    for (auto _ : state) {
        const std::string number = std::to_string(100000 + n++);
        const std::string record = R"({"sku":"SKU-)" + number + R"(","url":"https://example.com/p/)" + number +
                                   R"(","name":"Widget )" + number + "\"}";
        if (channel->Write(context, record, 1) != 0) return state.SkipWithError("page failed");
    }
    // Closing the file is outside the timed loop.
    channel->End(context);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(PdfPages)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
