// Painting of the design surface's frame: the control picture, the rulers with their millimetre
// ticks and mouse markers, the zoom badge, the scroll bars and the corner button. Each part draws
// into a picture that is kept between paints while its size holds.

#include <QBrush>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/GdiFont.h"
#include "platform/GdiPen.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"
#include "ui/BitmapResource.h"
#include "ui/ResourceTable.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIGeometry.h"

namespace morvak {
namespace {

constexpr QRgb kCornerEdge = 0xFF5A5A5A;
constexpr QRgb kBadgeGrey = 0xFFEDEDED;

// A scroll arrow's pictures: disabled while there is nowhere to scroll, else pressed or normal.
struct ArrowPictures {
    uint32_t normal, off, pressed;
    uint32_t For(bool disabled, bool down) const { return disabled ? off : down ? pressed : normal; }
};

constexpr ArrowPictures kLeftArrow{12500, 12501, 12514};
constexpr ArrowPictures kRightArrow{12503, 12502, 12515};
constexpr ArrowPictures kUpArrow{12508, 12506, 12516};
constexpr ArrowPictures kDownArrow{12509, 12507, 12517};
constexpr uint32_t kHorizontalTrack = 12505;
constexpr uint32_t kVerticalTrack = 12511;
constexpr uint32_t kSliderTrack = 12512;
constexpr uint32_t kSliderKnob = 12513;
constexpr uint32_t kRotateButton = 12536;

constexpr int32_t kShortTickStart = 12;  // short ticks leave this much of the ruler free
constexpr int32_t kLabelledEvery = 10;   // ruler steps from one labelled tick to the next
constexpr float kMinTickPixels = 4;
constexpr float kLabelRoom = 64;  // how far left of the ruler a label may start and still show
constexpr int32_t kSliderInset = 5;
constexpr int32_t kPercentGap = 15;

const GdiFont& RulerFont()
{
    static const GdiFont font(QStringLiteral("Arial"), 0, 10.0f);
    return font;
}

// Text with the top-left corner of its layout box at (x, y), in black.
TextLayout TextAt(const QString& text, float x, float y)
{
    return TextLayout(text, RulerFont(), RectF{x, y, 0, 0});
}

void DrawBlack(QPainter& g, const TextLayout& text)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    text.Draw(g, QBrush(Qt::black));
    g.restore();
}

// Ruler ticks along one axis: millimetres at their pixel position from the paper's edge.
struct RulerScale {
    int64_t step = 1;       // millimetres between ticks
    float pixelsPerMm = 0;  // 0: no ticks
    int32_t origin = 0;     // pixel of millimetre 0

    int32_t PixelOf(int64_t mm) const
    {
        return SaturateToInt32(int64_t{RoundToInt(static_cast<float>(mm) * pixelsPerMm)} + origin);
    }
    float StepPixels() const { return std::max(1.0f, static_cast<float>(step) * pixelsPerMm); }
};

RulerScale MakeRulerScale(int32_t dpi, float zoom, int32_t origin)
{
    RulerScale scale;
    scale.origin = origin;
    const float g = static_cast<float>(dpi) / 25.4f;
    if (!(g > 0) || !(zoom > 0)) return scale;
    scale.pixelsPerMm = zoom * g;
    if (scale.pixelsPerMm < kMinTickPixels)
        scale.step = static_cast<int64_t>(std::min(1e6, std::ceil(double{kMinTickPixels} / scale.pixelsPerMm)));
    return scale;
}

// Calls tick(pixel, millimetres, labelled) for every tick that can show on a ruler `length` pixels
// long: positive millimetres up to the end, then negative ones down to the start. The positive run
// starts at the last labelled tick whose label may still reach into the ruler.
template <class Tick>
void ForEachTick(const RulerScale& s, int32_t length, Tick tick)
{
    if (!(s.pixelsPerMm > 0)) return;
    const double stepPixels = static_cast<double>(s.step) * s.pixelsPerMm;
    int64_t first = static_cast<int64_t>(std::floor((-double{kLabelRoom} - s.origin) / stepPixels)) - 1;
    first = std::max<int64_t>(0, first - first % kLabelledEvery);
    for (int64_t k = first;; ++k) {
        const int32_t at = s.PixelOf(k * s.step);
        if (at > length) break;
        tick(at, k * s.step, k % kLabelledEvery == 0);
    }
    int64_t k =
        std::max<int64_t>(1, static_cast<int64_t>(std::floor((s.origin - static_cast<double>(length)) / stepPixels)));
    for (;; ++k) {
        const int32_t at = s.PixelOf(-k * s.step);
        if (at < 0) break;
        tick(at, -k * s.step, k % kLabelledEvery == 0);
    }
}

QPen MarkerPen()
{
    return MakeGdiPen(Qt::black, 1, 1);
}

QPen InkPen()
{
    return MakeGdiPen(Qt::black, 1);
}

// A ruler onto g at `at`: along x (across) or along y. Labelled ticks run the ruler's whole depth
// with the millimetres beside them (across: right of the tick; else character under character
// below it), the others leave the first pixels free. The ticks are drawn into the kept picture
// only when the scale, origin or size changed. The mouse marker is a dashed line at `marker` when
// it lies strictly between 0 and markerEnd.
void PaintRuler(QPainter& g, CanvasBuffers::Ruler& kept, const Rect& at, const RulerScale& s, int32_t marker,
                int32_t markerEnd, bool across)
{
    const int32_t w = at.Width();
    const int32_t h = at.Height();
    if (w < 1 || h < 1) return;
    const int32_t length = across ? w : h;
    const int32_t depth = across ? h : w;
    // A line from (a1, d1) to (a2, d2), a along the ruler and d across it.
    const auto line = [across](QPainter& r, int32_t a1, int32_t d1, int32_t a2, int32_t d2) {
        if (across)
            r.drawLine(a1, d1, a2, d2);
        else
            r.drawLine(d1, a1, d2, a2);
    };
    const bool same = kept.picture.width() == w && kept.picture.height() == h && kept.step == s.step &&
                      kept.pixelsPerMm == s.pixelsPerMm && kept.origin == s.origin;
    if (!same) {
        QImage& picture = CanvasBuffers::Sized(kept.picture, w, h, QImage::Format_RGB32);
        if (picture.isNull()) return;
        picture.fill(Qt::white);
        QPainter r(&picture);
        r.setPen(InkPen());
        line(r, 0, depth - 1, length, depth - 1);
        ForEachTick(s, length, [&](int32_t tick, int64_t mm, bool labelled) {
            if (!labelled) {
                line(r, tick, kShortTickStart, tick, depth);
                return;
            }
            const QString label = QString::number(mm);
            if (across) {
                DrawBlack(r, TextAt(label, static_cast<float>(tick) + 5, 0));
            } else {
                const float lineHeight = RulerFont().LineSpacing();  // the height of the whole label
                float top = static_cast<float>(tick) + 5;
                for (const QChar c : label) {
                    DrawBlack(r, TextAt(QString(c), 2, top));
                    top += lineHeight;
                }
            }
            line(r, tick, 0, tick, depth);
        });
        kept.step = s.step;
        kept.pixelsPerMm = s.pixelsPerMm;
        kept.origin = s.origin;
    }
    g.drawImage(QPoint(at.left, at.top), kept.picture);
    if (marker > 0 && marker < markerEnd) {
        g.save();
        g.setClipRect(ToQRect(at));
        g.translate(at.left, at.top);
        g.setPen(MarkerPen());
        line(g, marker, 0, marker, depth);
        g.restore();
    }
}

// The knob's place on the zoom slider for a step of the table.
Rect KnobRect(const Rect& badge, int32_t index, int32_t lastIndex, int32_t trackWidth, int32_t knobWidth,
              int32_t knobHeight)
{
    if (lastIndex < 1) lastIndex = 1;
    const double along = (index + 0.5) * trackWidth / lastIndex + badge.left + kSliderInset - knobWidth / 2;
    const int32_t left = SaturateToInt32(static_cast<int64_t>(along));
    const int32_t top = badge.top + (badge.Height() - knobHeight) / 2;
    return Rect{left, top, left + knobWidth, top + knobHeight};
}

}  // namespace

void UIBaseCanvas::DrawContent(QPainter& dc, const Rect& rect)
{
    if (rect.IsEmpty()) return;
    QImage& picture = CanvasBuffers::Sized(buffers_.control, rect.Width(), rect.Height(), QImage::Format_RGB32);
    if (picture.isNull()) return;
    picture.fill(kFrameGrey);
    {
        QPainter g(&picture);
        if (rulersVisible) {
            DrawRulerCorner(g);
            DrawHorizontalRuler(g);
            DrawVerticalRuler(g);
        }
        // The grid has a dot on each ruler tick, with the rulers shown or not.
        DrawWorkArea(g, MakeRulerScale(paper.dpi, zoom, paperRect.left).StepPixels(),
                     MakeRulerScale(paper.dpi, zoom, paperRect.top).StepPixels());
        DrawZoomBadge(g);
        DrawHorizontalScrollBar(g);
        DrawVerticalScrollBar(g);
        DrawBitmapResourceGdiPlus(g, cornerRect, kRotateButton);
    }
    dc.drawImage(QPoint(rect.left, rect.top), picture);
}

void UIBaseCanvas::DrawRulerCorner(QPainter& g)
{
    const int32_t r = rulerSize;
    g.fillRect(0, 0, r, r, Qt::white);
    g.setPen(QColor::fromRgba(kCornerEdge));
    g.drawLine(r - 1, 0, r - 1, r - 1);
    g.drawLine(0, r - 1, r - 1, r - 1);
}

void UIBaseCanvas::DrawHorizontalRuler(QPainter& g)
{
    const RulerScale s = MakeRulerScale(paper.dpi, zoom, paperRect.left);
    ctrlStepX = SaturateToInt32(s.step * 100);
    PaintRuler(g, buffers_.hRuler, hRulerRect, s, mouseInWork.x, hRulerRect.Width(), true);
}

void UIBaseCanvas::DrawVerticalRuler(QPainter& g)
{
    const RulerScale s = MakeRulerScale(paper.dpi, zoom, paperRect.top);
    ctrlStepY = SaturateToInt32(s.step * 100);
    PaintRuler(g, buffers_.vRuler, vRulerRect, s, mouseInWork.y, workRect.Height(), false);
}

void UIBaseCanvas::PlaceZoomKnob()
{
    const QImage track = LoadBitmapResource(kSliderTrack);
    const QImage knob = LoadBitmapResource(kSliderKnob);
    if (track.isNull() || knob.isNull()) return;
    zoomKnobRect = KnobRect(zoomBadgeRect, zoomIndex, maxZoomIndex, track.width(), knob.width(), knob.height());
}

void UIBaseCanvas::DrawZoomBadge(QPainter& g)
{
    const Rect& area = zoomBadgeRect;
    g.fillRect(ToQRect(area), QColor::fromRgba(kBadgeGrey));
    const QImage track = LoadBitmapResource(kSliderTrack);
    if (track.isNull()) return;
    g.drawImage(QPoint(area.left + kSliderInset, area.top + (area.Height() - track.height()) / 2), track);
    const QImage knob = LoadBitmapResource(kSliderKnob);
    if (!knob.isNull()) {
        zoomKnobRect = KnobRect(area, zoomIndex, maxZoomIndex, track.width(), knob.width(), knob.height());
        g.drawImage(QPoint(zoomKnobRect.left, zoomKnobRect.top), knob);
    }
    const size_t index = static_cast<size_t>(std::clamp(zoomIndex, 0, kZoomSteps - 1));
    const QString percent = QString::asprintf("%.2lf%%", static_cast<double>(zoomTable[index]) * 100);
    const float left = static_cast<float>(area.left + track.width() + kPercentGap);
    const float height = TextAt(percent, 0, 0).Bounds().height;
    const float top = static_cast<float>(area.top + RoundToInt((static_cast<float>(area.Height()) - height) / 2));
    DrawBlack(g, TextAt(percent, left, top));
}

void UIBaseCanvas::DrawHorizontalScrollBar(QPainter& g)
{
    TileBitmapResourceGdiPlus(g, hTrackRect, kHorizontalTrack);
    const bool fits = static_cast<float>(workRect.Width()) > paperRightF - paperLeftF;
    DrawBitmapResourceGdiPlus(
        g, leftArrowRect,
        kLeftArrow.For(fits || paperLeftF == static_cast<float>(workRect.left), pressTarget == kPressLeftArrow));
    DrawBitmapResourceGdiPlus(
        g, rightArrowRect,
        kRightArrow.For(fits || paperRightF == static_cast<float>(workRect.right), pressTarget == kPressRightArrow));
    if (!hThumbRect.IsEmpty()) DrawBitmapResourceNineGridGdiPlus(g, hThumbRect, Rect{4, 4, 11, 12});
}

void UIBaseCanvas::DrawVerticalScrollBar(QPainter& g)
{
    TileBitmapResourceGdiPlus(g, vTrackRect, kVerticalTrack);
    const bool fits = static_cast<float>(workRect.Height()) > paperBottomF - paperTopF;
    DrawBitmapResourceGdiPlus(
        g, upArrowRect,
        kUpArrow.For(fits || paperTopF == static_cast<float>(workRect.top), pressTarget == kPressUpArrow));
    DrawBitmapResourceGdiPlus(
        g, downArrowRect,
        kDownArrow.For(fits || paperBottomF == static_cast<float>(workRect.bottom), pressTarget == kPressDownArrow));
    if (!vThumbRect.IsEmpty()) DrawBitmapResourceNineGridGdiPlus(g, vThumbRect, Rect{4, 4, 8, 8});
}

}  // namespace morvak
