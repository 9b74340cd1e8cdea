/*
 * Lays out the list in three steps that must run in this order. The frame gives the list and
 * scroll-bar rectangles. The item layout sizes items from the sheet's aspect ratio. The scroll-bar
 * step clamps contentTop into the content and sizes the thumb. The visible-item, hit-test and
 * thumb-drag methods then read contentTop and itemHeight, and dragging maps the thumb's place back
 * to contentTop.
 */
#include "printing/jobs/PrintListGeometry.h"

#include <algorithm>
#include <limits>

namespace morvak {

namespace {

// a × b / c for a, b ≥ 0 and c > 0, rounded half up, held within int32.
int32_t ScaleRounded(int64_t a, int64_t b, int64_t c)
{
    // Doubling both terms and adding c rounds half up: 5 × 3 / 2 gives (30 + 2) / 4 = 8.
    const __int128 q = (static_cast<__int128>(a) * b * 2 + c) / (static_cast<__int128>(c) * 2);
    return static_cast<int32_t>(std::min<__int128>(q, std::numeric_limits<int32_t>::max()));
}

int32_t Narrowed(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ComputeItemLayout needs listRect from SetFrame, and PlaceScrollBar needs the content edges it
// sets.
void PrintListGeometry::Arrange(int32_t width, int32_t height, const Content& content)
{
    SetFrame(width, height);
    ComputeItemLayout(content);
    PlaceScrollBar();
}

void PrintListGeometry::SetFrame(int32_t width, int32_t height)
{
    const int32_t barLeft = width - scrollBarWidth;
    listRect = Rect{0, 0, barLeft, height};
    toggleRect = Rect{width - 72, height - 72, width - 40, height - 40};
    upArrowRect = Rect{barLeft, 0, width, scrollBarWidth};
    downArrowRect = Rect{barLeft, height - scrollBarWidth, width, height};
    trackRect = Rect{barLeft, scrollBarWidth, width, height - scrollBarWidth};
}

void PrintListGeometry::ComputeItemLayout(const Content& content)
{
    if (!content.loaded) {
        previewWidth = itemHeight = 0;
        contentRight = contentLeft;
        contentBottom = contentTop;
        return;
    }
    const int32_t listWidth = listRect.Width();
    const int32_t listHeight = listRect.Height();
    previewWidth = listWidth;
    itemHeight = 0;
    if (content.sheetWidth > 0 && content.sheetHeight > 0) {
        // A 410-wide list and a 100 × 50 sheet give 11 + 400 × 50 / 100 = 211. The min keeps the
        // sum within int32.
        const int64_t across = std::max(listWidth - itemPadX, 0);
        itemHeight = itemPadY + std::min(ScaleRounded(across, content.sheetHeight, content.sheetWidth),
                                          std::numeric_limits<int32_t>::max() - itemPadY);
        // A 410 × 211 list and a 50 × 100 sheet give w = 200 × 50 / 100 = 100. Since 110 < 410,
        // items become 110 wide and 211 high.
        if (fitMode) {
            const int64_t down = std::max(listHeight - itemPadY, 0);
            const int64_t w = ScaleRounded(down, content.sheetWidth, content.sheetHeight);
            if (w + itemPadX < previewWidth) {
                previewWidth = static_cast<int32_t>(w + itemPadX);
                itemHeight = listHeight;
            }
        }
    }
    contentRight = contentLeft + previewWidth;
    // This is 64-bit because itemCount × itemHeight passes int32 on long lists.
    contentBottom = contentTop + std::max<int64_t>(content.itemCount, 0) * itemHeight;
}

void PrintListGeometry::PlaceScrollBar()
{
    const int64_t contentHeight = ContentHeight();
    const int64_t listHeight = listRect.Height();
    if (contentHeight <= listHeight) {
        contentTop = 0;
        contentBottom = contentHeight;
        thumbRect = Rect{};
        return;
    }
    // A bottom left above the list's bottom, after a resize or a shorter list, is pulled down to
    // it. The next step then keeps contentTop from rising above 0.
    if (contentBottom < listRect.bottom) {
        contentTop += listRect.bottom - contentBottom;
        contentBottom = listRect.bottom;
    }
    if (contentTop > 0) {
        contentBottom -= contentTop;
        contentTop = 0;
    }
    const int64_t track = trackRect.Height();
    // A 200-high list, 166-high track and 1000-high content give a thumb of 200 × 166 / 1000 = 33.
    // It is held between minThumbHeight and the track's height.
    const int64_t thumb = std::min(std::max(listHeight * track / contentHeight, int64_t{minThumbHeight}), track);
    if (thumb <= 0) {
        thumbRect = Rect{};
        return;
    }
    // Scrolled 400 of 800 hidden pixels, with 166 − 33 = 133 of travel, the thumb sits 66 below
    // the track's top.
    const int64_t top = trackRect.top + -contentTop * (track - thumb) / (contentHeight - listHeight);
    thumbRect = Rect{trackRect.left, Narrowed(top), trackRect.right, Narrowed(top + thumb)};
}

int64_t PrintListGeometry::FirstVisibleItem(int64_t itemCount) const
{
    if (itemHeight <= 0 || itemCount <= 0) return -1;
    int64_t first = -contentTop / itemHeight;
    // When itemCount ends before the scroll position, it steps back by the items one list height
    // holds, rounded up.
    if (first >= itemCount) {
        const int64_t fitting = (std::max(listRect.Height(), 0) + itemHeight - 1) / itemHeight;
        first -= fitting;
    }
    return std::max<int64_t>(first, 0);
}

int64_t PrintListGeometry::LastVisibleItem(int64_t itemCount) const
{
    const int64_t first = FirstVisibleItem(itemCount);
    if (first < 0) return -1;
    // With contentTop −250, itemHeight 100 and a 300-high list, first is 2. last is 2 + (300 − 200
    // + 250) / 100 = 5, partly shown.
    const int64_t last = first + (listRect.Height() - first * itemHeight - contentTop) / itemHeight;
    return std::min(last, itemCount - 1);
}

Rect PrintListGeometry::ItemRect(int64_t index) const
{
    const int32_t listWidth = listRect.Width();
    int64_t left = contentLeft;
    // A 410-wide list and a 110-wide preview shift items 150 right.
    if (fitMode && previewWidth < listWidth) left += (listWidth - previewWidth) / 2;
    const int64_t top = contentTop + index * itemHeight;
    return Rect{Narrowed(left), Narrowed(top), Narrowed(left + previewWidth), Narrowed(top + itemHeight)};
}

int64_t PrintListGeometry::ItemAt(int32_t y, int64_t itemCount) const
{
    if (itemHeight <= 0) return -1;
    // Subtracting contentTop, which is 0 or negative, turns the control's y into an offset into
    // the content.
    const int64_t offset = y - contentTop;
    if (offset < 0) return -1;
    const int64_t index = offset / itemHeight;
    return index < itemCount ? index : -1;
}

bool PrintListGeometry::MoveThumbBy(int32_t dy)
{
    if (!HasThumb()) return false;
    return MoveThumbTo(Narrowed(int64_t{thumbRect.top} + dy));
}

bool PrintListGeometry::MoveThumbTo(int32_t top)
{
    if (!HasThumb()) return false;
    const int32_t height = thumbRect.Height();
    // Clamped so the whole thumb stays in the track. An unchanged place leaves contentTop alone.
    const int32_t placed = std::max(std::min(top, trackRect.bottom - height), trackRect.top);
    if (placed == thumbRect.top) return false;
    thumbRect.top = placed;
    thumbRect.bottom = placed + height;
    ScrollToThumb();
    return true;
}

void PrintListGeometry::ScrollToThumb()
{
    const int64_t travel = trackRect.Height() - thumbRect.Height();
    if (!HasThumb() || travel <= 0) return;
    const int64_t height = ContentHeight();
    const int64_t hidden = height - listRect.Height();
    // Thumb 66 down with travel 133 and 800 hidden gives contentTop = −66 × 800 / 133 = −396,
    // truncated.
    contentTop = -(int64_t{thumbRect.top} - trackRect.top) * hidden / travel;
    contentBottom = contentTop + height;
}

void PrintListGeometry::ScrollItemToTop(int64_t index)
{
    const int64_t height = ContentHeight();
    if (height <= listRect.Height()) return;
    // Nothing clamps here. A late index can leave a gap at the bottom until the next layout's
    // PlaceScrollBar.
    contentTop = -(index * itemHeight);
    contentBottom = contentTop + height;
}

bool PrintListGeometry::CanScrollUp() const
{
    return ContentHeight() > listRect.Height() && contentTop < 0;
}

bool PrintListGeometry::CanScrollDown() const
{
    return ContentHeight() > listRect.Height() && contentBottom > listRect.bottom;
}

std::string PrintListGeometry::toString() const
{
    return "list " + listRect.toString() + " item " + std::to_string(previewWidth) + " x " +
           std::to_string(itemHeight) + (fitMode ? " fit" : "") + " content " + std::to_string(contentTop) + ".." +
           std::to_string(contentBottom) + " thumb " + thumbRect.toString();
}

}  // namespace morvak
