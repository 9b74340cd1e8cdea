// The whole path from content to an 8-bit raster at 3 pixels per module, ours beside libzint's
// ZBarcode_Encode_and_Buffer at the same scale (zint draws 2 pixels per module at scale 1): Code 128
// of 20 characters and EAN-13 with their text, QR Code of 100 bytes at level M, Data Matrix of 100
// bytes. Ours: the linear symbols drawn as bars and text (DrawBarcode1D) and filled without
// antialiasing into a grey image, as print rasters are (FillLinearSymbol); the 2-D symbols drawn as a
// path (DrawBarcode2D) and filled. The linear symbols also without their text on both sides, each
// of ours also drawn without filling ("path"), and a Code 128 of 2,000 characters drawn and filled
// (zint takes at most a few hundred). Ratios come from medians of repetitions.

#include "barcode/BarcodeRegistry.h"
#include "benchmarks/MedianRatios.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zint.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <string>

namespace {

constexpr int kModule = 3;       // pixels
constexpr int kBarModules = 50;  // zint's default height of linear symbols

const QString kCode128 = QStringLiteral("QDK-2024-000123 ABCD");
const QString kEan13 = QStringLiteral("690123456789");
// 100 bytes of label-like text.
const QString kHundredBytes = QStringLiteral(
    "https://example.com/label?lot=A42&expires=2026-12-31&qty=120&batch=7781&line=3&shift=B&op=17&chk=9QX");

QString LongCode128()
{
    QString text;
    for (int i = 0; text.size() < 2000; ++i) text += QStringLiteral("Lot/%1-abc ").arg(i, 5, 10, QChar(u'0'));
    text.truncate(2000);
    return text;
}

// A new grey image of the symbol's size, white, and a painter on it as print rasters draw.
struct Raster {
    explicit Raster(const Size& size) : image(size.cx, size.cy, QImage::Format_Grayscale8)
    {
        image.fill(255);
        painter.begin(&image);
        SetRenderQuality(painter, RenderQuality::Print);
    }
    QImage image;
    QPainter painter;
};

void Ours1D(benchmark::State& state, const QString& type, const QString& text, bool showText, bool fill = true)
{
    for (auto _ : state) {
        morvak::LinearSymbol symbol;
        if (!morvak::DrawBarcode1D(symbol, type, text, kModule, kBarModules * kModule, 1, true, false, showText, false,
                                   2.0f, nullptr))
            state.SkipWithError("not drawn");
        if (fill) {
            Raster raster(symbol.size);
            morvak::FillLinearSymbol(raster.painter, symbol, PointF{0, 0}, QColor(0, 0, 0));
            raster.painter.end();
            benchmark::DoNotOptimize(raster.image.constBits());
        }
        benchmark::DoNotOptimize(symbol);
    }
}

void Ours2D(benchmark::State& state, const QString& type, const QString& text, bool fill = true)
{
    for (auto _ : state) {
        QPainterPath path;
        Size size;
        if (!morvak::DrawBarcode2D(path, size, type, text, kModule, kModule, 1, 0, 1, -1))
            state.SkipWithError("not drawn");
        if (fill) {
            Raster raster(size);
            FillPathByFigures(raster.painter, path, QColor(0, 0, 0));
            raster.painter.end();
            benchmark::DoNotOptimize(raster.image.constBits());
        }
        benchmark::DoNotOptimize(path);
    }
}

// option1 is the QR level (2 = M) where it applies; 0 otherwise.
void Zint(benchmark::State& state, int symbology, const QString& text, int option1, bool showText = true)
{
    const std::string bytes = text.toStdString();
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->scale = kModule / 2.0f;
        symbol->height = kBarModules;
        symbol->option_1 = option1;
        symbol->show_hrt = showText ? 1 : 0;
        const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                     static_cast<int>(bytes.size()), 0);
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Both sides allocate a raster of 100 to 400 KiB per symbol. glibc would hand the heap's top back
    // to the system after each one below its trim threshold (128 KiB until a larger block is freed,
    // which zint's first raster does): fixed thresholds keep that churn out of either side's time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString longCode128 = LongCode128();
    const auto linear = [](const char* name, const QString& type, const QString& text, int symbology) {
        const std::string base(name);
        benchmark::RegisterBenchmark((base + "/ours").c_str(),
                                     [=](benchmark::State& s) { Ours1D(s, type, text, true); });
        benchmark::RegisterBenchmark((base + "/ours path").c_str(),
                                     [=](benchmark::State& s) { Ours1D(s, type, text, true, false); });
        benchmark::RegisterBenchmark((base + "/zint").c_str(),
                                     [=](benchmark::State& s) { Zint(s, symbology, text, 0); });
        benchmark::RegisterBenchmark((base + "NoText/ours").c_str(),
                                     [=](benchmark::State& s) { Ours1D(s, type, text, false); });
        benchmark::RegisterBenchmark((base + "NoText/zint").c_str(),
                                     [=](benchmark::State& s) { Zint(s, symbology, text, 0, false); });
    };
    const auto twoD = [](const char* name, const QString& type, int symbology, int option1) {
        const std::string base(name);
        benchmark::RegisterBenchmark((base + "/ours").c_str(),
                                     [=](benchmark::State& s) { Ours2D(s, type, kHundredBytes); });
        benchmark::RegisterBenchmark((base + "/ours path").c_str(),
                                     [=](benchmark::State& s) { Ours2D(s, type, kHundredBytes, false); });
        benchmark::RegisterBenchmark((base + "/zint").c_str(),
                                     [=](benchmark::State& s) { Zint(s, symbology, kHundredBytes, option1); });
    };
    linear("Code128", "Code 128", kCode128, BARCODE_CODE128);
    linear("EAN13", "EAN 13", kEan13, BARCODE_EANX);
    twoD("QR100", "QR Code", BARCODE_QRCODE, 2);
    twoD("DataMatrix100", "Data Matrix", BARCODE_DATAMATRIX, 0);
    benchmark::RegisterBenchmark("Code128Of2000/ours", [&longCode128](benchmark::State& s) {
        Ours1D(s, "Code 128", longCode128, true);
    })->Unit(benchmark::kMillisecond);
    return benchratio::RunWithMedianRatios(argc, argv);
}
