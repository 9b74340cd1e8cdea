// View geometry of the design surface: the frame around the work area, the fitted zoom, zooming
// about the middle, the scroll thumbs and the conversions from pixels to design units. All the
// arithmetic is in single precision.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Rounding.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

constexpr int32_t kVBarWidth = 16;
constexpr int32_t kHBarHeight = 15;
constexpr int32_t kArrowLength = 16;
constexpr int32_t kBadgeWidth = 200;
constexpr int32_t kMinThumb = 16;
// The zoom step that Layout selects each time it fits the paper to the window.
constexpr int32_t kFittedIndex = 10;

// One axis of the view: where the paper starts and ends, and the thumb that follows it.
struct AxisPlacement {
    // Paper start and end in work-area pixels, possibly negative or past the view while scrolled.
    float start = 0;
    float end = 0;
    // False when the paper fits; the thumb fields are then left at 0.
    bool scrolls = false;
    int32_t thumbStart = 0;  // on the track's axis
    int32_t thumbLength = 0;
};

// Places a paper of `size` pixels whose start is `start` in a view of `view` pixels: centred when
// it fits; otherwise no gap after its end up to viewEnd and none before its start down to
// viewStart, with a thumb of the track [trackStart, trackEnd).
AxisPlacement PlaceAxis(float start, float size, float view, int32_t viewStart, int32_t viewEnd, int32_t trackStart,
                        int32_t trackEnd, int32_t margin)
{
    AxisPlacement axis;
    // A paper smaller than the view, or one with no positive size, is centred with no thumb: view
    // 800 and size 600 give start 100 and end 700.
    if (view > size || !(size > 0)) {
        axis.start = (view - size) / 2;
        axis.end = axis.start + size;
        return axis;
    }
    float end = start + size;
    // First the paper is pulled toward viewEnd so no gap shows after it: start -500, size 1000,
    // viewEnd 800 gives end 500, then start -200 and end 800.
    if (end < static_cast<float>(viewEnd)) {
        start += static_cast<float>(viewEnd) - end;
        end = static_cast<float>(viewEnd);
    }
    // Then it is pushed back so no gap shows before it; when both edges are off, this second rule
    // wins.
    if (start > static_cast<float>(viewStart)) {
        end -= start - static_cast<float>(viewStart);
        start = static_cast<float>(viewStart);
    }
    const int32_t track = trackEnd - trackStart;
    // Thumb length follows view / size and is kept within [kMinThumb, track]: view 800, size 2000
    // and track 500 give 200.
    int32_t length = TruncateToInt(view * static_cast<float>(track) / size);
    length = std::min(std::max(length, kMinThumb), track);
    // The travel adds a margin at each end, so the track's start shows the paper's start `margin`
    // pixels in: margin 20, size 2000 and view 800 give travel 1240, and start -600 puts the thumb
    // at 300 × 620 / 1240 = 150.
    const float travel = size - view + 2.0f * static_cast<float>(margin);
    const int32_t position =
        TruncateToInt(static_cast<float>(track - length) * (static_cast<float>(margin) - start) / travel);
    axis.start = start;
    axis.end = end;
    axis.scrolls = true;
    // A paper start beyond the margin would give a negative position, so the thumb is held at the
    // track's start.
    axis.thumbStart = trackStart + std::max(0, position);
    axis.thumbLength = length;
    return axis;
}

// Where the paper starts for a thumb at thumbOffset along travel pixels: the start of the track
// shows the paper's start `margin` pixels inside the view, the end its end.
float StartForThumb(float size, float view, int32_t margin, int32_t thumbOffset, int32_t travel)
{
    const float m = static_cast<float>(margin);
    // This is the inverse of PlaceAxis's thumb position: offset 150 on a travel of 300, with
    // margin 20, size 2000 and view 800, gives 20 − 1240 × 0.5 = −600.
    return m - (size - view + 2.0f * m) * static_cast<float>(thumbOffset) / static_cast<float>(travel);
}

// How far a thumb [thumbStart, thumbEnd) may move by d within its track; 0 when it cannot.
int32_t ThumbStep(int32_t d, int32_t thumbStart, int32_t thumbEnd, int32_t trackStart, int32_t trackEnd)
{
    // The step is limited to the room left in the track: thumbStart 10, trackStart 0 and d −25
    // give −10.
    if (d < 0 && thumbStart > trackStart) return std::max(d, trackStart - thumbStart);
    if (d > 0 && thumbEnd < trackEnd) return std::min(d, trackEnd - thumbEnd);
    return 0;
}

}  // namespace

float UIBaseCanvas::PaperPixelsX(float atZoom) const
{
    // Without a usable dpi the paper has no pixel size, which leaves Layout's fit non-finite and
    // makes ZoomAroundCentre centre an empty paper.
    if (paper.dpi < 1) return 0;
    return static_cast<float>(paper.dpi) * static_cast<float>(paper.width) / kDesignPerInch * atZoom;
}

float UIBaseCanvas::PaperPixelsY(float atZoom) const
{
    if (paper.dpi < 1) return 0;
    return static_cast<float>(paper.dpi) * static_cast<float>(paper.height) / kDesignPerInch * atZoom;
}

void UIBaseCanvas::StorePaperEdges(float left, float right, float top, float bottom)
{
    paperLeftF = left;
    paperRightF = right;
    paperTopF = top;
    paperBottomF = bottom;
    // The float edges are kept for the scroll arithmetic, and paperRect is rounded for drawing.
    // Its width is rounded from the difference of the edges so it does not jitter as the paper
    // scrolls.
    const int32_t x = RoundToInt(left);
    const int32_t y = RoundToInt(top);
    paperRect = Rect{x, y, x + RoundToInt(right - left), y + RoundToInt(bottom - top)};
}

void UIBaseCanvas::Layout()
{
    // The base layout runs first so that width and height are current.
    UIControl::Layout();
    const int32_t w = width;
    const int32_t h = height;
    // The vertical bar takes the right strip and the horizontal bar the bottom strip; the zoom
    // badge sits at the bar's left, then the left arrow, the track and the right arrow.
    const int32_t barLeft = w - kVBarWidth;
    const int32_t barTop = h - kHBarHeight;
    workRect = Rect{0, 0, barLeft, barTop};
    cornerRect = Rect{barLeft, barTop, w, h};
    upArrowRect = Rect{barLeft, 0, w, kArrowLength};
    downArrowRect = Rect{barLeft, barTop - kArrowLength, w, barTop};
    vTrackRect = Rect{barLeft, kArrowLength, w, barTop - kArrowLength};
    zoomBadgeRect = Rect{0, barTop, kBadgeWidth, h};
    leftArrowRect = Rect{kBadgeWidth, barTop, kBadgeWidth + kArrowLength, h};
    rightArrowRect = Rect{barLeft - kArrowLength, barTop, barLeft, h};
    hTrackRect = Rect{kBadgeWidth + kArrowLength, barTop, barLeft - kArrowLength, h};

    // Rulers take rulerSize pixels from the work area's left and top edges.
    int32_t r = 0;
    if (rulersVisible) {
        r = rulerSize;
        workRect.left = r;
        workRect.top = r;
        vRulerRect = Rect{0, r, r, barTop};
        hRulerRect = Rect{r, 0, barLeft, r};
    }

    if (paper.width >= 1 && paper.height >= 1 && paper.dpi >= 1) {
        const float room = 2.0f * static_cast<float>(paperMargin);
        // Each axis's fit is the zoom at which the paper plus a margin on both sides fills the
        // room left; for example (600 − 40) / 1120 gives 0.5, and the smaller of the two axes
        // wins.
        const float fitY = (static_cast<float>(barTop - r) - room) / PaperPixelsY(1.0f);
        const float fitX = (static_cast<float>(barLeft - r) - room) / PaperPixelsX(1.0f);
        const float fit = std::min(fitX, fitY);
        // A window too small to hold the frame leaves the zoom as it is.
        if (fit > 0 && std::isfinite(fit)) {
            // Every successful fit also resets the zoom step to kFittedIndex, so an earlier zoom
            // choice does not survive a relayout.
            fittedZoom = fit;
            zoomIndex = kFittedIndex;
            ZoomAroundCentre(fittedZoom);
        }
    } else {
        // Without a valid paper, the table's factors apply to a fitted zoom of 1.
        fittedZoom = 1.0f;
    }
    // The listener is told on every layout, even when the zoom did not change.
    if (zoomListener) zoomListener->OnZoomChanged(this, zoom);
}

void UIBaseCanvas::ZoomAroundCentre(float z)
{
    if (!(z > 0) || !std::isfinite(z)) return;
    // On the first call zoom is 0, so old is taken as z and the paper's place is not scaled.
    const float old = zoom > 0 ? zoom : z;
    zoom = z;
    const float wa = static_cast<float>(workRect.Width());
    const float ha = static_cast<float>(workRect.Height());
    const float pw = PaperPixelsX(z);
    const float ph = PaperPixelsY(z);
    // The paper point under the middle of the work area stays put: width 800, paperLeft 100, old 1
    // and z 2 give 400 − 300 × 2 = −200.
    const float left = wa / 2 - (wa / 2 - paperLeftF) / old * z;
    const float top = ha / 2 - (ha / 2 - paperTopF) / old * z;

    const AxisPlacement across = PlaceAxis(left, pw, wa, workRect.left, workRect.right, hTrackRect.left,
                                           hTrackRect.right, paperMargin);
    const AxisPlacement down = PlaceAxis(top, ph, ha, workRect.top, workRect.bottom, vTrackRect.top,
                                         vTrackRect.bottom, paperMargin);
    // A non-scrolling axis gets an empty thumb, which the scroll and paint code test with IsEmpty.
    hThumbRect = across.scrolls ? Rect{across.thumbStart, hTrackRect.top, across.thumbStart + across.thumbLength,
                                       hTrackRect.bottom}
                                : Rect{};
    vThumbRect = down.scrolls ? Rect{vTrackRect.left, down.thumbStart, vTrackRect.right,
                                     down.thumbStart + down.thumbLength}
                              : Rect{};
    StorePaperEdges(across.start, across.end, down.start, down.end);
    Invalidate();
}

void UIBaseCanvas::SetZoomIndex(int32_t index)
{
    // The index is clamped first to the allowed zoom range, then to the table's bounds.
    index = std::clamp(index, minZoomIndex, maxZoomIndex);
    index = std::clamp(index, 0, kZoomSteps - 1);
    if (index == zoomIndex) return;
    zoomIndex = index;
    // Table entries are factors of the fitted zoom, not absolute zooms.
    ZoomAroundCentre(zoomTable[static_cast<size_t>(index)] * fittedZoom);
}

void UIBaseCanvas::ApplyHorizontalThumb()
{
    // Travel is the track minus the thumb; it is 0 when the thumb fills the track, and then
    // nothing moves.
    const int32_t travel = hTrackRect.Width() - hThumbRect.Width();
    if (hThumbRect.IsEmpty() || travel <= 0) return;
    const float size = paperRightF - paperLeftF;
    const float left = StartForThumb(size, static_cast<float>(workRect.Width()), paperMargin,
                                     hThumbRect.left - hTrackRect.left, travel);
    // Only the scrolled axis moves, and the paper keeps its size.
    StorePaperEdges(left, left + size, paperTopF, paperBottomF);
    Invalidate();
}

void UIBaseCanvas::ApplyVerticalThumb()
{
    const int32_t travel = vTrackRect.Height() - vThumbRect.Height();
    if (vThumbRect.IsEmpty() || travel <= 0) return;
    const float size = paperBottomF - paperTopF;
    const float top = StartForThumb(size, static_cast<float>(workRect.Height()), paperMargin,
                                    vThumbRect.top - vTrackRect.top, travel);
    StorePaperEdges(paperLeftF, paperRightF, top, top + size);
    Invalidate();
}

void UIBaseCanvas::ScrollHorizontally(int32_t d)
{
    if (hThumbRect.IsEmpty()) return;
    const int32_t step = ThumbStep(d, hThumbRect.left, hThumbRect.right, hTrackRect.left, hTrackRect.right);
    if (step == 0) return;
    // The thumb moves first, and the paper position is then derived from the thumb's new place.
    hThumbRect.left += step;
    hThumbRect.right += step;
    ApplyHorizontalThumb();
}

void UIBaseCanvas::ScrollVertically(int32_t d)
{
    if (vThumbRect.IsEmpty()) return;
    const int32_t step = ThumbStep(d, vThumbRect.top, vThumbRect.bottom, vTrackRect.top, vTrackRect.bottom);
    if (step == 0) return;
    vThumbRect.top += step;
    vThumbRect.bottom += step;
    ApplyVerticalThumb();
}

void UIBaseCanvas::PixelsToDesign(int32_t& cx, int32_t& cy) const
{
    // Without a dpi or a positive zoom there is no scale, so both values become 0.
    if (paper.dpi < 1 || !(zoom > 0)) {
        cx = cy = 0;
        return;
    }
    const float dpi = static_cast<float>(paper.dpi);
    // This divides by zoom and by dpi / kDesignPerInch, the inverse of DesignScale.
    cx = RoundToInt(static_cast<float>(cx) / zoom * kDesignPerInch / dpi);
    cy = RoundToInt(static_cast<float>(cy) / zoom * kDesignPerInch / dpi);
}

void UIBaseCanvas::WindowToDesign(int32_t& px, int32_t& py) const
{
    // Window pixels become offsets from the paper's top-left; the subtraction is done in 64 bits
    // and saturated.
    px = SaturateToInt32(int64_t{px} - paperRect.left);
    py = SaturateToInt32(int64_t{py} - paperRect.top);
    PixelsToDesign(px, py);
}

float UIBaseCanvas::DesignScale() const
{
    if (paper.dpi < 1) return 0;
    // Pixels per design unit at the current zoom.
    return static_cast<float>(paper.dpi) / kDesignPerInch * zoom;
}

Point UIBaseCanvas::WindowToDesign(Point point) const
{
    WindowToDesign(point.x, point.y);
    return point;
}

}  // namespace morvak
