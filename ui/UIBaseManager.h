#pragma once
// Host of one control tree: holds the root and the controls that play a role, turns the host
// window's messages (window client coordinates) into the routes of UIControl and paints the tree.
// UIManager binds it to a QWidget; tests give it a recording stand-in.
//
// The role pointers are not owning. Controls take roles through their routes; the host sets
// rootControl and popupControl; a control's destructor clears every role that refers to it.

#include <QPainter>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace morvak {

class UIControl;

class UIBaseManager {
public:
    UIBaseManager() = default;
    UIBaseManager(const UIBaseManager&) = delete;
    UIBaseManager& operator=(const UIBaseManager&) = delete;
    // Deletes the owned controls; controls still in the root or popup tree are detached (they then
    // ask nothing of a manager) so that they may be deleted later.
    virtual ~UIBaseManager();

    // Gives the root this size and lays the tree out with painting off, then repaints once.
    // Nothing without a root.
    virtual void SetSize(int32_t width, int32_t height);
    // Root, the dragged control's half-transparent copy at the mouse offset, popup, tooltip. Only
    // clip is used.
    virtual void Paint(QPainter& dc, const Rect& client, const Rect& clip);
    virtual int GetDpiX() const = 0;
    virtual int GetDpiY() const = 0;
    // Both do nothing while paintEnabled is false or without a host.
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const Rect* rect) = 0;
    // Client point to screen coordinates; false without a host.
    virtual bool ClientToScreen(Point* point) const = 0;
    virtual bool IsAltDown() const = 0;
    virtual bool IsCtrlDown() const = 0;
    virtual bool IsShiftDown() const = 0;
    // Milliseconds on the clock the host's timer ticks with; wraps at 2^32.
    virtual uint32_t CurrentTick() const;

    // Keyboard: the focused control (even hidden or disabled), then the popup, then the root.
    bool OnKeyDown(uint32_t key, uint32_t shiftState);
    bool OnKeyUp(uint32_t key, uint32_t shiftState);
    bool OnChar(char16_t character);
    // With a popup open, a press goes to it alone; a press outside it only closes it. A press
    // still held from before ends first (EndLostPress).
    void OnLButtonDown(Point point);
    // Ends a drag, then releases (and perhaps clicks) the pressed control.
    void OnLButtonUp(Point point);
    // Leaving every control ends the hover with a leave at (-1, -1) and hides the tooltip.
    void OnMouseMove(Point point);
    void OnLButtonDblClk(Point point);
    // Ends a press whose release went to another window (a dialog that the press or a double click
    // opened): the dragged control ends its drag and the pressed control its press where the mouse
    // was last seen, without a click. Hosts call it for a move with the left button up.
    void EndLostPress();
    bool OnMouseWheel(uint32_t keyFlags, int32_t delta, Point point);
    // The root's timer route; at least 501 ms after the hover began the hovered control's tooltip shows.
    void OnTimer(uint32_t timerId, uint32_t tick);

    // Takes ownership of a loose control (null is ignored).
    void AddOwnedControl(UIControl* control);
    // Lays the tree out with painting off, then repaints once; nothing without a root.
    void Relayout();

    bool paintEnabled = true;
    uint32_t hoverTick = 0;  // when the hovered control last changed
    Point pressPoint;        // the last left-button press
    Point mousePoint;        // the last mouse move
    UIControl* tooltipControl = nullptr;
    UIControl* popupControl = nullptr;
    UIControl* focusedControl = nullptr;
    UIControl* pressedControl = nullptr;
    UIControl* hoveredControl = nullptr;
    UIControl* draggedControl = nullptr;
    UIControl* rootControl = nullptr;

private:
    // Focused control, popup, root: the first that takes the key ends the search.
    template <typename Route>
    bool RouteKeyboard(Route route);
    static void DetachTree(UIControl* control);
    void LayoutRootWithoutPainting();
    void PaintControl(QPainter& dc, UIControl& control, const Rect& clip);
    void PaintDragCopy(QPainter& dc, const Rect& clip);

    std::vector<UIControl*> ownedControls_;
};

}  // namespace morvak
