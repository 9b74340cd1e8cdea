// Elements as graphics for printer languages, at 203 dpi: a three-line 宋体 text and a box rasterised
// and packed into 1-bit rows, and a whole 100 × 60 mm label picture packed and turned.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/LogFont.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/TextRasterizers.h"

using namespace morvak;

namespace {

// 100 × 60 mm at 203 dpi, with some black on it.
QImage LabelPicture()
{
    // 799 × 480 is 100 × 60 mm at 203 dpi: 100 / 25.4 × 203 ≈ 799 and 60 / 25.4 × 203 ≈ 480. The
    // two black blocks give the packing something besides white.
    QImage picture = NewWorkingPicture(799, 480);
    QPainter painter(&picture);
    painter.fillRect(40, 40, 300, 120, Qt::black);
    painter.fillRect(400, 200, 200, 200, Qt::black);
    return picture;
}

void TextGraphic(benchmark::State& state)
{
    LOGFONTW font;
    SetFaceName(font, QString::fromUtf16(u"宋体"));
    font.lfHeight = 32;  // 4 mm lines
    TextBlockStyle style;
    style.singleLine = false;
    style.hAlign = 1;
    const QString text = QString::fromUtf16(u"批号 A-2024-0117\n有效期至 2026-12-31\n净含量 500 g");
    // Each iteration rasterises the text and packs it to 1 bit, so the two steps are timed
    // together.
    for (auto _ : state) {
        const QImage mono = ToMonochrome(RasterizeText(text, font, 400, 120, style, false), true);
        benchmark::DoNotOptimize(mono.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BoxGraphic(benchmark::State& state)
{
    // As with the text, drawing the box and packing it are timed as one step.
    for (auto _ : state) {
        const QImage mono = ToMonochrome(RasterizeBox(400, 200, 20, 4, 1, -1), true);
        benchmark::DoNotOptimize(mono.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void PackLabel(benchmark::State& state)
{
    // The picture is drawn once, outside the loop, so only the packing is timed.
    const QImage picture = LabelPicture();
    for (auto _ : state) benchmark::DoNotOptimize(ToMonochrome(picture, true).constBits());
    state.SetItemsProcessed(state.iterations());
}

void TurnLabel(benchmark::State& state)
{
    // The same untimed picture is turned by 90 degrees on each iteration.
    const QImage picture = LabelPicture();
    for (auto _ : state) benchmark::DoNotOptimize(RotateBitmap(picture, 90).constBits());
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(TextGraphic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxGraphic)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(TurnLabel)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, so text rasterising runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
