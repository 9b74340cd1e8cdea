// Painting of the design surface's work area: the paper (background, RFID mark, dot grid) inside
// its outline, the objects over it, the selection handles and the feedback of the drag under way.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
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

// Fill colour of the selection handles.
constexpr QRgb kHandleGreen = 0xFF00FF00;
constexpr QRgb kGuideOrange = 0xFFFFB000;
// The guide colour is kGuideOrange.
constexpr int32_t kGuideOverhang = 10;  // design units beyond the two objects

// The RFID mark centred on the paper at two thirds of its size, keeping its proportions.
void DrawRfidMark(QPainter& painter, int32_t width, int32_t height)
{
    // Nothing is drawn when the resource fails to load.
    const QImage mark = LoadPngResource(kRfidMark);
    if (mark.isNull()) return;
    // The smaller ratio keeps both sides within two thirds of the paper: paper 300×150 and mark
    // 100×100 give min(2, 1) = 1, a 100×100 mark at (100, 25).
    const double k = std::min(width * 2.0 / 3.0 / mark.width(), height * 2.0 / 3.0 / mark.height());
    const double w = mark.width() * k;
    const double h = mark.height() * k;
    painter.drawImage(QRectF((width - w) / 2, (height - h) / 2, w, h), mark);
}

// The dots at round(i × step) below `size` that fall inside [0, view) once moved by origin.
std::vector<int32_t> GridPositions(float step, int32_t size, int32_t origin, int32_t view)
{
    std::vector<int32_t> out;
    // A step of zero, a negative step or NaN gives no dots.
    if (!(step > 0)) return out;
    // The loop skips indices whose dots lie left of the view: origin −100 and step 10 give
    // floor(99 / 10) = 9, so 90 maps to −10 and is dropped, and 100 maps to 0.
    const double first = std::max(0.0, std::floor((-origin - 1.0) / step));
    for (int64_t i = static_cast<int64_t>(first);; ++i) {
        const float at = static_cast<float>(i) * step;
        // Dots stop at the paper's far edge.
        if (!(at < static_cast<float>(size))) break;
        const int64_t pixel = int64_t{RoundToInt(at)} + origin;
        // They also stop at the view's end; dots before its start are skipped, not ended on.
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
    // Adding 0.5 centres the one-pixel pen on a pixel column, so the line covers one whole pixel.
    const double at = GuidePixel(scale, x) + 0.5;
    g.drawLine(QPointF(at, GuidePixel(scale, top)), QPointF(at, GuidePixel(scale, bottom)));
}

void DrawLevelGuide(QPainter& g, float scale, int64_t y, int64_t left, int64_t right)
{
    const double at = GuidePixel(scale, y) + 0.5;
    g.drawLine(QPointF(GuidePixel(scale, left), at), QPointF(GuidePixel(scale, right), at));
}

// The render hints the work area draws objects with.
QPainter::RenderHints DesignerRenderHints()
{
    // The hints are computed once, from a scratch 1×1 painter, so they match what SetRenderQuality
    // sets without needing the real painter.
    static const QPainter::RenderHints hints = [] {
        QImage one(1, 1, QImage::Format_RGB32);
        QPainter painter(&one);
        SetRenderQuality(painter, RenderQuality::Designer);
        return painter.renderHints();
    }();
    return hints;
}

struct Extent {
    int64_t l, t, r, b, cx, cy;
};

Extent ExtentOf(const DElement& element)
{
    const Rect b = element.GetRotatedBounds();
    // Rotated bounds with integer centres; the halving truncates toward zero.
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
    // Sorting by line, then by start, puts runs on the same line next to each other in order.
    std::sort(guides.begin(), guides.end(),
              [](const Guide& a, const Guide& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
    std::vector<Guide> merged;
    for (const Guide& guide : guides) {
        // Runs that overlap or touch are joined: (5, 0..40) and (5, 30..70) become (5, 0..70),
        // while (5, 80..90) stays separate.
        if (!merged.empty() && merged.back().at == guide.at && guide.from <= merged.back().to)
            merged.back().to = std::max(merged.back().to, guide.to);
        else
            merged.push_back(guide);
    }
    return merged;
}

}  // namespace

// The snapshot holds everything the work picture depends on; DrawWorkArea compares it with the
// previous one to decide what to repaint.
CanvasBuffers::ShownWork UIBaseCanvas::LookOfWork(float sx, float sy, float scale)
{
    CanvasBuffers::ShownWork now;
    CanvasBuffers::WorkBase& base = now.base;
    base.width = workRect.Width();
    base.height = workRect.Height();
    base.paperRect = paperRect;
    base.scale = scale;
    base.grid = gridVisible;
    // Steps are 0 when the grid is hidden, so toggling the grid changes the base and forces a full
    // repaint.
    base.gridStepX = gridVisible ? sx : 0;
    base.gridStepY = gridVisible ? sy : 0;
    base.paperWidth = RoundToInt(static_cast<float>(paper.width) * scale);
    base.paperHeight = RoundToInt(static_cast<float>(paper.height) * scale);
    base.cornerRadius = RoundToInt(static_cast<float>(paper.cornerRadius) * scale);
    base.backgroundColor = paper.backgroundColor;
    base.backgroundPattern = paper.backgroundPattern;
    base.rfid = !paper.rfidText.empty();

    const QPaintDevice& device = buffers_.work;
    const QPainter::RenderHints hints = DesignerRenderHints();
    std::vector<ElementSprites::Asked> asked;
    asked.reserve(elements.size());
    // Objects are asked about in element order; selected means a positive selectionMark, and
    // hovered means it is hoverElement.
    for (const auto& [id, object] : elements)
        asked.push_back({object.get(), object->selectionMark > 0, object.get() == hoverElement});
    // The looks come back index-aligned with `asked`.
    const std::vector<ElementSprites::Look> looks = buffers_.sprites.LooksOf(device, asked, scale, hints);
    now.objects.reserve(asked.size());
    for (size_t i = 0; i < asked.size(); ++i)
        now.objects.push_back(
            CanvasBuffers::ShownObject{asked[i].element, looks[i], asked[i].selected, asked[i].hovered});
    // Overlays are recorded with the same paper-origin translation that PaintWork applies when it
    // draws them.
    now.overlays = buffers_.sprites.LookOfDrawing(device, hints, [&](QPainter& f) {
        f.translate(paperRect.left, paperRect.top);
        DrawWorkOverlays(f, scale);
    });
    return now;
}

namespace {

// Where the work picture changed between two looks of it with the same base: the old and new
// places of every object whose look changed, and of the overlays when theirs did. The whole area
// when the stacking changed or too many objects did.
QRegion ChangedParts(const CanvasBuffers::ShownWork& before, const CanvasBuffers::ShownWork& now, const QRect& area)
{
    // More damaged rectangles than this are replaced by one repaint of the whole area.
    constexpr size_t kMostParts = 64;
    const QPoint origin(now.base.paperRect.left, now.base.paperRect.top);
    std::vector<QRect> parts;
    if (before.overlays != now.overlays) {
        parts.push_back(before.overlays.bounds);
        parts.push_back(now.overlays.bounds);
    }
    std::unordered_map<const DElement*, size_t> wasAt;
    for (size_t i = 0; i < before.objects.size(); ++i) wasAt.emplace(before.objects[i].element, i);
    // Objects that stayed must keep their relative order. With an old order A, B, C and a new
    // order B, A, A's old index + 1 = 1 ≤ 2, so the whole area is repainted.
    size_t lastStill = 0;  // the earlier place of the last object that stayed, plus one
    std::vector<bool> stayed(before.objects.size(), false);
    for (const CanvasBuffers::ShownObject& object : now.objects) {
        const auto found = wasAt.find(object.element);
        if (found == wasAt.end()) {
            // A new object adds only its new place.
            parts.push_back(object.look.bounds.translated(origin));
            continue;
        }
        if (found->second + 1 <= lastStill) return QRegion(area);  // restacked
        lastStill = found->second + 1;
        stayed[found->second] = true;
        const ElementSprites::Look& was = before.objects[found->second].look;
        // An object whose look is unchanged adds nothing.
        if (was == object.look) continue;
        parts.push_back(was.bounds.translated(origin));
        parts.push_back(object.look.bounds.translated(origin));
    }
    for (size_t i = 0; i < before.objects.size(); ++i)
        if (!stayed[i]) parts.push_back(before.objects[i].look.bounds.translated(origin));
    if (parts.size() > kMostParts) return QRegion(area);
    QRegion damage;
    for (const QRect& part : parts) damage += part.intersected(area);
    return damage;
}

}  // namespace

void UIBaseCanvas::DrawWorkArea(QPainter& g, float sx, float sy)
{
    const int32_t ww = workRect.Width();
    const int32_t wh = workRect.Height();
    if (ww < 1 || wh < 1) return;
    CanvasBuffers& b = buffers_;
    // `resized` is read before Sized can reallocate the picture.
    const bool resized = b.work.width() != ww || b.work.height() != wh || b.work.format() != QImage::Format_RGB32;
    QImage& picture = CanvasBuffers::Sized(b.work, ww, wh, QImage::Format_RGB32);
    if (picture.isNull()) return;
    const float scale = DesignScale();
    if (!(scale > 0)) {
        picture.fill(kFrameGrey);
        // With no scale the snapshot is dropped, so the next valid paint is a full one.
        b.shown.reset();
    } else {
        CanvasBuffers::ShownWork now = LookOfWork(sx, sy, scale);
        b.sprites.EndPaint();
        const QRect area(0, 0, ww, wh);
        // A full repaint happens on a resize, on the first paint, or when the base look changed.
        const bool full = resized || !b.shown || !(b.shown->base == now.base);
        const QRegion damage = full ? QRegion(area) : ChangedParts(*b.shown, now, area);
        // With empty damage the kept picture is reused as it is.
        if (!damage.isEmpty()) PaintWork(picture, now, damage, full);
        // The snapshot is kept for the next comparison.
        b.shown = std::move(now);
    }
    g.drawImage(QPoint(workRect.left, workRect.top), picture);
}

void UIBaseCanvas::PaintWork(QImage& picture, const CanvasBuffers::ShownWork& now, const QRegion& damage, bool full)
{
    const CanvasBuffers::WorkBase& base = now.base;
    const int32_t ww = base.width, wh = base.height, pw = base.paperWidth, ph = base.paperHeight;
    if (full) picture.fill(kFrameGrey);
    QPainter w(&picture);
    if (!full) {
        w.setClipRegion(damage);
        // A partial paint clears only the damage, through the clip region.
        w.fillRect(0, 0, ww, wh, QColor::fromRgba(kFrameGrey));
    }
    SetRenderQuality(w, RenderQuality::Designer);
    w.translate(paperRect.left, paperRect.top);
    // The paper outline clip is intersected with any damage clip already set.
    const QPainterPath outline = PaperOutline(pw, ph, base.cornerRadius, QRectF(0, 0, pw, ph));
    w.save();
    w.setClipPath(outline, Qt::IntersectClip);
    DrawPaperBackground(w, paper, pw, ph);
    if (base.rfid) DrawRfidMark(w, pw, ph);
    if (base.grid) {
        // Dots on the visible part only, from a picture kept while nothing moves.
        CanvasBuffers& b = buffers_;
        const float sx = base.gridStepX, sy = base.gridStepY;
        // The dot picture is rebuilt only when the view size, the steps or the paper's place
        // change, so scrolling rebuilds it.
        const bool same = b.grid.width() == ww && b.grid.height() == wh && b.gridStepX == sx && b.gridStepY == sy &&
                          b.gridPaper == paperRect;
        if (!same) {
            b.grid = QImage(ww, wh, QImage::Format_ARGB32_Premultiplied);
            b.grid.fill(Qt::transparent);
            const std::vector<int32_t> xs = GridPositions(sx, pw, paperRect.left, ww);
            for (int32_t y : GridPositions(sy, ph, paperRect.top, wh)) {
                // It covers the whole work area with opaque black dots written straight into the
                // rows. That is why it is drawn at −paperRect to undo the paper translation.
                auto* row = reinterpret_cast<QRgb*>(b.grid.scanLine(y));
                for (int32_t x : xs) row[x] = 0xFF000000;
            }
            b.gridStepX = sx;
            b.gridStepY = sy;
            b.gridPaper = paperRect;
        }
        w.drawImage(QPoint(-paperRect.left, -paperRect.top), b.grid);
    }
    // Restoring drops the outline clip, so objects and overlays are clipped only by the damage.
    w.restore();

    // Objects with a highlight are drawn as they are; the others through their kept pictures, the
    // missing ones made first side by side on the drawing workers. Only those reaching into the
    // damage are drawn.
    const QPoint origin(paperRect.left, paperRect.top);
    const QRect visible(0, 0, ww, wh);
    const float scale = base.scale;
    // An object is drawn only if its look is non-empty, it lies in the view, and it meets the
    // damage.
    const auto drawn = [&](const CanvasBuffers::ShownObject& shown) {
        const QRect at = shown.look.bounds.translated(origin);
        return !shown.look.bounds.isEmpty() && at.intersects(visible) && damage.intersects(at);
    };
    std::vector<ElementSprites::Wanted> ahead;
    for (const CanvasBuffers::ShownObject& shown : now.objects)
        if (drawn(shown) && !shown.selected && !shown.hovered) ahead.push_back({shown.element, shown.look});
    buffers_.sprites.DrawAhead(ahead, scale, origin, visible, DesignerRenderHints());
    for (const CanvasBuffers::ShownObject& shown : now.objects) {
        if (!drawn(shown)) continue;
        if (shown.selected || shown.hovered)
            shown.element->Draw(w, shown.selected, shown.hovered, scale);
        else
            buffers_.sprites.Draw(w, *shown.element, shown.look, scale, origin, visible, DesignerRenderHints());
    }
    // Overlays go above the objects, and the paper outline is stroked last, on top.
    DrawWorkOverlays(w, scale);
    StrokePaperOutline(w, outline);
}

void UIBaseCanvas::DrawWorkOverlays(QPainter& w, float scale)
{
    const QPen handlePen = MakeGdiPen(Qt::black, 1);
    const QBrush handleBrush(QColor::fromRgba(kHandleGreen));
    const auto drawHandles = [&] {
        for (const auto& [mark, object] : selection) object->DrawSelection(w, handlePen, handleBrush, scale);
    };
    DPaper scratch = paper;  // for the band and previews, which take ids
    // In painter mode only the handles and the band show, and only while the mouse is pressed.
    if (painterMode) {
        if (painterPressed) {
            drawHandles();
            DSelect(scratch, dragStart, dragCurrent).Draw(w, true, false, scale);
        }
        return;
    }
    // A duplicate drag hides the handles and shows the moved copies instead.
    if (dragMode != kDragDuplicate) drawHandles();
    if (dragMode == kDragBand) {
        // Tool 0 shows the selection band; other tools preview their shape, and nothing shows when
        // MakeDrawnShape returns none.
        if (tool == 0) {
            DSelect(scratch, dragStart, dragCurrent).Draw(w, true, false, scale);
        } else if (auto shape = MakeDrawnShape(tool, scratch, dragStart, dragCurrent, ShiftDown())) {
            shape->Draw(w, true, false, scale);
        }
    } else if (dragMode == kDragMove) {
        DrawAlignmentGuides(w, scale);
    } else if (dragMode == kDragDuplicate) {
        // The offset is computed in 64 bits and saturated, like the other pixel arithmetic.
        const int32_t dx = SaturateToInt32(int64_t{dragCurrent.x} - dragStart.x);
        const int32_t dy = SaturateToInt32(int64_t{dragCurrent.y} - dragStart.y);
        for (const auto& [mark, object] : selection) {
            // Each selected object is moved, drawn highlighted, then moved back, so it ends where
            // it started.
            object->MoveBy(dx, dy);
            object->Draw(w, true, false, scale);
            object->MoveBy(-dx, -dy);
        }
    }
}

void UIBaseCanvas::DrawAlignmentGuides(QPainter& g, float scale)
{
    std::vector<Extent> still;
    // Guides compare the moving selection only with unselected elements.
    for (const auto& [id, object] : elements)
        if (object->selectionMark <= 0) still.push_back(ExtentOf(*object));
    std::vector<Guide> upright;
    std::vector<Guide> level;
    for (const auto& [mark, object] : selection) {
        const Extent s = ExtentOf(*object);
        for (const Extent& o : still) {
            // A guide spans both objects, plus kGuideOverhang design units at each end.
            const int64_t top = std::min(s.t, o.t) - kGuideOverhang;
            const int64_t bottom = std::max(s.b, o.b) + kGuideOverhang;
            const int64_t left = std::min(s.l, o.l) - kGuideOverhang;
            const int64_t right = std::max(s.r, o.r) + kGuideOverhang;
            // An edge matches the other's same or opposite edge: s.l 100 against o.r 100 gives an
            // upright guide at 100 from the lower top − 10 to the higher bottom + 10.
            if (s.l == o.l || s.l == o.r) upright.push_back({s.l, top, bottom});
            if (s.r == o.r || s.r == o.l) upright.push_back({s.r, top, bottom});
            if (o.t == s.t || o.t == s.b) level.push_back({o.t, left, right});
            if (o.b == s.b || o.b == s.t) level.push_back({o.b, left, right});
            // Centres match on their truncated integer halves.
            if (s.cx == o.cx) upright.push_back({s.cx, top, bottom});
            if (s.cy == o.cy) level.push_back({s.cy, left, right});
        }
    }
    g.save();
    g.setPen(MakeGdiPen(QColor::fromRgba(kGuideOrange), 1));
    // Each direction is merged separately, so repeated matches on one line are drawn once.
    for (const Guide& guide : MergedGuides(std::move(upright)))
        DrawUprightGuide(g, scale, guide.at, guide.from, guide.to);
    for (const Guide& guide : MergedGuides(std::move(level))) DrawLevelGuide(g, scale, guide.at, guide.from, guide.to);
    g.restore();
}

}  // namespace morvak
