#pragma once
// Base of the retained-mode controls. Controls are not windows: a tree of them lives inside one host
// window whose manager (UIBaseManager) hands every message to the root. Each route visits the
// children from the last added to the first (the last added is on top) and stops at the first that
// handles the message; then the control offers it to its own hook and listener.
//
// Geometry is in pixels: x and y are relative to the parent (the root's to the host's client area);
// hit tests and painting use window coordinates, see WindowRect(). Colours are 0x00BBGGRR with
// kNoColor meaning none; bitmaps are resource ids (ResourceTable.h), 0 meaning none.
//
// A parent owns its children; listeners, the parent and the manager are never owned. Deleting a
// control clears every manager role that refers to it and takes it out of its parent's list. A tree
// that outlives its manager is detached by the manager's destructor and can then be deleted safely.
//
// Subclasses override the hooks (OnMouseDown, DrawContent …) rather than the routes; hooks and
// routes are public so that owners and tests may call them.

#include <QPainter>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"
#include "ui/UIGeometry.h"
#include "ui/UIListeners.h"

namespace morvak {

class UIBaseManager;

constexpr uint32_t kNoColor = 0xFF000000u;

// How the parent's dock layout places a child. Other values leave the child where it is.
enum DockKind : int32_t { DockNone = 0, DockLeft = 1, DockTop = 2, DockRight = 3, DockBottom = 4, DockFill = 5 };

class UIControl {
public:
    explicit UIControl(UIBaseManager* manager);
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;
    virtual ~UIControl();

    // Deletes every child and empties the list.
    virtual void RemoveAllChildren();
    // Dock layout of the visible children inside the padding, first to last, then each child's own
    // Layout. A fill child takes the free area at its turn and leaves it unchanged. Sizes are not clamped.
    virtual void Layout();
    // Stores the size; no layout, no repaint.
    virtual void SetSize(int32_t width, int32_t height);
    virtual void SetEnabled(bool enabled);
    // OnChanged, then the changed listener.
    virtual void NotifyChanged();

    // Routes. Keys go to visible children without a hit test; button routes skip disabled children.
    virtual bool DispatchKeyDown(uint32_t key, uint32_t shiftState);
    virtual bool DispatchKeyUp(uint32_t key, uint32_t shiftState);
    virtual bool DispatchChar(char16_t character);
    // The innermost control hit becomes the pressed (and, when draggable, the dragged) control and
    // takes the focus when focusable.
    virtual bool DispatchLButtonDown(Point point);
    // A click reaches only the pressed control, and only when released over it.
    virtual bool DispatchLButtonUp(Point point);
    // The dragged and the pressed control keep the mouse; otherwise the innermost control hit becomes
    // the hovered one (leave on the old before enter on the new, hover tick reset, tooltip hidden).
    virtual bool DispatchMouseMove(Point point);
    virtual void DispatchMouseEnter(Point point);
    virtual void DispatchMouseLeave(Point point);
    virtual void PerformClick(Point point);
    virtual bool DispatchLButtonDblClk(Point point);
    virtual bool DispatchMouseWheel(uint32_t keyFlags, int32_t delta, Point point);
    // Every visible child, last to first, then OnTimer; nothing stops it.
    virtual void DispatchTimer(uint32_t timerId, uint32_t tick);

    // Background colour, background bitmap, DrawContent, the children, then the border over them.
    // rect is where the control draws, clip the part of the window being painted.
    virtual void Draw(QPainter& dc, const Rect& rect, const Rect& clip);
    virtual void DrawTooltip(QPainter& dc, const Rect& area, Point mouse);

    // Hooks: nothing in the base unless a result is given.
    virtual void OnChanged() {}
    virtual void OnReserved() {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual bool AcceptChild(UIControl* child);
    virtual bool OnKeyDown(uint32_t /*key*/, uint32_t /*shiftState*/) { return false; }
    virtual bool OnKeyUp(uint32_t /*key*/, uint32_t /*shiftState*/) { return false; }
    virtual bool OnChar(char16_t /*character*/) { return false; }
    virtual void OnMouseDown(Point /*point*/) {}
    virtual void OnMouseUp(Point /*point*/) {}
    virtual void OnMouseMove(Point /*point*/) {}
    virtual void OnDragBegin(Point /*point*/) {}
    virtual void OnDragMove(Point /*point*/) {}
    virtual void OnDragEnd(Point /*point*/) {}
    virtual void OnMouseEnter(Point /*point*/) {}
    virtual void OnMouseLeave(Point /*point*/) {}
    virtual void OnClick(Point /*point*/) {}
    virtual void OnDbClick(Point /*point*/) {}
    virtual bool OnMouseWheel(uint32_t /*keyFlags*/, int32_t /*delta*/, Point /*point*/) { return false; }
    // The background bitmap stretched over rect, or as a nine-grid when nineGrid is not empty.
    virtual void DrawBackgroundImage(QPainter& dc, const Rect& rect);
    virtual void FillBackground(QPainter& dc, const Rect& rect);
    virtual void OnTimer(uint32_t /*timerId*/, uint32_t /*tick*/) {}
    // Each control draws its own face here.
    virtual void DrawContent(QPainter& /*dc*/, const Rect& /*rect*/) {}
    // The tooltip text in a pale yellow box 20 pixels from the mouse, on the side of area with more room.
    virtual void DrawTooltipBox(QPainter& dc, const Rect& area, Point mouse);
    // Visible children first to last whose window rectangle meets clip, each into its window
    // rectangle less its padding.
    virtual void DrawChildren(QPainter& dc, const Rect& rect, const Rect& clip);
    // The unfilled border rectangle over rect, borderWidth wide in borderColor; nothing when the
    // width is 0 or less.
    void DrawBorder(QPainter& dc, const Rect& rect);

    // Appends child (taking ownership) when AcceptChild agrees, then tells the child-added listener.
    // False when refused or null: the caller keeps the child. The child must share this manager.
    bool AddChild(UIControl* child);
    // Adds the x and y of this control and of every ancestor.
    Point LocalToWindow(int32_t localX, int32_t localY) const;
    Rect LocalRectToWindow(const Rect& local) const;
    // (origin, origin + size) with origin = LocalToWindow(0, 0); every hit test uses it.
    Rect WindowRect() const;
    // Asks the manager to repaint the window rectangle.
    void Invalidate();

    UIControl* Parent() const { return parent_; }
    const std::vector<UIControl*>& Children() const { return children_; }
    UIBaseManager* Manager() const { return manager_; }

    bool visible = true;
    bool enabled = true;     // disabled controls miss the button routes but still get keys, moves, wheel, timer
    bool draggable = false;  // a press starts a drag; the manager paints a translucent copy under the mouse
    bool focusable = true;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 100;
    int32_t height = 100;
    int32_t preferredWidth = 100;
    int32_t preferredHeight = 100;
    int32_t borderWidth = 0;  // 0 or less: no border
    uint32_t borderColor = kNoColor;
    int32_t id = 0;  // the owner's number for telling its controls apart
    LOGFONTW font;   // height 14, weight 400, "Arial"
    Edges margin;    // kept around the control by the parent's dock layout
    Edges padding;   // kept inside by the own dock layout; also taken off the drawing rectangle
    uint32_t backgroundColor = kNoColor;
    uint32_t backgroundBitmap = 0;
    Rect nineGrid;  // in bitmap pixels; empty: the bitmap is stretched whole
    int32_t dock = DockNone;

    OnChildAddedListener* childAddedListener = nullptr;
    OnKeyDownListener* keyDownListener = nullptr;
    OnKeyUpListener* keyUpListener = nullptr;
    OnCharListener* charListener = nullptr;
    OnMouseDownListener* mouseDownListener = nullptr;
    OnMouseUpListener* mouseUpListener = nullptr;
    OnMouseMoveListener* mouseMoveListener = nullptr;
    OnMouseDragListener* dragListener = nullptr;
    OnMouseEnterListener* mouseEnterListener = nullptr;
    OnMouseLeaveListener* mouseLeaveListener = nullptr;
    OnMouseWheelListener* wheelListener = nullptr;
    OnClickListener* clickListener = nullptr;
    OnDbClickListener* dbClickListener = nullptr;
    OnChangedListener* changedListener = nullptr;

    QString tooltip;

private:
    friend class UIBaseManager;

    // Offers a message to the visible (for button routes also enabled) children, last to first;
    // true as soon as one takes it.
    template <typename Route>
    bool RouteToChildren(bool enabledOnly, Route route);
    void BecomePressed();
    void TakeFocus();
    void BecomeHovered(Point point);

    UIControl* parent_ = nullptr;
    std::vector<UIControl*> children_;
    UIBaseManager* manager_;
};

// rect less the control's padding at each side: where the manager and DrawChildren have it draw.
Rect DrawingRect(const UIControl& control, const Rect& windowRect);

}  // namespace morvak
