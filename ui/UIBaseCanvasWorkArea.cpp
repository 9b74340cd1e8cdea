// Painting of the design surface's work area: the paper (background, RFID mark, dot grid) inside
// its outline, the objects over it, the selection handles and the feedback of the drag under way.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/design/DSelect.h"
#include "platform/GdiGraphics.h"
#include "platform/GdiPen.h"
#include "platform/Rounding.h"
#include "ui/DrawnShape.h"
#include "ui/PaperPicture.h"
#include "ui/ResourceTable.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

constexpr QRgb kFrameGrey = 0xFFC0C0C0;
constexpr QRgb kHandleGreen = 0xFF00FF00;
constexpr QRgb kGuideOrange = 0xFFFFB000;
constexpr int32_t kGuideOverhang = 10;  // design units beyond the two objects

// The RFID mark centred on the paper at two thirds of its size, keeping its proportions.
void DrawRfidMark(QPainter& painter, int32_t width, int32_t height)
{
    const QImage mark = LoadPngResource(kRfidMark);
    if (mark.isNull()) return;
    const double k = std::min(width * 2.0 / 3.0 / mark.width(), height * 2.0 / 3.0 / mark.height());
    const double w = mark.width() * k;
    const double h = mark.height() * k;
    painter.drawImage(QRectF((width - w) / 2, (height - h) / 2, w, h), mark);
}

// The dots at round(i × step) below `size` that fall inside [0, view) once moved by origin.
std::vector<int32_t> GridPositions(float step, int32_t size, int32_t origin, int32_t view)
{
    std::vector<int32_t> out;
    if (!(step > 0)) return out;
    const double first = std::max(0.0, std::floor((-origin - 1.0) / step));
    for (int64_t i = static_cast<int64_t>(first);; ++i) {
        const float at = static_cast<float>(i) * step;
        if (!(at < static_cast<float>(size))) break;
        const int64_t pixel = int64_t{RoundToInt(at)} + origin;
        if (pixel >= view) break;
        if (pixel >= 0) out.push_back(static_cast<int32_t>(pixel));
    }
    return out;
}

int32_t GuidePixel(float scale, int64_t v)
{
    return RoundToInt(static_cast<float>(v) * scale);
}

// An upright guide at x from top to bottom (design units), one pixel wide over whole pixels.
void DrawUprightGuide(QPainter& g, float scale, int64_t x, int64_t top, int64_t bottom)
{
    const double at = GuidePixel(scale, x) + 0.5;
    g.drawLine(QPointF(at, GuidePixel(scale, top)), QPointF(at, GuidePixel(scale, bottom)));
}

void DrawLevelGuide(QPainter& g, float scale, int64_t y, int64_t left, int64_t right)
{
    const double at = GuidePixel(scale, y) + 0.5;
    g.drawLine(QPointF(GuidePixel(scale, left), at), QPointF(GuidePixel(scale, right), at));
}

struct Extent {
    int64_t l, t, r, b, cx, cy;
};

Extent ExtentOf(const DElement& element)
{
    const Rect b = element.GetRotatedBounds();
    return Extent{b.left, b.top, b.right, b.bottom, (int64_t{b.left} + b.right) / 2, (int64_t{b.top} + b.bottom) / 2};
}

// A guide line at `at` from `from` to `to`, design units.
struct Guide {
    int64_t at, from, to;
};

// The guides with overlapping guides on the same line joined: objects in rows and columns meet
// many others on the same edge.
std::vector<Guide> MergedGuides(std::vector<Guide> guides)
{
    std::sort(guides.begin(), guides.end(),
              [](const Guide& a, const Guide& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
    std::vector<Guide> merged;
    for (const Guide& guide : guides) {
        if (!merged.empty() && merged.back().at == guide.at && guide.from <= merged.back().to)
            merged.back().to = std::max(merged.back().to, guide.to);
        else
            merged.push_back(guide);
    }
    return merged;
}

}  // namespace

void UIBaseCanvas::DrawWorkArea(QPainter& g, float sx, float sy)
{
    const int32_t ww = workRect.Width();
    const int32_t wh = workRect.Height();
    if (ww < 1 || wh < 1) return;
    QImage& picture = CanvasBuffers::Sized(buffers_.work, ww, wh, QImage::Format_RGB32);
    if (picture.isNull()) return;
    picture.fill(kFrameGrey);
    const float scale = DesignScale();
    if (scale > 0) {
        QPainter w(&picture);
        SetRenderQuality(w, RenderQuality::Designer);
        w.translate(paperRect.left, paperRect.top);
        const int32_t pw = RoundToInt(static_cast<float>(paper.width) * scale);
        const int32_t ph = RoundToInt(static_cast<float>(paper.height) * scale);
        const QPainterPath outline =
            PaperOutline(pw, ph, RoundToInt(static_cast<float>(paper.cornerRadius) * scale), QRectF(0, 0, pw, ph));
        w.setClipPath(outline);
        DrawPaperBackground(w, paper, pw, ph);
        if (!paper.rfidText.empty()) DrawRfidMark(w, pw, ph);
        if (gridVisible) {
            // Dots on the visible part only, from a picture kept while nothing moves.
            CanvasBuffers& b = buffers_;
            const bool same = b.grid.width() == ww && b.grid.height() == wh && b.gridStepX == sx && b.gridStepY == sy &&
                              b.gridPaper == paperRect;
            if (!same) {
                b.grid = QImage(ww, wh, QImage::Format_ARGB32_Premultiplied);
                b.grid.fill(Qt::transparent);
                const std::vector<int32_t> xs = GridPositions(sx, pw, paperRect.left, ww);
                for (int32_t y : GridPositions(sy, ph, paperRect.top, wh)) {
                    auto* row = reinterpret_cast<QRgb*>(b.grid.scanLine(y));
                    for (int32_t x : xs) row[x] = 0xFF000000;
                }
                b.gridStepX = sx;
                b.gridStepY = sy;
                b.gridPaper = paperRect;
            }
            w.drawImage(QPoint(-paperRect.left, -paperRect.top), b.grid);
        }
        w.setClipping(false);

        // Objects with a highlight are drawn as they are; the others through their kept pictures.
        const QPoint origin(paperRect.left, paperRect.top);
        const QRect visible(0, 0, ww, wh);
        for (const auto& [id, object] : elements) {
            const bool selected = object->selectionMark > 0;
            const bool hovered = object.get() == hoverElement;
            if (selected || hovered)
                object->Draw(w, selected, hovered, scale);
            else
                buffers_.sprites.Draw(w, *object, scale, origin, visible, w.renderHints());
        }
        buffers_.sprites.EndPaint();

        const QPen handlePen = MakeGdiPen(Qt::black, 1);
        const QBrush handleBrush(QColor::fromRgba(kHandleGreen));
        const auto drawHandles = [&] {
            for (const auto& [mark, object] : selection) object->DrawSelection(w, handlePen, handleBrush, scale);
        };
        DPaper scratch = paper;  // for the band and previews, which take ids
        if (painterMode) {
            if (painterPressed) {
                drawHandles();
                DSelect(scratch, dragStart, dragCurrent).Draw(w, true, false, scale);
            }
        } else {
            if (dragMode != kDragDuplicate) drawHandles();
            if (dragMode == kDragBand) {
                if (tool == 0) {
                    DSelect(scratch, dragStart, dragCurrent).Draw(w, true, false, scale);
                } else if (auto shape = MakeDrawnShape(tool, scratch, dragStart, dragCurrent, ShiftDown())) {
                    shape->Draw(w, true, false, scale);
                }
            } else if (dragMode == kDragMove) {
                DrawAlignmentGuides(w, scale);
            } else if (dragMode == kDragDuplicate) {
                const int32_t dx = SaturateToInt32(int64_t{dragCurrent.x} - dragStart.x);
                const int32_t dy = SaturateToInt32(int64_t{dragCurrent.y} - dragStart.y);
                for (const auto& [mark, object] : selection) {
                    object->MoveBy(dx, dy);
                    object->Draw(w, true, false, scale);
                    object->MoveBy(-dx, -dy);
                }
            }
        }
        StrokePaperOutline(w, outline);
    }
    g.drawImage(QPoint(workRect.left, workRect.top), picture);
}

void UIBaseCanvas::DrawAlignmentGuides(QPainter& g, float scale)
{
    std::vector<Extent> still;
    for (const auto& [id, object] : elements)
        if (object->selectionMark <= 0) still.push_back(ExtentOf(*object));
    std::vector<Guide> upright;
    std::vector<Guide> level;
    for (const auto& [mark, object] : selection) {
        const Extent s = ExtentOf(*object);
        for (const Extent& o : still) {
            const int64_t top = std::min(s.t, o.t) - kGuideOverhang;
            const int64_t bottom = std::max(s.b, o.b) + kGuideOverhang;
            const int64_t left = std::min(s.l, o.l) - kGuideOverhang;
            const int64_t right = std::max(s.r, o.r) + kGuideOverhang;
            if (s.l == o.l || s.l == o.r) upright.push_back({s.l, top, bottom});
            if (s.r == o.r || s.r == o.l) upright.push_back({s.r, top, bottom});
            if (o.t == s.t || o.t == s.b) level.push_back({o.t, left, right});
            if (o.b == s.b || o.b == s.t) level.push_back({o.b, left, right});
            if (s.cx == o.cx) upright.push_back({s.cx, top, bottom});
            if (s.cy == o.cy) level.push_back({s.cy, left, right});
        }
    }
    g.save();
    g.setPen(MakeGdiPen(QColor::fromRgba(kGuideOrange), 1));
    for (const Guide& guide : MergedGuides(std::move(upright)))
        DrawUprightGuide(g, scale, guide.at, guide.from, guide.to);
    for (const Guide& guide : MergedGuides(std::move(level))) DrawLevelGuide(g, scale, guide.at, guide.from, guide.to);
    g.restore();
}

}  // namespace morvak
