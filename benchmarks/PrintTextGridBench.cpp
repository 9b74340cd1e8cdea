// Print-time drawing at 300 dpi into a raster without antialiasing: a three-line text, and a grid
// that takes one data record of 50 rows (the rows set from their JSON text, then drawn). Also the
// SVG text of the same grid record.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "model/print/KGrid.h"
#include "model/print/KLabel.h"
#include "platform/GdiGraphics.h"
#include "platform/LogFont.h"

using namespace morvak;

namespace {

constexpr int32_t kDpi = 300;

// The three lines are split by newlines in one text record, so each Draw handles all three.
KLabel ThreeLineText()
{
    TextRecord r;
    r.x = 500;
    r.y = 500;
    r.width = 5000;
    r.height = 1500;
    r.hAlign = 1;
    SetFaceName(r.font, QString::fromUtf16(u"宋体"));
    r.font.lfHeight = 400;
    KLabel label(kDpi, r);
    label.content = QString::fromUtf16(u"批号 A-2024-0117\n有效期至 2026-12-31\n净含量 500 g");
    return label;
}

KGrid Grid()
{
    GridRecord r;
    r.x = 300;
    r.y = 300;
    r.width = 9000;
    r.rowHeight = 400;
    r.rowCount = 50;
    r.rowsFromData = 1;
    r.lineWidth = 20;
    SetFaceName(r.font, QString::fromUtf16(u"宋体"));
    r.font.lfHeight = 300;
    // The first two columns take their cells from the row keys "name" and "qty" that FiftyRows
    // writes. The third has no data source but a fixed Value.
    r.columns = R"([{"Name":"品名","Value":"","DataSource":"name","Align":0,"Weight":3},
                    {"Name":"数量","Value":"","DataSource":"qty","Align":2,"Weight":1},
                    {"Name":"备注","Value":"合格","DataSource":"","Align":1,"Weight":2}])";
    return KGrid(kDpi, r);
}

// Fifty rows as one JSON array. qty is i × 7 mod 97, so row 14 has 98 mod 97 = 1 and row 49 has
// 343 mod 97 = 52.
std::string FiftyRows()
{
    std::string rows = "[";
    for (int i = 0; i < 50; ++i) {
        if (i) rows += ",";
        rows += "{\"name\":\"零件 " + std::to_string(1000 + i) + "\",\"qty\":" + std::to_string(i * 7 % 97) + "}";
    }
    return rows + "]";
}

QImage Page(int widthDots, int heightDots)
{
    QImage image(widthDots, heightDots, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void DrawText(benchmark::State& state)
{
    const KLabel label = ThreeLineText();
    // The page is the label's extent plus 10. The painter stays on one image across iterations and
    // nothing clears it, so each draw lands on the previous ones.
    QImage image = Page(label.X + label.W + 10, label.Y + label.H + 10);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    for (auto _ : state) label.Draw(false, painter);
    state.SetItemsProcessed(state.iterations());
}

void DrawGridRecord(benchmark::State& state)
{
    KGrid grid = Grid();
    const std::string rows = FiftyRows();
    QImage image = Page(grid.X + grid.W + 10, grid.Y + 51 * grid.H + 10);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    for (auto _ : state) {
        // The rows are set inside the loop, so parsing the 50-row JSON is timed together with the
        // drawing.
        grid.SetRowsJson(rows);
        grid.Draw(false, painter);
    }
    state.SetItemsProcessed(state.iterations());
}

void GridRecordSvg(benchmark::State& state)
{
    KGrid grid = Grid();
    // The rows are set once, outside the loop, so only SVG writing is timed, into a new string
    // each time.
    grid.SetRowsJson(FiftyRows());
    for (auto _ : state) {
        std::string svg;
        grid.WriteSvg(svg);
        benchmark::DoNotOptimize(svg.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(DrawText)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawGridRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(GridRecordSvg)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before the application is built, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
