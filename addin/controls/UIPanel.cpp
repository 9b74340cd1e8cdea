/*
 * Scrolls a content rectangle inside a view, with bitmap scroll bars along the right and bottom
 * edges. Layout rebuilds the view, asks MeasureContent for the content size, decides which bars
 * show and places the arrows, tracks and thumbs. Scrolling moves contentRect, whose negative top
 * or left is the amount scrolled off, and keeps content and thumb in proportion through ThumbSpan
 * and StartFromThumb. Mouse dispatch handles bar presses, thumb drags and the wheel before passing
 * events on to the children. Draw paints the bars directly, and the content and children through
 * an off-screen buffer the size of the view.
 */
#include "addin/controls/UIPanel.h"

#include <QImage>
#include <algorithm>

#include "addin/controls/ControlPainting.h"
#include "addin/controls/LayoutThenRepaint.h"
#include "ui/BitmapResource.h"
#include "ui/UIBaseManager.h"

namespace morvak {

namespace {

// Bar pictures: normal, pressed and cannot-scroll arrows, track patterns; the thumb is
// kScrollThumbBitmap drawn as a nine-grid.
constexpr uint32_t kLeftArrow = 12500, kLeftArrowPressed = 12514, kLeftArrowOff = 12501;
constexpr uint32_t kRightArrow = 12503, kRightArrowPressed = 12515, kRightArrowOff = 12502;
constexpr uint32_t kUpArrow = 12508, kUpArrowPressed = 12516, kUpArrowOff = 12506;
constexpr uint32_t kDownArrow = 12509, kDownArrowPressed = 12517, kDownArrowOff = 12507;
constexpr uint32_t kHTrack = 12505, kVTrack = 12511;
const Rect kThumbGrid{4, 4, 8, 8};

// Along one axis: where the thumb starts and how long it is; length 0 for no thumb.
struct Span {
    int32_t start = 0;
    int32_t length = 0;
};

// Content start moved so that its end is not short of the view's end, then so that its start is
// not inside the view.
int32_t ClampedStart(int32_t start, int32_t length, int32_t viewEnd)
{
    // A start of −250 for 300 of content, with the view ending at 100, leaves only 50 showing, so
    // the start moves to −200; the min then turns a start of 20 into 0.
    if (start + length < viewEnd) start = viewEnd - length;
    return std::min(start, 0);
}

// Thumb length = view × track ÷ content within [16, track]; its offset on the track is
// (track − thumb) × (−start) ÷ (content − view). No thumb when the content fits or the track is
// too short for the smallest thumb.
Span ThumbSpan(int32_t viewLength, int32_t contentStart, int32_t contentLength, int32_t trackStart, int32_t trackLength)
{
    // Without a thumb the callers keep an empty rectangle, and scrolling by thumb does nothing.
    if (contentLength <= 0 || contentLength <= viewLength || trackLength < UIPanel::kMinThumbLength) return {};
    const int64_t length =
        std::clamp<int64_t>(int64_t{viewLength} * trackLength / contentLength, UIPanel::kMinThumbLength, trackLength);
    // View 200, content 400 and track 100 give a thumb of 50; a content start of −100 puts it (100
    // − 50) × 100 ÷ 200 = 25 along the track.
    const int64_t offset = (trackLength - length) * -int64_t{contentStart} / (int64_t{contentLength} - viewLength);
    return Span{static_cast<int32_t>(trackStart + offset), static_cast<int32_t>(length)};
}

// The content start that puts the thumb where it is: −(content − view) × (thumb − track start) ÷
// (track − thumb). `current` when the thumb fills the track.
int32_t StartFromThumb(int32_t current, int32_t viewLength, int32_t contentLength, int32_t thumbStart,
                       int32_t thumbLength, int32_t trackStart, int32_t trackLength)
{
    const int64_t travel = int64_t{trackLength} - thumbLength;
    if (travel <= 0) return current;
    // This inverts ThumbSpan: a thumb 25 along that 50 of travel gives −200 × 25 ÷ 50 = −100.
    return static_cast<int32_t>(-(int64_t{contentLength} - viewLength) * (thumbStart - trackStart) / travel);
}

Rect MovedBy(const Rect& r, int32_t dx, int32_t dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

UIPanel::UIPanel(UIBaseManager* manager) : UIControl(manager)
{
    // This runs in the constructor, so the MeasureContent called inside is the panel's own, not a
    // subclass's; the grid lays out again through OnDataChanged.
    UIPanel::Layout();
}

bool UIPanel::VerticalBarShown() const
{
    // An always-show flag wins; otherwise the bar shows only when the auto flag is set and the
    // content overflows the view.
    return alwaysShowVScrollBar || (autoVScrollBar && contentRect.Height() > viewRect.Height());
}

bool UIPanel::HorizontalBarShown() const
{
    return alwaysShowHScrollBar || (autoHScrollBar && contentRect.Width() > viewRect.Width());
}

void UIPanel::Layout()
{
    // Each layout starts from the whole control, and the bars then take their thickness out of the
    // view.
    viewRect = Rect{0, 0, width, height};
    // The content's size must be known before deciding which bars to show.
    MeasureContent();
    if (VerticalBarShown()) viewRect.right -= kBarThickness;
    const bool horizontal = HorizontalBarShown();
    if (horizontal) viewRect.bottom -= kBarThickness;
    // The horizontal bar may have made the view short enough to need the vertical bar.
    if (VerticalBarShown()) {
        LayoutVerticalBar();
    } else {
        // Without a vertical bar the content cannot scroll vertically, so it snaps to the top and
        // keeps its height.
        contentRect.bottom -= contentRect.top;
        contentRect.top = 0;
        vUpRect = vDownRect = vTrackRect = vThumbRect = Rect{};
    }
    if (horizontal) {
        LayoutHorizontalBar();
    } else {
        contentRect.right -= contentRect.left;
        contentRect.left = 0;
        hLeftRect = hRightRect = hTrackRect = hThumbRect = Rect{};
    }
    Invalidate();
    UIControl::Layout();
}

void UIPanel::LayoutVerticalBar()
{
    const int32_t right = viewRect.right, bottom = viewRect.bottom;
    vUpRect = Rect{right, 0, width, kArrowLength};
    vDownRect = Rect{right, bottom - kArrowLength, width, bottom};
    vTrackRect = Rect{right, kArrowLength, width, bottom - kArrowLength};
    const int32_t length = contentRect.Height();
    // Content no taller than the view sits at 0; taller content is pulled back so that no empty
    // space shows below it.
    const int32_t top = length <= 0 || length <= viewRect.Height() ? 0 : ClampedStart(contentRect.top, length, bottom);
    contentRect.top = top;
    contentRect.bottom = top + length;
    UpdateVThumb();
}

void UIPanel::LayoutHorizontalBar()
{
    const int32_t right = viewRect.right, bottom = viewRect.bottom;
    hLeftRect = Rect{0, bottom, kArrowLength, height};
    hRightRect = Rect{right - kArrowLength, bottom, right, height};
    hTrackRect = Rect{kArrowLength, bottom, right - kArrowLength, height};
    const int32_t length = contentRect.Width();
    const int32_t left = length <= 0 || length <= viewRect.Width() ? 0 : ClampedStart(contentRect.left, length, right);
    contentRect.left = left;
    contentRect.right = left + length;
    UpdateHThumb();
}

void UIPanel::UpdateVThumb()
{
    // The track spans the view's height less one arrow at each end.
    const Span thumb = ThumbSpan(viewRect.Height(), contentRect.top, contentRect.Height(), kArrowLength,
                                 viewRect.bottom - 2 * kArrowLength);
    vThumbRect = thumb.length > 0 ? Rect{viewRect.right, thumb.start, width, thumb.start + thumb.length} : Rect{};
}

void UIPanel::UpdateHThumb()
{
    const Span thumb = ThumbSpan(viewRect.Width(), contentRect.left, contentRect.Width(), kArrowLength,
                                 viewRect.right - 2 * kArrowLength);
    hThumbRect = thumb.length > 0 ? Rect{thumb.start, viewRect.bottom, thumb.start + thumb.length, height} : Rect{};
}

void UIPanel::ShowVerticalScrollBar()
{
    if (alwaysShowVScrollBar) return;
    alwaysShowVScrollBar = true;
    LayoutThenRepaint(*this);
}

void UIPanel::ScrollToY(int32_t top)
{
    const int32_t length = contentRect.Height(), view = viewRect.Height();
    if (length <= 0 || view >= length) return;
    // The top stays within [view − length, 0]: with content 400 and view 200, −250 becomes −200
    // and 30 becomes 0.
    const int32_t newTop = top > 0 ? 0 : std::max(top, view - length);
    contentRect.top = newTop;
    contentRect.bottom = newTop + length;
    // A hidden bar keeps no thumb.
    if (VerticalBarShown()) UpdateVThumb();
    Invalidate();
}

void UIPanel::ScrollToX(int32_t left)
{
    const int32_t length = contentRect.Width(), view = viewRect.Width();
    if (length <= 0 || view >= length) return;
    const int32_t newLeft = left > 0 ? 0 : std::max(left, view - length);
    contentRect.left = newLeft;
    contentRect.right = newLeft + length;
    if (HorizontalBarShown()) UpdateHThumb();
    Invalidate();
}

void UIPanel::ScrollFromVThumb()
{
    if (vThumbRect.IsEmpty()) return;
    const int32_t length = contentRect.Height();
    // The caller has already moved the thumb; here the content follows it, and the thumb is not
    // recomputed.
    const int32_t top = StartFromThumb(contentRect.top, viewRect.Height(), length, vThumbRect.top, vThumbRect.Height(),
                                       vTrackRect.top, vTrackRect.Height());
    contentRect.top = top;
    contentRect.bottom = top + length;
    Invalidate();
}

void UIPanel::ScrollFromHThumb()
{
    if (hThumbRect.IsEmpty()) return;
    const int32_t length = contentRect.Width();
    const int32_t left = StartFromThumb(contentRect.left, viewRect.Width(), length, hThumbRect.left, hThumbRect.Width(),
                                        hTrackRect.left, hTrackRect.Width());
    contentRect.left = left;
    contentRect.right = left + length;
    Invalidate();
}

Point UIPanel::ToLocal(Point window) const
{
    // Converts window coordinates to panel coordinates by subtracting the panel's origin in the
    // window.
    const Point origin = LocalToWindow(0, 0);
    return Point{window.x - origin.x, window.y - origin.y};
}

bool UIPanel::DispatchLButtonDown(Point point)
{
    // Bar parts take the press before the children see it.
    return PressBarPart(ToLocal(point)) || UIControl::DispatchLButtonDown(point);
}

bool UIPanel::DispatchLButtonDblClk(Point point)
{
    if (!WindowRect().Contains(point)) return false;
    const Point local = ToLocal(point);
    // Inside the view the double click goes to the children. On a bar it acts as another press,
    // and it is taken even where no bar part lies.
    if (viewRect.Contains(local)) return UIControl::DispatchLButtonDblClk(point);
    PressBarPart(local);
    return true;
}

bool UIPanel::PressBarPart(Point local)
{
    const auto startDrag = [&](ScrollPart part, const Rect& thumb) {
        scrollPart = part;
        // The drag works from the press point and the thumb's rectangle at that moment, so later
        // moves are measured from the start, not step by step.
        dragStartPoint = local;
        thumbStartRect = thumb;
        if (Manager()) Manager()->pressedControl = this;
    };
    if (hLeftRect.Contains(local)) {
        scrollPart = PartLeftArrow;
        // An arrow moves the thumb by at most kArrowStep and never past the track's end, and the
        // content follows; with the thumb 3 from the track's left, a press moves it just 3. The
        // arrow's part is set even when nothing moves, so the arrow draws pressed until release.
        if (!hThumbRect.IsEmpty() && hThumbRect.left > hTrackRect.left) {
            hThumbRect = MovedBy(hThumbRect, -std::min(kArrowStep, hThumbRect.left - hTrackRect.left), 0);
            ScrollFromHThumb();
        }
    } else if (hRightRect.Contains(local)) {
        scrollPart = PartRightArrow;
        if (!hThumbRect.IsEmpty() && hThumbRect.right < hTrackRect.right) {
            hThumbRect = MovedBy(hThumbRect, std::min(kArrowStep, hTrackRect.right - hThumbRect.right), 0);
            ScrollFromHThumb();
        }
    } else if (hThumbRect.Contains(local)) {
        startDrag(PartHThumb, hThumbRect);
    } else if (vUpRect.Contains(local)) {
        scrollPart = PartUpArrow;
        if (!vThumbRect.IsEmpty() && vThumbRect.top > vTrackRect.top) {
            vThumbRect = MovedBy(vThumbRect, 0, -std::min(kArrowStep, vThumbRect.top - vTrackRect.top));
            ScrollFromVThumb();
        }
    } else if (vDownRect.Contains(local)) {
        scrollPart = PartDownArrow;
        if (!vThumbRect.IsEmpty() && vThumbRect.bottom < vTrackRect.bottom) {
            vThumbRect = MovedBy(vThumbRect, 0, std::min(kArrowStep, vTrackRect.bottom - vThumbRect.bottom));
            ScrollFromVThumb();
        }
    } else if (vThumbRect.Contains(local)) {
        startDrag(PartVThumb, vThumbRect);
    } else {
        return false;
    }
    return true;
}

bool UIPanel::DispatchMouseMove(Point point)
{
    if (scrollPart == PartHThumb) {
        // The move is clamped so the thumb stays on the track: a thumb from 30 to 80 on a track
        // from 15 to 115 may move between −15 and +35.
        const int32_t d = std::clamp(ToLocal(point).x - dragStartPoint.x, hTrackRect.left - thumbStartRect.left,
                                     hTrackRect.right - thumbStartRect.right);
        hThumbRect = MovedBy(thumbStartRect, d, 0);
        ScrollFromHThumb();
        return true;
    }
    if (scrollPart == PartVThumb) {
        const int32_t d = std::clamp(ToLocal(point).y - dragStartPoint.y, vTrackRect.top - thumbStartRect.top,
                                     vTrackRect.bottom - thumbStartRect.bottom);
        vThumbRect = MovedBy(thumbStartRect, 0, d);
        ScrollFromVThumb();
        return true;
    }
    return UIControl::DispatchMouseMove(point);
}

bool UIPanel::DispatchLButtonUp(Point point)
{
    if (scrollPart != PartNone) {
        // Repaints so the arrow leaves its pressed picture.
        scrollPart = PartNone;
        Invalidate();
    }
    return UIControl::DispatchLButtonUp(point);
}

bool UIPanel::DispatchMouseWheel(uint32_t keyFlags, int32_t delta, Point point)
{
    if (!WindowRect().Contains(point)) return false;
    // A positive delta raises the content start toward 0, which shows earlier content.
    const int32_t step = delta > 0 ? kWheelStep : -kWheelStep;
    const Point local = ToLocal(point);
    // The horizontal bar scrolls only with the pointer over it; elsewhere a vertical thumb, if
    // there is one, takes the wheel.
    if (!hThumbRect.IsEmpty() &&
        (hTrackRect.Contains(local) || hLeftRect.Contains(local) || hRightRect.Contains(local))) {
        ScrollToX(contentRect.left + step);
        return true;
    }
    if (!vThumbRect.IsEmpty()) {
        ScrollToY(contentRect.top + step);
        return true;
    }
    // With no thumb to move, the wheel goes on to the children.
    return UIControl::DispatchMouseWheel(keyFlags, delta, point);
}

void UIPanel::Draw(QPainter& dc, const Rect& rect, const Rect& clip)
{
    // Backgrounds and bars go straight onto dc. The content and children follow through the
    // buffer, and the border is drawn last, on top.
    const Rect view = LocalRectToWindow(viewRect);
    if (backgroundColor != kNoColor) FillBackground(dc, view);
    if (backgroundBitmap != 0) DrawBackgroundImage(dc, view);
    if (HorizontalBarShown()) DrawHScrollBar(dc);
    if (VerticalBarShown()) DrawVScrollBar(dc);
    DrawViewBuffer(dc, view, clip);
    DrawBorder(dc, rect);
}

void UIPanel::DrawViewBuffer(QPainter& dc, const Rect& viewWindow, const Rect& clip)
{
    if (viewRect.IsEmpty()) return;
    // An off-screen image the size of the view, so anything drawn outside the view is cut off.
    QImage buffer(viewRect.Width(), viewRect.Height(), QImage::Format_RGB32);
    if (buffer.isNull()) return;
    buffer.fill(QColor(kListBackground));
    {
        QPainter memory(&buffer);
        // DrawContent receives the view in panel coordinates, whose origin is the buffer's corner.
        DrawContent(memory, viewRect);
        // Children draw in window coordinates, as everywhere else.
        memory.translate(-viewWindow.left, -viewWindow.top);
        const Point origin = LocalToWindow(0, 0);
        // Children outside the view would only be drawn off the buffer.
        const Rect localClip = MovedBy(clip, -origin.x, -origin.y).Intersected(viewRect);
        for (UIControl* child : Children()) {
            if (!child->visible) continue;
            const Rect local{child->x, child->y, child->x + child->width, child->y + child->height};
            // Child positions are panel coordinates, compared against the clip moved into the same
            // frame; the visible part goes back to window coordinates as the child's clip.
            const Rect part = local.Intersected(localClip);
            if (part.IsEmpty()) continue;
            child->Draw(memory, DrawingRect(*child, child->WindowRect()), MovedBy(part, origin.x, origin.y));
        }
    }
    // The finished buffer is copied to the view's place in the window.
    dc.drawImage(QPoint(viewWindow.left, viewWindow.top), buffer);
}

void UIPanel::DrawHScrollBar(QPainter& dc)
{
    TileBitmapResourceGdiPlus(dc, LocalRectToWindow(hTrackRect), kHTrack);
    // Each arrow shows its disabled picture when the content is narrower than the view or already
    // at that edge, its pressed picture while its part is held, and its normal picture otherwise.
    const bool narrow = contentRect.Width() < viewRect.Width();
    const uint32_t left = narrow || contentRect.left == viewRect.left ? kLeftArrowOff
                          : scrollPart == PartLeftArrow               ? kLeftArrowPressed
                                                                      : kLeftArrow;
    const uint32_t right = narrow || contentRect.right == viewRect.right ? kRightArrowOff
                           : scrollPart == PartRightArrow                ? kRightArrowPressed
                                                                         : kRightArrow;
    StretchBitmapResource(dc, LocalRectToWindow(hLeftRect), left);
    StretchBitmapResource(dc, LocalRectToWindow(hRightRect), right);
    if (!hThumbRect.IsEmpty())
        DrawBitmapResourceNineGrid(dc, LocalRectToWindow(hThumbRect), kThumbGrid, kScrollThumbBitmap);
}

void UIPanel::DrawVScrollBar(QPainter& dc)
{
    TileBitmapResourceGdiPlus(dc, LocalRectToWindow(vTrackRect), kVTrack);
    // The same choice of arrow pictures as for the horizontal bar, made along the height.
    const bool shorter = contentRect.Height() < viewRect.Height();
    const uint32_t up = shorter || contentRect.top == viewRect.top ? kUpArrowOff
                        : scrollPart == PartUpArrow                ? kUpArrowPressed
                                                                   : kUpArrow;
    const uint32_t down = shorter || contentRect.bottom == viewRect.bottom ? kDownArrowOff
                          : scrollPart == PartDownArrow                    ? kDownArrowPressed
                                                                           : kDownArrow;
    StretchBitmapResource(dc, LocalRectToWindow(vUpRect), up);
    StretchBitmapResource(dc, LocalRectToWindow(vDownRect), down);
    if (!vThumbRect.IsEmpty())
        DrawBitmapResourceNineGrid(dc, LocalRectToWindow(vThumbRect), kThumbGrid, kScrollThumbBitmap);
}

}  // namespace morvak
