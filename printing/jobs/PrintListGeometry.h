#pragma once
// Where the print list puts things, in control-local pixels: the items as scaled sheet pictures one
// under the other in the list area, the vertical scroll bar at the right edge (two arrows, the track
// and the thumb) and the fit-mode toggle near the bottom-right corner. Plain integer arithmetic; the
// control paints and scrolls through it.
//
// The content (every item, one under the other) is scrolled by moving contentTop, which is 0 or
// negative; its coordinates are 64-bit, since many items of great height pass 2^31 pixels. The
// thumb's height and place mirror the share of the content shown.

#include <cstdint>
#include <string>

#include "platform/Geometry.h"

namespace morvak {

class PrintListGeometry {
public:
    // What the list shows: a sheet (in label units) repeated itemCount times.
    struct Content {
        bool loaded = false;
        int64_t sheetWidth = 0;
        int64_t sheetHeight = 0;
        int64_t itemCount = 0;
    };

    // Lays out a control of width × height: the frame, the items, then the scroll bar.
    void Arrange(int32_t width, int32_t height, const Content& content);
    // listRect, the toggle button and the scroll-bar parts for a control of width × height.
    void SetFrame(int32_t width, int32_t height);
    // previewWidth, itemHeight and the content's right and bottom edges. Without a label, or with a
    // sheet that has no width or height, the items have height 0.
    void ComputeItemLayout(const Content& content);
    // Keeps the scroll position within the content and places the thumb; no thumb when the content
    // fits the list.
    void PlaceScrollBar();

    // The first item at least partly in view, or -1 when there is none.
    int64_t FirstVisibleItem(int64_t itemCount) const;
    // The last item in view (at most itemCount - 1), or -1 when there is none.
    int64_t LastVisibleItem(int64_t itemCount) const;
    // Where item index is drawn: centred across the list when fit mode made the items narrower.
    Rect ItemRect(int64_t index) const;
    // The item at height y of the control, or -1 when no item lies there.
    int64_t ItemAt(int32_t y, int64_t itemCount) const;

    // Moves the thumb by dy pixels within the track and scrolls after it; false, nothing changed,
    // without a thumb or when it is already at that end.
    bool MoveThumbBy(int32_t dy);
    // Puts the thumb's top at top (held within the track) and scrolls after it; false when it did
    // not move.
    bool MoveThumbTo(int32_t top);
    // Sets contentTop from the thumb's place in the track.
    void ScrollToThumb();
    // Scrolls item index to the top of the list when the content is taller than the list; the
    // caller then lays out again, which keeps the position within the content.
    void ScrollItemToTop(int64_t index);

    bool HasThumb() const { return !thumbRect.IsEmpty(); }
    int64_t ContentHeight() const { return contentBottom - contentTop; }
    bool CanScrollUp() const;
    bool CanScrollDown() const;
    // The scroll-bar column: arrows, track and thumb.
    bool OnScrollBar(Point local) const { return local.x >= listRect.right; }

    // The geometry as text, for test messages.
    std::string toString() const;

    int32_t scrollBarWidth = 17;  // width of the bar, and height of each arrow
    int32_t labelInset = 1;       // the label picture's clip is this much smaller than the picture
    int32_t itemPadX = 10;        // taken from each item's width around its sheet picture
    int32_t itemPadY = 11;        // taken from each item's height
    int32_t minThumbHeight = 16;

    bool fitMode = true;  // one item fills the list's height when that makes it narrower than the list
    int32_t previewWidth = 0;
    int32_t itemHeight = 0;
    Rect listRect;
    Rect toggleRect;
    Rect upArrowRect;
    Rect downArrowRect;
    Rect trackRect;
    Rect thumbRect;  // empty when everything fits
    int64_t contentLeft = 0;
    int64_t contentTop = 0;  // 0 or negative when scrolled
    int64_t contentRight = 0;
    int64_t contentBottom = 0;
};

}  // namespace morvak
