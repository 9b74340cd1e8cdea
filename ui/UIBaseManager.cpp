/*
 * Turns the host window's input into calls on a tree of UIControl objects and paints that tree.
 * Keyboard input tries the focused control, then the popup, then the root. Mouse input is steered
 * by the role pointers that controls set on the manager (pressed, dragged, hovered) and by an open
 * popup, which gets presses first. mousePoint and pressPoint are kept here and read later by the
 * drag copy, EndLostPress and the tooltip. Layout runs with paintEnabled off, so that one
 * InvalidateAll follows it.
 */
#include "ui/UIBaseManager.h"

#include <QImage>
#include <chrono>
#include <utility>

#include "ui/UIControl.h"

namespace morvak {

UIBaseManager::~UIBaseManager()
{
    // The vector is emptied before any delete starts, so ownedControls_ never holds a pointer to a
    // control whose destructor is running.
    std::vector<UIControl*> owned;
    owned.swap(ownedControls_);
    for (UIControl* control : owned) delete control;
    // Each remaining tree gets manager_ cleared, so a control deleted after this manager skips the
    // role clearing in ~UIControl.
    for (UIControl* role :
         {tooltipControl, popupControl, focusedControl, pressedControl, hoveredControl, draggedControl, rootControl})
        DetachTree(role);
}

void UIBaseManager::DetachTree(UIControl* control)
{
    // Stopping at a null manager_ keeps a subtree reached through two roles from being walked
    // twice, such as a focused control inside the root.
    if (control == nullptr || control->manager_ == nullptr) return;
    control->manager_ = nullptr;
    for (UIControl* child : control->children_) DetachTree(child);
}

uint32_t UIBaseManager::CurrentTick() const
{
    using namespace std::chrono;
    // Truncating to 32 bits makes the count wrap; the unsigned subtraction in OnTimer still gives
    // the right elapsed time across the wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void UIBaseManager::SetSize(int32_t width, int32_t height)
{
    if (!rootControl) return;
    rootControl->SetSize(width, height);
    LayoutRootWithoutPainting();
}

void UIBaseManager::Relayout()
{
    if (rootControl) LayoutRootWithoutPainting();
}

void UIBaseManager::LayoutRootWithoutPainting()
{
    // Callers must have checked rootControl. With paintEnabled off, invalidations made during
    // SetSize or Layout do nothing, and one full repaint follows.
    paintEnabled = false;
    rootControl->Layout();
    paintEnabled = true;
    InvalidateAll();
}

void UIBaseManager::AddOwnedControl(UIControl* control)
{
    if (control) ownedControls_.push_back(control);
}

template <typename Route>
bool UIBaseManager::RouteKeyboard(Route route)
{
    // A false from the focused control or the popup lets the key go on; only the root's answer is
    // returned as it is.
    if (focusedControl && route(*focusedControl)) return true;
    if (popupControl && popupControl->visible && popupControl->enabled && route(*popupControl)) return true;
    if (rootControl && rootControl->visible && rootControl->enabled) return route(*rootControl);
    return false;
}

bool UIBaseManager::OnKeyDown(uint32_t key, uint32_t shiftState)
{
    return RouteKeyboard([&](UIControl& c) { return c.DispatchKeyDown(key, shiftState); });
}

bool UIBaseManager::OnKeyUp(uint32_t key, uint32_t shiftState)
{
    return RouteKeyboard([&](UIControl& c) { return c.DispatchKeyUp(key, shiftState); });
}

bool UIBaseManager::OnChar(char16_t character)
{
    return RouteKeyboard([&](UIControl& c) { return c.DispatchChar(character); });
}

void UIBaseManager::OnLButtonDown(Point point)
{
    // Ending a leftover press first keeps the roles from still naming a control of an earlier
    // press when this press sets them.
    EndLostPress();
    // This is the drag origin: PaintDragCopy shifts the copy by mousePoint minus pressPoint.
    pressPoint = point;
    if (popupControl) {
        // Closing only nulls the pointer; the press that closes the popup never reaches the root.
        if (!popupControl->DispatchLButtonDown(point)) {
            popupControl = nullptr;
            InvalidateAll();
        }
        return;
    }
    if (rootControl && rootControl->visible && rootControl->enabled) rootControl->DispatchLButtonDown(point);
}

void UIBaseManager::OnLButtonUp(Point point)
{
    // A draggable control holds both roles. Its first release call sees it dragged and only ends
    // the drag; with draggedControl cleared, the second call takes the pressed path, giving
    // OnMouseUp and, inside its rect, a click.
    if (draggedControl) {
        draggedControl->DispatchLButtonUp(point);
        draggedControl = nullptr;
        InvalidateAll();
    }
    if (pressedControl) {
        pressedControl->DispatchLButtonUp(point);
        pressedControl = nullptr;
        // A held press takes the release alone; neither popup nor root sees it.
        return;
    }
    if (popupControl && popupControl->DispatchLButtonUp(point)) return;
    if (rootControl && rootControl->visible && rootControl->enabled) rootControl->DispatchLButtonUp(point);
}

void UIBaseManager::EndLostPress()
{
    // The roles go first, so that a control the hooks delete is not reached through them.
    if (UIControl* dragged = std::exchange(draggedControl, nullptr)) {
        dragged->OnDragEnd(mousePoint);
        InvalidateAll();
    }
    // OnMouseUp is called directly, not through DispatchLButtonUp, so no mouse-up listener and no
    // click run.
    if (UIControl* pressed = std::exchange(pressedControl, nullptr)) pressed->OnMouseUp(mousePoint);
}

void UIBaseManager::OnMouseMove(Point point)
{
    // Stored before routing, so the drag copy and EndLostPress use the newest position.
    mousePoint = point;
    if (draggedControl) {
        const bool handled = draggedControl->DispatchMouseMove(point);
        // Repaints on every drag move because the half-transparent copy follows the mouse.
        InvalidateAll();
        if (handled) return;
    }
    if (pressedControl && pressedControl->DispatchMouseMove(point)) return;
    if (popupControl && popupControl->DispatchMouseMove(point)) return;
    // The root is not checked for enabled here, so disabled controls can still be hovered.
    if (rootControl && rootControl->visible && rootControl->DispatchMouseMove(point)) return;
    // Over no control.
    if (UIControl* hovered = hoveredControl) hovered->DispatchMouseLeave(Point{-1, -1});
    hoveredControl = nullptr;
    // Repaints only when a tooltip was showing.
    if (tooltipControl) {
        tooltipControl = nullptr;
        InvalidateAll();
    }
}

void UIBaseManager::OnLButtonDblClk(Point point)
{
    // Unlike a press, a double click the popup declines falls through to the root and leaves the
    // popup open.
    if (popupControl && popupControl->visible && popupControl->enabled && popupControl->DispatchLButtonDblClk(point))
        return;
    if (rootControl && rootControl->visible && rootControl->enabled) rootControl->DispatchLButtonDblClk(point);
}

bool UIBaseManager::OnMouseWheel(uint32_t keyFlags, int32_t delta, Point point)
{
    if (popupControl && popupControl->visible && popupControl->DispatchMouseWheel(keyFlags, delta, point)) return true;
    if (rootControl && rootControl->visible) return rootControl->DispatchMouseWheel(keyFlags, delta, point);
    return false;
}

void UIBaseManager::OnTimer(uint32_t timerId, uint32_t tick)
{
    if (rootControl && rootControl->visible) rootControl->DispatchTimer(timerId, tick);
    // Unsigned arithmetic handles the wrap: hoverTick 4294967000 and tick 205 give 501, so the
    // tooltip may show.
    if (tick - hoverTick < 501u) return;
    // Once the delay has passed, tooltipControl follows hoveredControl, null included; the repaint
    // happens only on a change.
    if (hoveredControl != tooltipControl) {
        tooltipControl = hoveredControl;
        InvalidateAll();
    }
}

void UIBaseManager::Paint(QPainter& dc, const Rect& /*client*/, const Rect& clip)
{
    // Back to front. The tooltip is placed within the root's window rect, so there is none without
    // a root.
    if (rootControl && rootControl->visible) PaintControl(dc, *rootControl, clip);
    if (draggedControl) PaintDragCopy(dc, clip);
    if (popupControl && popupControl->visible) PaintControl(dc, *popupControl, clip);
    if (tooltipControl && rootControl) tooltipControl->DrawTooltip(dc, rootControl->WindowRect(), mousePoint);
}

void UIBaseManager::PaintControl(QPainter& dc, UIControl& control, const Rect& clip)
{
    const Rect window = control.WindowRect();
    const Rect visiblePart = window.Intersected(clip);
    if (!visiblePart.IsEmpty()) control.Draw(dc, DrawingRect(control, window), visiblePart);
}

// The dragged control with its children, drawn off-screen and blended at half opacity where the mouse
// has taken it. Only the part inside clip is drawn.
void UIBaseManager::PaintDragCopy(QPainter& dc, const Rect& clip)
{
    UIControl& control = *draggedControl;
    const Rect window = control.WindowRect();
    // Press (10,10) and mouse (40,25) give dx 30 and dy 15; window (0,0,100,50) moves to
    // (30,15,130,65), and clip (0,0,80,80) leaves part (30,15,80,65), a 50x50 image.
    const int32_t dx = mousePoint.x - pressPoint.x, dy = mousePoint.y - pressPoint.y;
    const Rect moved{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
    const Rect part = moved.Intersected(clip);
    if (part.IsEmpty()) return;

    QImage copy(part.Width(), part.Height(), QImage::Format_ARGB32_Premultiplied);
    // A null image could not be allocated; nothing is drawn then.
    if (copy.isNull()) return;
    copy.fill(Qt::transparent);
    {
        QPainter painter(&copy);
        // The control draws in its own window coordinates; this shift puts the moved part's
        // top-left at the image origin, and sourceClip is that part moved back.
        painter.translate(dx - part.left, dy - part.top);
        const Rect sourceClip{part.left - dx, part.top - dy, part.right - dx, part.bottom - dy};
        control.Draw(painter, DrawingRect(control, window), sourceClip);
    }
    dc.save();
    // save and restore keep the half opacity from reaching the popup and tooltip painted
    // afterwards.
    dc.setOpacity(128.0 / 255.0);
    dc.drawImage(QPoint(part.left, part.top), copy);
    dc.restore();
}

}  // namespace morvak
