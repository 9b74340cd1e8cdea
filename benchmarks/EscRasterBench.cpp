// The ESC/POS raster path per label: a 100 × 60 mm label at 203 dpi with three bound texts, a
// Code 128, a QR and a box, drawn for its record and written as a raster stream.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "printing/engine/EscPosRaster.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"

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

}  // namespace

BENCHMARK(EscRasterLabel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
