// Label bytes of a 1,000-element label (texts, barcodes, QR codes, shapes and lines, a picture):
// writing them from the elements, and reading them into a new surface (opening the label).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdlib>
#include <vector>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DEllipse.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PictureStore.h"

namespace {

using namespace morvak;

// The element map owns each element through a unique_ptr, so the reference Add returns stays valid
// while the map holds it. paper is declared first, so it outlives the elements built on it, which
// are destroyed before it.
struct Surface {
    DPaper paper;
    PictureStore pictures;
    ElementMap elements;

    template <class Element>
    Element& Add()
    {
        // Every element is built on this surface's paper.
        auto element = std::make_unique<Element>(paper);
        Element& added = *element;
        elements.emplace(added.GetId(), std::move(element));
        return added;
    }
};

QImage Photo()
{
    // Squares of 10 pixels, each coloured by its corner. The square at (260, 20) gets red 260 %
    // 256 = 4, green 20 and blue 280 % 256 = 24.
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 300; y += 10)
        for (int x = 0; x < 400; x += 10) painter.fillRect(x, y, 10, 10, QColor(x % 256, y % 256, (x + y) % 256));
    // Ends painting before the image is returned and copied.
    painter.end();
    return image;
}

// 400 texts (every fourth bound and formatted), 200 Code 128 barcodes, 99 QR codes, 100 boxes,
// 100 ellipses, 100 lines and one 400 × 300 picture, on a 100 × 150 mm label.
void Fill(Surface& s)
{
    // 10000 × 15000 here is the 100 × 150 mm given above.
    s.paper.width = 10000;
    s.paper.height = 15000;
    // The picture comes first, then 999 more elements, making the 1,000 that BM_ReadLabel1000
    // checks for.
    s.Add<DImage>().picture = s.pictures.AddImage(Photo());
    for (int i = 0; i < 1000 - 1; ++i) {
        // A grid of 20 columns 500 apart and rows 300 apart. The last element, i = 998, lands at
        // (9000, 14700), inside the paper.
        const int32_t x = (i % 20) * 500;
        const int32_t y = (i / 20) * 300;
        const QString n = QString::number(i);
        // i % 10 picks the kind: 0 to 3 text, 4 and 5 Code 128, 6 box, 7 ellipse, 8 line, 9 QR.
        // Over i < 999 that gives 400 texts and 99 QR codes.
        if (i % 10 < 4) {
            // Odd i gives a single-line text, even i a multi-line one.
            DLabel& text = i % 2 ? static_cast<DLabel&>(s.Add<DLabelSingleline>())
                                 : static_cast<DLabel&>(s.Add<DLabelMultiline>());
            text.x = x;
            text.y = y;
            text.width = 2000;
            text.height = 600;
            text.rawContent = text.content = QStringLiteral("品名 %1 批次 A-%1").arg(n);
            // Of the eight text positions in each 20 (0–3 and 10–13), only 0 and 12 are multiples
            // of 4, which is one text in four.
            if (i % 4 == 0) {
                text.dataSource = QStringLiteral("字段%1").arg(n);
                text.format = QStringLiteral("{0} 箱");
            }
            // The layout is done here, once, outside both timed loops.
            text.LayoutText(false);
        } else if (i % 10 == 9) {
            DBarcode2D& code = s.Add<DBarcode2D>();
            code.x = x;
            code.y = y;
            code.typeName = QStringLiteral("QR Code");
            code.rawContent = code.content = QStringLiteral("https://example.com/item/%1").arg(n);
            code.moduleWidth = code.moduleHeight = 3;
            code.Regenerate(true);
        } else if (i % 10 < 6) {
            DBarcode& code = s.Add<DBarcode>();
            code.x = x;
            code.y = y;
            code.typeName = QStringLiteral("Code 128");
            code.rawContent = code.content = QStringLiteral("ITEM-%1").arg(n);
            code.moduleWidth = 2;
            code.barHeight = 800;
            code.showText = true;
            code.Regenerate();
        } else if (i % 10 == 6) {
            DBox& box = s.Add<DBox>();
            box.x = x;
            box.y = y;
            box.width = 400;
            box.height = 200;
        } else if (i % 10 == 7) {
            DEllipse& ellipse = s.Add<DEllipse>();
            ellipse.x = x;
            ellipse.y = y;
            ellipse.width = 400;
            ellipse.height = 200;
        } else {
            DLine& line = s.Add<DLine>();
            line.x = x;
            line.y = y;
            line.x2 = x + 400;
            line.y2 = y;
        }
    }
}

void BM_WriteLabel1000(benchmark::State& state)
{
    Surface s;
    Fill(s);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        // The same vector is refilled each iteration, so the bytes counter below reports the size
        // of the last write.
        WriteLabelBytes(s.paper, s.elements, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // kIsRate divides the iteration count by the elapsed time, giving labels per second.
    state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteLabel1000)->Unit(benchmark::kMillisecond);

void BM_ReadLabel1000(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    {
        Surface s;
        Fill(s);
        WriteLabelBytes(s.paper, s.elements, bytes);
    }
    for (auto _ : state) {
        // A fresh surface for each read, so elements from earlier iterations never add up.
        Surface s;
        if (!ReadLabelBytes(bytes, s.paper, s.elements, s.pictures, true).Ok() || s.elements.size() != 1000)
            state.SkipWithError("the label did not read");
        benchmark::DoNotOptimize(s.elements.size());
    }
    state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadLabel1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a QT_QPA_PLATFORM already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // QGuiApplication takes the environment's locale, so numeric formatting is set back to "C"
    // after it.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
