#pragma once
// A control that shows content larger than itself through a view, with bitmap scroll bars, arrow,
// thumb and wheel scrolling. The panel has no content of its own: subclasses report the content's
// size in MeasureContent and draw it in DrawContent, which runs on an off-screen buffer of the view
// filled with #EDEDED, in panel-local coordinates. Children are drawn over the content into the
// same buffer, so they are cut at the view's edges.
//
// All rectangles here are panel-local. viewRect always starts at (0, 0); contentRect is in view
// coordinates and its left and top are the scroll origin (0 or negative). An empty thumb means the
// content cannot be scrolled on that axis: arrows and wheel leave it alone.

#include <cstdint>

#include "ui/UIControl.h"

namespace morvak {

class UIPanel : public UIControl {
public:
    // Bar parts that a press can hold (scrollPart).
    enum ScrollPart : int32_t {
        PartNone = 0,
        PartLeftArrow = 1,
        PartUpArrow = 2,
        PartRightArrow = 3,
        PartDownArrow = 4,
        PartHThumb = 5,
        PartVThumb = 6,
    };

    static constexpr int32_t kBarThickness = 15;
    static constexpr int32_t kArrowLength = 16;
    static constexpr int32_t kMinThumbLength = 16;
    static constexpr int32_t kArrowStep = 10;  // pixels of thumb travel per arrow press
    static constexpr int32_t kWheelStep = 30;  // pixels of content per wheel notch

    // Lays out once.
    explicit UIPanel(UIBaseManager* manager);

    // View reset to the whole panel, MeasureContent, bars decided and placed, scroll origin clamped
    // to the new sizes, then the children's dock layout.
    void Layout() override;
    // Background over the view, the bars, the buffered content and children, the border.
    void Draw(QPainter& dc, const Rect& rect, const Rect& clip) override;
    // Arrows step the thumb, a press on a thumb starts a drag (the panel becomes the pressed control);
    // anything else goes to the children and the control itself.
    bool DispatchLButtonDown(Point point) override;
    // A double click on the bars is theirs: an arrow steps again, and neither the control's hook nor
    // its double-click listener hears of it.
    bool DispatchLButtonDblClk(Point point) override;
    bool DispatchLButtonUp(Point point) override;
    bool DispatchMouseMove(Point point) override;
    // Over the horizontal bar it scrolls x; elsewhere y when that can scroll; otherwise the children
    // and the control get it.
    bool DispatchMouseWheel(uint32_t keyFlags, int32_t delta, Point point) override;

    // Sets contentRect's right and bottom from the content's size, keeping its left and top:
    // right = left + width, bottom = top + height. Runs while viewRect is the whole panel.
    virtual void MeasureContent() {}

    // Makes the vertical bar permanent and re-lays out with painting off, then repaints the window.
    void ShowVerticalScrollBar();
    // Move the scroll origin, clamped so that the content fills the view; nothing when it fits.
    void ScrollToX(int32_t left);
    void ScrollToY(int32_t top);
    // The content origin that matches the thumb's place on its track.
    void ScrollFromHThumb();
    void ScrollFromVThumb();
    void DrawHScrollBar(QPainter& dc);
    void DrawVScrollBar(QPainter& dc);

    // Whether each bar shows for the current view and content.
    bool HorizontalBarShown() const;
    bool VerticalBarShown() const;

    Rect viewRect;
    Rect contentRect;
    bool alwaysShowHScrollBar = false;
    bool alwaysShowVScrollBar = false;
    bool autoHScrollBar = true;
    bool autoVScrollBar = true;
    Rect vUpRect, vDownRect, vTrackRect, vThumbRect;
    Rect hLeftRect, hRightRect, hTrackRect, hThumbRect;
    int32_t scrollPart = PartNone;
    Rect thumbStartRect;
    Point dragStartPoint;

private:
    // The press of a bar part (arrow step or thumb-drag start); false when no part is hit.
    bool PressBarPart(Point local);
    void LayoutVerticalBar();
    void LayoutHorizontalBar();
    void UpdateVThumb();
    void UpdateHThumb();
    Point ToLocal(Point window) const;
    void DrawViewBuffer(QPainter& dc, const Rect& viewWindow, const Rect& clip);
};

}  // namespace morvak
