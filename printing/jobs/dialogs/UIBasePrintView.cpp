// The print list's layout, scrolling and mouse handling.

#include <algorithm>

#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UIBaseManager.h"

namespace morvak {

namespace {

// Amount passed to MoveThumbBy for each arrow press or wheel step; arrows and wheel share it.
constexpr int32_t kArrowStep = 10;

// Label widths (or heights) across a sheet with the gaps between them and both margins; counts
// below 1 count as 1.
int64_t SheetLength(int32_t count, int32_t length, int32_t gap, int32_t margin1, int32_t margin2)
{
    // Example: 3 labels 50 long with gap 5 and margins 2 and 3 give 150 + 10 + 5 = 165; a count of
    // 0 gives 50 + 5 = 55, with no gap. The 64-bit product keeps large counts from overflowing.
    const int64_t n = std::max(count, 1);
    return n * length + (n - 1) * gap + margin1 + margin2;
}

}  // namespace

PrintListGeometry::Content UIBasePrint::ListContent() const
{
    return PrintListGeometry::Content{
        loaded_,
        SheetLength(paper_.columns, paper_.width, paper_.columnGap, paper_.leftMargin, paper_.rightMargin),
        SheetLength(paper_.rows, paper_.height, paper_.rowGap, paper_.topMargin, paper_.bottomMargin),
        ItemCount(),
    };
}

// Subtracts the control's window origin: origin (100, 40) and click (130, 55) give (30, 15).
Point UIBasePrint::ToLocal(Point window) const
{
    const Point origin = LocalToWindow(0, 0);
    return Point{window.x - origin.x, window.y - origin.y};
}

void UIBasePrint::Layout()
{
    UIControl::Layout();
    // The frame is set before the item layout, and the scroll bar is placed only after both.
    geometry_.SetFrame(width, height);
    ComputeItemLayout();
    geometry_.PlaceScrollBar();
    Invalidate();
}

void UIBasePrint::ComputeItemLayout()
{
    geometry_.ComputeItemLayout(ListContent());
}

int UIBasePrint::FirstVisibleItem() const
{
    return static_cast<int>(geometry_.FirstVisibleItem(ItemCount()));
}

int UIBasePrint::LastVisibleItem() const
{
    return static_cast<int>(geometry_.LastVisibleItem(ItemCount()));
}

bool UIBasePrint::MoveThumbBy(int32_t dy)
{
    if (!geometry_.MoveThumbBy(dy)) return false;
    Invalidate();
    return true;
}

void UIBasePrint::ScrollToThumb()
{
    geometry_.ScrollToThumb();
    Invalidate();
}

void UIBasePrint::ScrollItemToTop(int index)
{
    geometry_.ScrollItemToTop(index);
    // A full Layout runs, not just a repaint, so the new scroll position reaches item and scroll
    // bar placement.
    Layout();
}

void UIBasePrint::RelayoutAll()
{
    UIBaseManager* manager = Manager();
    if (!manager) {
        Layout();
        return;
    }
    // Painting is off during the relayout, then put back to its earlier value rather than forced
    // on; one InvalidateAll follows. Without a manager, only Layout runs.
    const bool painting = manager->paintEnabled;
    manager->paintEnabled = false;
    Layout();
    manager->paintEnabled = painting;
    manager->InvalidateAll();
}

void UIBasePrint::OnMouseDown(Point point)
{
    const Point local = ToLocal(point);
    // The first matching area wins: up arrow, down arrow, thumb, then the toggle.
    if (geometry_.upArrowRect.Contains(local)) {
        mouseState = kMouseOnUpArrow;
        MoveThumbBy(-kArrowStep);
        Invalidate();
    } else if (geometry_.downArrowRect.Contains(local)) {
        mouseState = kMouseOnDownArrow;
        MoveThumbBy(kArrowStep);
        Invalidate();
    } else if (geometry_.thumbRect.Contains(local)) {
        mouseState = kMouseDragsThumb;
        // The thumb's rectangle and the press point are kept so OnMouseMove can offset from them.
        dragThumbRect = geometry_.thumbRect;
        dragStartX = local.x;
        dragStartY = local.y;
        Invalidate();
    } else if (geometry_.toggleRect.Contains(local)) {
        geometry_.fitMode = !geometry_.fitMode;
        RelayoutAll();
    }
}

void UIBasePrint::OnMouseMove(Point point)
{
    if (mouseState != kMouseDragsThumb) return;
    // Example: thumb top 40, press at y 50, pointer now at y 65 gives 40 + 15 = 55; the 64-bit sum
    // is clamped into int32 range.
    const int64_t top = int64_t{dragThumbRect.top} + ToLocal(point).y - dragStartY;
    if (geometry_.MoveThumbTo(static_cast<int32_t>(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX)))) Invalidate();
}

void UIBasePrint::OnMouseUp(Point /*point*/)
{
    // Only a press on an arrow or the thumb leaves idle, so only those need a repaint here.
    if (mouseState == kMouseIdle) return;
    mouseState = kMouseIdle;
    Invalidate();
}

bool UIBasePrint::OnMouseWheel(uint32_t /*keyFlags*/, int32_t delta, Point /*point*/)
{
    // Without a thumb the wheel is reported unhandled; a negative delta moves the thumb down.
    if (!geometry_.HasThumb()) return false;
    MoveThumbBy(delta < 0 ? kArrowStep : -kArrowStep);
    return true;
}

void UIBasePrint::OnDbClick(Point point)
{
    const Point local = ToLocal(point);
    // The scroll bar and the toggle are buttons: their double clicks open no item.
    if (geometry_.OnScrollBar(local) || geometry_.toggleRect.Contains(local)) return;
    if (!itemDbClickListener || inputFields_.empty() || ItemCount() == 0) return;
    // A negative index means no item lies at that height.
    const int64_t index = geometry_.ItemAt(local.y, ItemCount());
    if (index >= 0) itemDbClickListener->OnDataItemDbClick(this, static_cast<int>(index));
}

uint32_t UIBasePrint::UpArrowBitmap() const
{
    if (!geometry_.CanScrollUp()) return kUpArrowOff;
    // Only the up arrow has a held bitmap; the down arrow shows just on or off.
    return mouseState == kMouseOnUpArrow ? kUpArrowHeld : kUpArrow;
}

uint32_t UIBasePrint::DownArrowBitmap() const
{
    return geometry_.CanScrollDown() ? kDownArrow : kDownArrowOff;
}

}  // namespace morvak
