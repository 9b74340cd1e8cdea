// The whole path from content to an 8-bit raster at 3 pixels per module, ours beside libzint's
// ZBarcode_Encode_and_Buffer at the same scale (zint draws 2 pixels per module at scale 1): Code 128
// of 20 characters and EAN-13 with their text, QR Code of 100 bytes at level M, Data Matrix of 100
// bytes. Ours: DrawBarcode1D/2D, then the path filled without antialiasing into a grey image, as
// print rasters are. The linear symbols also without their text on both sides, each of ours also
// drawn without filling ("path"), and a Code 128 of 2,000 characters drawn and filled (zint takes
// at most a few hundred). Ratios come from medians of repetitions.

#include "barcode/BarcodeRegistry.h"
#include "benchmarks/MedianRatios.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"

#include <benchmark/benchmark.h>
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

// The drawn path filled black on white into a new grey image of the symbol's size.
QImage Raster(const QPainterPath& path, const Size& size)
{
    QImage image(size.cx, size.cy, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    FillPathByFigures(painter, path, QColor(0, 0, 0));
    return image;
}

// Draws with draw(path, size) and, unless only the path is asked for, fills into a raster.
template <typename Draw>
void Ours(benchmark::State& state, Draw draw, bool fill)
{
    for (auto _ : state) {
        QPainterPath path;
        Size size;
        if (!draw(path, size)) state.SkipWithError("not drawn");
        if (fill) {
            const QImage image = Raster(path, size);
            benchmark::DoNotOptimize(image.constBits());
        }
        benchmark::DoNotOptimize(path);
    }
}

void Ours1D(benchmark::State& state, const QString& type, const QString& text, bool showText, bool fill = true)
{
    Ours(
        state,
        [&](QPainterPath& path, Size& size) {
            return morvak::DrawBarcode1D(path, size, type, text, kModule, kBarModules * kModule, 1, true, false,
                                         showText, false, 2.0f, nullptr);
        },
        fill);
}

void Ours2D(benchmark::State& state, const QString& type, const QString& text, bool fill = true)
{
    Ours(
        state,
        [&](QPainterPath& path, Size& size) {
            return morvak::DrawBarcode2D(path, size, type, text, kModule, kModule, 1, 0, 1, -1);
        },
        fill);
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
