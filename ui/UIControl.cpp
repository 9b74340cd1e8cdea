/*
 * Controls form a tree whose x and y are relative to the parent; Layout places children by dock,
 * and the window rect is the sum of offsets up the parent chain. Input enters at a root through
 * the Dispatch methods. Each one tries children from the last added to the first, then the
 * control's own virtual hook, then its listener. Controls set the manager's role pointers
 * (pressed, dragged, hovered, focused) themselves, and a control's destructor clears any that
 * still name it. Drawing goes background colour, background image, content, children, border.
 */
#include "ui/UIControl.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"
#include "ui/BitmapResource.h"
#include "ui/UIBaseManager.h"

namespace morvak {

namespace {

const QColor kTooltipFill(245, 248, 182);

// A GDI rectangle: the outline along the pixels just inside right and bottom, filled with brush.
void DrawGdiRectangle(QPainter& dc, const Rect& r, const QPen& pen, const QBrush& brush)
{
    dc.save();
    dc.setPen(pen);
    dc.setBrush(brush);
    // With a one-pixel pen Qt's drawRect covers width plus one pixels, so for Rect (0,0,10,10)
    // this outlines x 0 to 9.
    dc.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    dc.restore();
}

// Start and end of the tooltip text along one axis: 20 pixels from the mouse on the side with more room.
std::pair<int32_t, int32_t> TooltipSpan(int32_t mouse, int32_t areaStart, int32_t areaEnd, int32_t extent)
{
    // Mouse 100 in area 0 to 800 has more room to the right: the span is 120 to 120+extent; at
    // mouse 700 it is 680-extent to 680.
    if (mouse - areaStart < areaEnd - mouse) return {mouse + 20, mouse + 20 + extent};
    return {mouse - 20 - extent, mouse - 20};
}

}  // namespace

Rect DrawingRect(const UIControl& control, const Rect& windowRect)
{
    // Padding is taken off the window rect, so content and background stay inside it.
    return Deflated(windowRect, control.padding);
}

UIControl::UIControl(UIBaseManager* manager) : manager_(manager)
{
    font.lfHeight = 14;
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("Arial"));
}

UIControl::~UIControl()
{
    if (manager_) {
        UIControl** roles[] = {&manager_->tooltipControl, &manager_->popupControl,   &manager_->focusedControl,
                               &manager_->pressedControl, &manager_->hoveredControl, &manager_->draggedControl,
                               &manager_->rootControl};
        for (UIControl** role : roles)
            if (*role == this) *role = nullptr;
    }
    // Leaves the parent's list before the children go.
    if (parent_) std::erase(parent_->children_, this);
    UIControl::RemoveAllChildren();
}

void UIControl::RemoveAllChildren()
{
    std::vector<UIControl*> doomed;
    // Swapping empties children_ first, so nothing reaches a child through it while the deletes
    // run.
    doomed.swap(children_);
    for (UIControl* child : doomed) {
        // With parent_ nulled, the child's destructor does not erase from the parent's vector.
        child->parent_ = nullptr;
        delete child;
    }
}

bool UIControl::AcceptChild(UIControl* /*child*/)
{
    return true;
}

bool UIControl::AddChild(UIControl* child)
{
    // A child refused by AcceptChild stays where it was.
    if (child == nullptr || child == this || !AcceptChild(child)) return false;
    // Re-parenting takes the child out of its old parent's list, so it is never in two lists.
    if (child->parent_) std::erase(child->parent_->children_, child);
    child->parent_ = this;
    children_.push_back(child);
    if (childAddedListener) childAddedListener->OnChildAdded(this, child);
    return true;
}

void UIControl::Layout()
{
    // Children take space in insertion order from what is left: size 200x100 with no padding or
    // margins, a DockLeft child of width 50 gets (0,0) and 50x100, and a later DockFill child gets
    // (50,0) and 150x100.
    if (children_.empty()) return;
    int32_t left = padding.left, top = padding.top;
    int32_t right = width - padding.right, bottom = height - padding.bottom;
    for (UIControl* child : children_) {
        // Hidden children are neither placed nor laid out, and take no space.
        if (!child->visible) continue;
        const Edges& m = child->margin;
        switch (child->dock) {
            case DockLeft:
                child->x = left + m.left;
                child->y = top + m.top;
                child->SetSize(child->width, bottom - top - m.top - m.bottom);
                left += m.left + child->width + m.right;
                break;
            case DockTop:
                child->x = left + m.left;
                child->y = top + m.top;
                child->SetSize(right - left - m.left - m.right, child->height);
                top += m.top + child->height + m.bottom;
                break;
            case DockRight:
                child->x = right - child->width - m.right;
                child->y = top + m.top;
                child->SetSize(child->width, bottom - top - m.top - m.bottom);
                right -= child->width + m.right + m.left;
                break;
            case DockBottom:
                child->x = left + m.left;
                child->y = bottom - child->height - m.bottom;
                child->SetSize(right - left - m.left - m.right, child->height);
                bottom -= child->height + m.bottom + m.top;
                break;
            // Fill takes the remaining space but does not shrink it, so children after it overlap
            // it.
            case DockFill:
                child->x = left + m.left;
                child->y = top + m.top;
                child->SetSize(right - left - m.left - m.right, bottom - top - m.top - m.bottom);
                break;
            // Undocked children keep their position and size but are still laid out below.
            default:
                break;
        }
        child->Layout();
    }
}

// Only stores the size; the caller must lay out and repaint.
void UIControl::SetSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void UIControl::SetEnabled(bool enable)
{
    enabled = enable;
    Invalidate();
}

void UIControl::NotifyChanged()
{
    OnChanged();
    if (changedListener) changedListener->OnChanged(this);
}

template <typename Route>
bool UIControl::RouteToChildren(bool enabledOnly, Route route)
{
    // Last-added children are drawn last, on top, so they get events first.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) continue;  // a handler took children away
        UIControl* child = children_[i];
        if (!child->visible || (enabledOnly && !child->enabled)) continue;
        if (route(*child)) return true;
    }
    return false;
}

bool UIControl::DispatchKeyDown(uint32_t key, uint32_t shiftState)
{
    // A child that takes the key stops this control's hook and listener; otherwise the listener
    // runs whatever the hook returns.
    if (RouteToChildren(false, [&](UIControl& c) { return c.DispatchKeyDown(key, shiftState); })) return true;
    const bool handled = OnKeyDown(key, shiftState);
    if (keyDownListener) keyDownListener->OnKeyDown(this, key, shiftState);
    return handled;
}

bool UIControl::DispatchKeyUp(uint32_t key, uint32_t shiftState)
{
    if (RouteToChildren(false, [&](UIControl& c) { return c.DispatchKeyUp(key, shiftState); })) return true;
    const bool handled = OnKeyUp(key, shiftState);
    if (keyUpListener) keyUpListener->OnKeyUp(this, key, shiftState);
    return handled;
}

bool UIControl::DispatchChar(char16_t character)
{
    if (RouteToChildren(false, [&](UIControl& c) { return c.DispatchChar(character); })) return true;
    const bool handled = OnChar(character);
    if (charListener) charListener->OnChar(this, character);
    return handled;
}

void UIControl::BecomePressed()
{
    if (!manager_) return;
    manager_->pressedControl = this;
    // A draggable control takes both roles, and the manager then releases it twice, drag first.
    if (draggable) manager_->draggedControl = this;
}

void UIControl::TakeFocus()
{
    // The old focus owner gets OnKillFocus before the role moves.
    if (!manager_ || !focusable || manager_->focusedControl == this) return;
    if (UIControl* previous = manager_->focusedControl) previous->OnKillFocus();
    manager_->focusedControl = this;
    OnSetFocus();
}

bool UIControl::DispatchLButtonDown(Point point)
{
    // A parent's rect is tested first, so a child sticking out of it gets no press there.
    if (!WindowRect().Contains(point)) return false;
    if (RouteToChildren(true, [&](UIControl& c) { return c.DispatchLButtonDown(point); })) return true;
    BecomePressed();
    OnMouseDown(point);
    TakeFocus();
    if (mouseDownListener) mouseDownListener->OnMouseDown(this, point);
    if (draggable) {
        OnDragBegin(point);
        if (dragListener) dragListener->OnDragBegin(this, point);
    }
    // A press inside this rect is always consumed, even with no hook acting.
    return true;
}

bool UIControl::DispatchLButtonUp(Point point)
{
    // While dragged, a release only ends the drag; the manager clears draggedControl and calls
    // again for the press.
    if (manager_ && manager_->draggedControl == this) {
        OnDragEnd(point);
        if (dragListener) dragListener->OnDragEnd(this, point);
        return true;
    }
    // The pressed control gets its release even outside its rect, but a click needs the point back
    // inside: press, move off and release gives OnMouseUp only.
    const bool pressed = manager_ && manager_->pressedControl == this;
    if (!pressed) {
        if (!WindowRect().Contains(point)) return false;
        if (RouteToChildren(true, [&](UIControl& c) { return c.DispatchLButtonUp(point); })) return true;
    }
    OnMouseUp(point);
    if (mouseUpListener) mouseUpListener->OnMouseUp(this, point);
    if (pressed && WindowRect().Contains(point)) {
        OnClick(point);
        if (clickListener) clickListener->OnClick(this);
    }
    return true;
}

void UIControl::BecomeHovered(Point point)
{
    // Order: the previous control gets its leave, the hover clock restarts, any tooltip hides, the
    // window repaints, then this control gets its enter.
    if (!manager_ || manager_->hoveredControl == this) return;
    if (UIControl* previous = manager_->hoveredControl) previous->DispatchMouseLeave(point);
    manager_->hoveredControl = this;
    manager_->hoverTick = manager_->CurrentTick();
    manager_->tooltipControl = nullptr;
    manager_->InvalidateAll();
    DispatchMouseEnter(point);
}

bool UIControl::DispatchMouseMove(Point point)
{
    const bool dragged = manager_ && manager_->draggedControl == this;
    const bool pressed = manager_ && manager_->pressedControl == this;
    // A dragged or pressed control gets moves outside its rect and skips its children.
    if (!dragged && !pressed) {
        if (!WindowRect().Contains(point)) return false;
        if (RouteToChildren(false, [&](UIControl& c) { return c.DispatchMouseMove(point); })) return true;
    }
    OnMouseMove(point);
    if (mouseMoveListener) mouseMoveListener->OnMouseMove(this, point);
    if (dragged) {
        OnDragMove(point);
        if (dragListener) dragListener->OnDragMove(this, point);
        // False lets the manager keep routing this move.
        return false;
    }
    // A held control does not become hovered.
    if (!pressed) BecomeHovered(point);
    return true;
}

void UIControl::DispatchMouseEnter(Point point)
{
    OnMouseEnter(point);
    if (mouseEnterListener) mouseEnterListener->OnMouseEnter(this);
}

void UIControl::DispatchMouseLeave(Point point)
{
    OnMouseLeave(point);
    if (mouseLeaveListener) mouseLeaveListener->OnMouseLeave(this);
}

// Runs the click hook and listener without any press or release.
void UIControl::PerformClick(Point point)
{
    OnClick(point);
    if (clickListener) clickListener->OnClick(this);
}

bool UIControl::DispatchLButtonDblClk(Point point)
{
    if (!WindowRect().Contains(point)) return false;
    if (RouteToChildren(true, [&](UIControl& c) { return c.DispatchLButtonDblClk(point); })) return true;
    OnDbClick(point);
    if (dbClickListener) dbClickListener->OnDbClick(this);
    return true;
}

bool UIControl::DispatchMouseWheel(uint32_t keyFlags, int32_t delta, Point point)
{
    if (!WindowRect().Contains(point)) return false;
    if (RouteToChildren(false, [&](UIControl& c) { return c.DispatchMouseWheel(keyFlags, delta, point); })) return true;
    const bool handled = OnMouseWheel(keyFlags, delta, point);
    if (wheelListener) wheelListener->OnMouseWheel(this, keyFlags, delta, point);
    return handled;
}

void UIControl::DispatchTimer(uint32_t timerId, uint32_t tick)
{
    // The lambda always returns false, so every visible child gets the tick, enabled or not,
    // before this control.
    RouteToChildren(false, [&](UIControl& c) {
        c.DispatchTimer(timerId, tick);
        return false;
    });
    OnTimer(timerId, tick);
}

void UIControl::Draw(QPainter& dc, const Rect& rect, const Rect& clip)
{
    // kNoColor skips the fill and a zero bitmap skips the image, so the parent shows through.
    if (backgroundColor != kNoColor) FillBackground(dc, rect);
    if (backgroundBitmap != 0) DrawBackgroundImage(dc, rect);
    DrawContent(dc, rect);
    if (!children_.empty()) DrawChildren(dc, rect, clip);
    DrawBorder(dc, rect);
}

void UIControl::DrawBorder(QPainter& dc, const Rect& rect)
{
    // A zero or negative width draws no border.
    if (borderWidth <= 0) return;
    QPen pen(OpaqueColor(static_cast<int32_t>(borderColor)), borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    DrawGdiRectangle(dc, rect, pen, Qt::NoBrush);
}

void UIControl::DrawTooltip(QPainter& dc, const Rect& area, Point mouse)
{
    DrawTooltipBox(dc, area, mouse);
}

void UIControl::DrawBackgroundImage(QPainter& dc, const Rect& rect)
{
    DrawBitmapResourceNineGrid(dc, rect, nineGrid, backgroundBitmap);
}

void UIControl::FillBackground(QPainter& dc, const Rect& rect)
{
    dc.fillRect(ToQRect(rect), OpaqueColor(static_cast<int32_t>(backgroundColor)));
}

void UIControl::DrawTooltipBox(QPainter& dc, const Rect& area, Point mouse)
{
    // An empty tooltip draws nothing, not even the box.
    if (tooltip.isEmpty()) return;
    const QFont qfont = LogFontToQFont(font);
    const QFontMetrics metrics(qfont);
    const int32_t cx = metrics.horizontalAdvance(tooltip), cy = metrics.height();
    const auto [left, right] = TooltipSpan(mouse.x, area.left, area.right, cx);
    const auto [top, bottom] = TooltipSpan(mouse.y, area.top, area.bottom, cy);
    const Rect text{left, top, right, bottom};
    // The box reaches 5 pixels past the text on each side and uses the painter's current pen.
    DrawGdiRectangle(dc, Rect{text.left - 5, text.top - 5, text.right + 5, text.bottom + 5}, dc.pen(),
                     QBrush(kTooltipFill));
    dc.save();
    dc.setFont(qfont);
    dc.drawText(ToQRect(text), Qt::AlignLeft | Qt::AlignTop, tooltip);
    dc.restore();
}

void UIControl::DrawChildren(QPainter& dc, const Rect& /*rect*/, const Rect& clip)
{
    for (UIControl* child : children_) {
        if (!child->visible) continue;
        const Rect window = child->WindowRect();
        const Rect visiblePart = window.Intersected(clip);
        // Each child's clip is narrowed to its own window rect, and its padding is removed from
        // its drawing rect.
        if (!visiblePart.IsEmpty()) child->Draw(dc, DrawingRect(*child, window), visiblePart);
    }
}

Point UIControl::LocalToWindow(int32_t localX, int32_t localY) const
{
    Point p{localX, localY};
    // A child at (5,5) in a parent at (10,20) under a root at (0,0) maps local (1,1) to (16,26).
    for (const UIControl* c = this; c != nullptr; c = c->parent_) {
        p.x += c->x;
        p.y += c->y;
    }
    return p;
}

Rect UIControl::LocalRectToWindow(const Rect& local) const
{
    const Point origin = LocalToWindow(0, 0);
    return Rect{local.left + origin.x, local.top + origin.y, local.right + origin.x, local.bottom + origin.y};
}

Rect UIControl::WindowRect() const
{
    return LocalRectToWindow(Rect{0, 0, width, height});
}

void UIControl::Invalidate()
{
    // Without a manager there is nothing to repaint.
    if (!manager_) return;
    const Rect window = WindowRect();
    manager_->InvalidateRect(&window);
}

}  // namespace morvak
