#pragma once
// Listener interfaces of the control toolkit. Each is a small class whose operations do nothing by
// default; owners implement the ones they need (usually by multiple inheritance) and hand controls a
// non-owning pointer. Every call passes the sending control first; points are in window (host client)
// coordinates.

#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

class UIControl;
class UIBaseCanvas;

// Listeners a UIControl holds for its own routes.

class OnChildAddedListener {
public:
    virtual ~OnChildAddedListener() = default;
    virtual void OnChildAdded(UIControl* /*parent*/, UIControl* /*child*/) {}
};

// shiftState carries 0x8000 while Shift is held.
class OnKeyDownListener {
public:
    virtual ~OnKeyDownListener() = default;
    virtual void OnKeyDown(UIControl* /*sender*/, uint32_t /*key*/, uint32_t /*shiftState*/) {}
};

class OnKeyUpListener {
public:
    virtual ~OnKeyUpListener() = default;
    virtual void OnKeyUp(UIControl* /*sender*/, uint32_t /*key*/, uint32_t /*shiftState*/) {}
};

class OnCharListener {
public:
    virtual ~OnCharListener() = default;
    virtual void OnChar(UIControl* /*sender*/, char16_t /*character*/) {}
};

class OnMouseDownListener {
public:
    virtual ~OnMouseDownListener() = default;
    virtual void OnMouseDown(UIControl* /*sender*/, const Point& /*point*/) {}
};

class OnMouseUpListener {
public:
    virtual ~OnMouseUpListener() = default;
    virtual void OnMouseUp(UIControl* /*sender*/, const Point& /*point*/) {}
};

class OnMouseMoveListener {
public:
    virtual ~OnMouseMoveListener() = default;
    virtual void OnMouseMove(UIControl* /*sender*/, const Point& /*point*/) {}
};

// Begin on the press of a draggable control, move while the mouse moves, end on the release.
class OnMouseDragListener {
public:
    virtual ~OnMouseDragListener() = default;
    virtual void OnDragBegin(UIControl* /*sender*/, const Point& /*point*/) {}
    virtual void OnDragMove(UIControl* /*sender*/, const Point& /*point*/) {}
    virtual void OnDragEnd(UIControl* /*sender*/, const Point& /*point*/) {}
};

class OnMouseEnterListener {
public:
    virtual ~OnMouseEnterListener() = default;
    virtual void OnMouseEnter(UIControl* /*sender*/) {}
};

class OnMouseLeaveListener {
public:
    virtual ~OnMouseLeaveListener() = default;
    virtual void OnMouseLeave(UIControl* /*sender*/) {}
};

// keyFlags: 0x1 left button, 0x4 Shift, 0x8 Ctrl; delta 120 per notch, positive away from the user.
class OnMouseWheelListener {
public:
    virtual ~OnMouseWheelListener() = default;
    virtual void OnMouseWheel(UIControl* /*sender*/, uint32_t /*keyFlags*/, int32_t /*delta*/, const Point& /*point*/)
    {
    }
};

// A press and a release on the same control; the control's id tells its owner which one it was.
class OnClickListener {
public:
    virtual ~OnClickListener() = default;
    virtual void OnClick(UIControl* /*sender*/) {}
};

class OnDbClickListener {
public:
    virtual ~OnDbClickListener() = default;
    virtual void OnDbClick(UIControl* /*sender*/) {}
};

class OnChangedListener {
public:
    virtual ~OnChangedListener() = default;
    virtual void OnChanged(UIControl* /*sender*/) {}
};

// Listeners of particular controls and of the design surface.

// UINumericUpDown: the committed or stepped value, clamped to its range.
class OnValueChangedListener {
public:
    virtual ~OnValueChangedListener() = default;
    virtual void OnValueChanged(UIControl* /*sender*/, int /*value*/) {}
};

// UICheckBox on every toggle; a UIRadioButton only when it becomes checked.
class OnCheckChangedListener {
public:
    virtual ~OnCheckChangedListener() = default;
    virtual void OnCheckChanged(UIControl* /*sender*/, bool /*checked*/) {}
};

// UIRadioGroup: the zero-based index of the newly checked button.
class OnCheckIndexChangedListener {
public:
    virtual ~OnCheckIndexChangedListener() = default;
    virtual void OnCheckIndexChanged(UIControl* /*sender*/, int /*index*/) {}
};

// A double click on one record of a list.
class OnDataItemDbClickListener {
public:
    virtual ~OnDataItemDbClickListener() = default;
    virtual void OnDataItemDbClick(UIControl* /*sender*/, int /*recordIndex*/) {}
};

class OnSelectItemsChangedListener {
public:
    virtual ~OnSelectItemsChangedListener() = default;
    virtual void OnSelectItemsChanged(UIBaseCanvas* /*sender*/, int /*selectedCount*/) {}
};

class OnPropetiesChangedListener {
public:
    virtual ~OnPropetiesChangedListener() = default;
    virtual void OnPropetiesChanged(UIBaseCanvas* /*sender*/) {}
};

class OnDataSourceChangedListener {
public:
    virtual ~OnDataSourceChangedListener() = default;
    virtual void OnDataSourceChanged(UIBaseCanvas* /*sender*/) {}
};

// The design surface after every layout, with its zoom (screen pixels per printer dot).
class OnZoomChangedListener {
public:
    virtual ~OnZoomChangedListener() = default;
    virtual void OnZoomChanged(UIBaseCanvas* /*sender*/, float /*zoom*/) {}
};

// Called by the surface's owner after it has opened or created a label; the surface never calls it.
class OnCanvasResetListener {
public:
    virtual ~OnCanvasResetListener() = default;
    virtual void OnCanvasReset(UIBaseCanvas* /*sender*/) {}
};

// The format painter has ended: applied to the selected texts, or switched off with the label.
class OnFormatPainterListener {
public:
    virtual ~OnFormatPainterListener() = default;
    virtual void OnFormatPainterApplied(UIBaseCanvas* /*sender*/) {}
};

// The surface opened, created or closed a label (visible tells which).
class OnStatusChangedListener {
public:
    virtual ~OnStatusChangedListener() = default;
    virtual void OnStatusChanged(UIBaseCanvas* /*sender*/) {}
};

}  // namespace morvak
