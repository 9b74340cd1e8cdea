// The design surface with a 1,000-element label in a 1600 × 1000 host: opening the label file
// (bytes, objects, view, first snapshot), a full repaint of the host at zoom index 10, one after a
// zoom step back to a level already drawn (index 10, 11, 10, …) and one after a step to a level not
// drawn yet (from 10 to 9 or 11 on a label just opened and drawn), one drag step of ten selected
// objects with its repaint, and an undo snapshot with the history full (501 snapshots), reporting
// the memory those snapshots hold. Medians of repetitions.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/MedianRatios.h"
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
#include "tests/ui/FakeCanvas.h"
#include "ui/UIHostWidget.h"

namespace {

using namespace morvak;

constexpr int kHostWidth = 1600;
constexpr int kHostHeight = 1000;

QImage Photo(int seed)
{
    QImage image(200, 150, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 150; y += 10)
        for (int x = 0; x < 200; x += 10)
            painter.fillRect(x, y, 10, 10, QColor((x + seed) % 256, y % 256, (x + y) % 256));
    painter.end();
    return image;
}

template <class Element>
Element& Add(DPaper& paper, ElementMap& elements, int32_t x, int32_t y)
{
    auto element = std::make_unique<Element>(paper);
    Element& added = *element;
    added.x = x;
    added.y = y;
    elements.emplace(added.GetId(), std::move(element));
    return added;
}

// A 100 × 150 mm label at 203 dpi with 1,000 elements on a grid of 20 × 50 cells: 380 texts (half
// Chinese, half Latin, single- and multi-line, every fourth bound and formatted), 200 Code 128
// barcodes, 100 QR codes, 100 boxes, 100 ellipses, 100 lines and 20 pictures. The label file's bytes.
std::vector<uint8_t> LabelBytes()
{
    DPaper paper;
    PictureStore pictures;
    ElementMap elements;
    paper.width = 10000;
    paper.height = 15000;
    paper.backgroundColor = 0xFFFFFF;
    for (int i = 0; i < 1000; ++i) {
        const int32_t x = (i % 20) * 500;
        const int32_t y = (i / 20) * 300;
        const QString n = QString::number(i);
        const int kind = i % 50;
        if (kind < 19) {
            DLabel& text = i % 2 ? static_cast<DLabel&>(Add<DLabelSingleline>(paper, elements, x, y))
                                 : static_cast<DLabel&>(Add<DLabelMultiline>(paper, elements, x, y));
            text.width = 480;
            text.height = 280;
            text.rawContent = text.content =
                i % 4 < 2 ? QStringLiteral("品名%1批次").arg(n) : QStringLiteral("Lot A-%1").arg(n);
            if (i % 4 == 0) {
                text.dataSource = QStringLiteral("字段%1").arg(n);
                text.format = QStringLiteral("{0}箱");
            }
            text.LayoutText(false);
        } else if (kind < 29) {
            DBarcode& code = Add<DBarcode>(paper, elements, x, y);
            code.typeName = QStringLiteral("Code 128");
            code.rawContent = code.content = QStringLiteral("IT-%1").arg(n);
            code.moduleWidth = 1;
            code.barHeight = 200;
            code.showText = true;
            code.Regenerate();
        } else if (kind < 34) {
            DBarcode2D& code = Add<DBarcode2D>(paper, elements, x, y);
            code.typeName = QStringLiteral("QR Code");
            code.rawContent = code.content = QStringLiteral("https://example.com/item/%1").arg(n);
            code.moduleWidth = code.moduleHeight = 1;
            code.Regenerate(true);
        } else if (kind < 39) {
            DBox& box = Add<DBox>(paper, elements, x, y);
            box.width = 400;
            box.height = 200;
        } else if (kind < 44) {
            DEllipse& ellipse = Add<DEllipse>(paper, elements, x, y);
            ellipse.width = 400;
            ellipse.height = 200;
        } else if (kind < 49) {
            DLine& line = Add<DLine>(paper, elements, x, y);
            line.x2 = x + 400;
            line.y2 = y + 100;
        } else {
            DImage& image = Add<DImage>(paper, elements, x, y);
            image.width = 400;
            image.height = 280;
            image.picture = pictures.AddImage(Photo(i));
        }
    }
    std::vector<uint8_t> bytes;
    WriteLabelBytes(paper, elements, bytes);
    elements.clear();
    return bytes;
}

std::string LabelFile()
{
    static const std::string path = [] {
        const std::string p = "/tmp/qdk-canvas-bench-" + std::to_string(getpid()) + ".vrl";
        const std::vector<uint8_t> bytes = LabelBytes();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The designer's view: a host window of 1600 × 1000 whose root is the surface.
struct View {
    View()
    {
        host.resize(kHostWidth, kHostHeight);
        auto owned = std::make_unique<uitest::FakeCanvas>(&host.Manager());
        canvas = owned.get();
        host.SetRootControl(std::move(owned));
    }

    // The owner's open: the file's bytes, the objects, the view and the first snapshot.
    bool Open()
    {
        const std::vector<uint8_t> bytes = ReadFile(LabelFile());
        canvas->Clear();
        if (!ReadLabelBytes(bytes, canvas->paper, canvas->elements, canvas->pictures, true).Ok()) return false;
        canvas->ResetView();
        canvas->PushUndo(DAction::kOpened);
        canvas->MarkSaved();
        return canvas->elements.size() == 1000;
    }

    // What the host's paint event does for the whole window.
    void Paint()
    {
        QPainter painter(&frame);
        painter.fillRect(0, 0, kHostWidth, kHostHeight, Qt::white);
        host.Manager().Paint(painter, Rect{0, 0, kHostWidth, kHostHeight}, Rect{0, 0, kHostWidth, kHostHeight});
    }

    // The window point of a design point.
    Point At(Point d) const
    {
        const float scale = canvas->DesignScale();
        return Point{canvas->workRect.left + canvas->paperRect.left + static_cast<int32_t>(d.x * scale),
                     canvas->workRect.top + canvas->paperRect.top + static_cast<int32_t>(d.y * scale)};
    }

    UIHostWidget host{1000};
    uitest::FakeCanvas* canvas = nullptr;
    QImage frame{kHostWidth, kHostHeight, QImage::Format_RGB32};
};

void BM_OpenLabel1000(benchmark::State& state)
{
    View view;
    for (auto _ : state) {
        if (!view.Open()) state.SkipWithError("the label did not open");
        benchmark::DoNotOptimize(view.canvas->elements.size());
    }
}
BENCHMARK(BM_OpenLabel1000)->Unit(benchmark::kMillisecond);

void BM_RepaintLabel1000(benchmark::State& state)
{
    View view;
    if (!view.Open() || view.canvas->zoomIndex != 10) state.SkipWithError("the label did not open");
    view.Paint();
    for (auto _ : state) {
        view.Paint();
        benchmark::DoNotOptimize(view.frame.constBits());
    }
    state.counters["zoom"] = view.canvas->zoom;
}
BENCHMARK(BM_RepaintLabel1000)->Unit(benchmark::kMillisecond);

// A repaint after a zoom step back to a level drawn before (index 10, 11, 10, …); both levels are
// drawn once before the timing starts.
void BM_RepaintAfterZoomStep(benchmark::State& state)
{
    View view;
    if (!view.Open()) state.SkipWithError("the label did not open");
    view.Paint();
    view.canvas->SetZoomIndex(11);
    view.Paint();
    int32_t step = 0;
    for (auto _ : state) {
        view.canvas->SetZoomIndex(10 + (++step % 2));
        view.Paint();
        benchmark::DoNotOptimize(view.frame.constBits());
    }
}
BENCHMARK(BM_RepaintAfterZoomStep)->Unit(benchmark::kMillisecond);

// A zoom step to a level not drawn yet, with its repaint: on a label just opened and drawn at index
// 10, one step out (9) or in (11). Opening and the first paint are not timed.
void BM_ZoomStepToUnseenLevel(benchmark::State& state)
{
    const auto to = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<View>();
        if (!view->Open()) {
            state.SkipWithError("the label did not open");
            break;
        }
        view->Paint();
        state.ResumeTiming();
        view->canvas->SetZoomIndex(to);
        view->Paint();
        benchmark::DoNotOptimize(view->frame.constBits());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomStepToUnseenLevel)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);

// Ten objects selected; each step moves them by one pixel and repaints.
void BM_DragTenSelected(benchmark::State& state)
{
    View view;
    if (!view.Open()) state.SkipWithError("the label did not open");
    UIBaseManager& manager = view.host.Manager();
    std::vector<DElement*> ten;
    for (auto& [id, object] : view.canvas->elements) {
        if (object->type != ElementType::Box) continue;
        ten.push_back(object.get());
        if (ten.size() == 10) break;
    }
    view.canvas->SelectElement(nullptr);
    for (DElement* object : ten) view.canvas->ToggleSelected(object);
    const Rect b = ten.front()->GetBounds();
    const Point grip = view.At(Point{(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    manager.OnLButtonDown(grip);
    if (view.canvas->dragMode != uitest::FakeCanvas::kDragMove) state.SkipWithError("no move started");
    int32_t step = 0;
    for (auto _ : state) {
        ++step;
        manager.OnMouseMove(Point{grip.x + step % 2, grip.y});
        view.Paint();
        benchmark::DoNotOptimize(view.frame.constBits());
    }
    manager.OnLButtonUp(grip);
}
BENCHMARK(BM_DragTenSelected)->Unit(benchmark::kMillisecond);

// One snapshot with 501 kept (the oldest goes); the counter is the memory the 501 hold.
void BM_PushUndoFull(benchmark::State& state)
{
    View view;
    if (!view.Open()) state.SkipWithError("the label did not open");
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 500; ++i) view.canvas->PushUndo(DAction::kMoved);
    const size_t held = mallinfo2().uordblks - before;
    for (auto _ : state) view.canvas->PushUndo(DAction::kMoved);
    state.counters["snapshots"] = static_cast<double>(view.canvas->UndoList().Count());
    state.counters["MiB_held"] = static_cast<double>(held) / (1 << 20) * 501.0 / 500.0;
}
BENCHMARK(BM_PushUndoFull)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int result = benchratio::RunWithMedianRatios(argc, argv);
    std::remove(LabelFile().c_str());
    return result;
}
