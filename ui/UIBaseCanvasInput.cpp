// Pointer and keyboard handling of the design surface. Handlers turn window points into
// control-local pixels, and points on the work area into design units (WindowToDesign of the point
// relative to the work area). Ctrl, Shift and Alt are what the host last saw.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DSelect.h"
#include "platform/Rounding.h"
#include "ui/DrawnShape.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIBaseManager.h"
#include "ui/VirtualKey.h"

namespace morvak {
namespace {

// Each press on a scroll arrow scrolls by this many control pixels, once and right away in
// OnMouseDown.
constexpr int32_t kArrowScrollPixels = 10;
// OnMouseMove turns the knob drag into zoom steps as dx * kZoomSteps / kKnobPixels, so a 69-pixel
// drag moves half of kZoomSteps. Integer division truncates toward zero, so a short drag may move
// no step at all.
constexpr int32_t kKnobPixels = 138;  // knob travel over the whole zoom table
// These letter codes count on VK_A through VK_Z being consecutive. For example, 'C' - 'A' is 2, so
// kKeyC is VK_A + 2.
constexpr uint32_t kKeyC = VK_A + ('C' - 'A');
constexpr uint32_t kKeyH = VK_A + ('H' - 'A');
constexpr uint32_t kKeyV = VK_A + ('V' - 'A');
constexpr uint32_t kKeyX = VK_A + ('X' - 'A');
constexpr uint32_t kKeyY = VK_A + ('Y' - 'A');
constexpr uint32_t kKeyZ = VK_A + ('Z' - 'A');

// Subtracts in 64 bits, so the difference cannot overflow before SaturateToInt32 brings it back to
// 32 bits.
Point Offset(Point p, Point origin)
{
    return Point{SaturateToInt32(int64_t{p.x} - origin.x), SaturateToInt32(int64_t{p.y} - origin.y)};
}

// Only these two types are cast to DLabel by the format painter, so this test must stay in step
// with that cast.
bool IsText(const DElement& element)
{
    return element.type == ElementType::SingleLineText || element.type == ElementType::MultiLineText;
}

// The rubber band from a to b, as the selection tests see it.
Rect BandBetween(Point a, Point b)
{
    DPaper scratch;
    return DSelect(scratch, a, b).GetRotatedBounds();
}

bool Meets(const Rect& r, const Rect& band)
{
    return !r.Intersected(band).IsEmpty();
}

// Left and top are inclusive and right and bottom are strict. With a band from 0 to 100, bounds
// whose right edge is 100 are not wholly in.
bool WhollyIn(const Rect& r, const Rect& band)
{
    return r.left >= band.left && r.top >= band.top && r.right < band.right && r.bottom < band.bottom;
}

// For bounds without area (a level or upright line): a corner or the middle lies in the band.
bool EndOrMiddleIn(const Rect& r, const Rect& band)
{
    // The sum is taken in 64 bits so that large coordinates cannot overflow. For example, left 10
    // and right 30 give a middle x of 20.
    const Point middle{static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
                       static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
    return band.Contains(Point{r.left, r.top}) || band.Contains(Point{r.right, r.bottom}) || band.Contains(middle);
}

}  // namespace

// With no manager, every modifier reads as up.
bool UIBaseCanvas::CtrlDown() const
{
    return Manager() && Manager()->IsCtrlDown();
}

bool UIBaseCanvas::ShiftDown() const
{
    return Manager() && Manager()->IsShiftDown();
}

bool UIBaseCanvas::AltDown() const
{
    return Manager() && Manager()->IsAltDown();
}

// Walks the elements back to front, so the topmost element wins. Only selected elements
// (selectionMark > 0) are tried, and their HitTest fills result. beginResize is passed through,
// and a paper dpi below 1 gives no hit.
bool UIBaseCanvas::HitTestHandle(Point design, HitResult& result, bool beginResize)
{
    if (paper.dpi < 1) return false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        DElement& object = *it->second;
        if (object.selectionMark > 0 && object.HitTest(design, result, zoom, beginResize)) return true;
    }
    return false;
}

DElement* UIBaseCanvas::HitTestElement(Point design) const
{
    const float scale = DesignScale();
    // Written as !(scale > 0) so that a NaN scale also gives no hit.
    if (!(scale > 0)) return nullptr;
    // Back to front, so the topmost element containing the point is returned.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->second->ContainsPoint(design, scale)) return it->second.get();
    return nullptr;
}

void UIBaseCanvas::OnMouseDown(Point point)
{
    // Converts the window point to control-local pixels.
    const Point p = Offset(point, LocalToWindow(0, 0));
    // The corner rotates the label and returns before the zoom knob is placed or a press target is
    // set.
    if (cornerRect.Contains(p)) {
        RotateLabel();
        return;
    }
    // The knob rectangle is placed before it is tested, so the test sees its current position. The
    // order of the tests decides which part wins where two rectangles overlap.
    PlaceZoomKnob();
    if (leftArrowRect.Contains(p)) {
        pressTarget = kPressLeftArrow;
        ScrollHorizontally(-kArrowScrollPixels);
    } else if (rightArrowRect.Contains(p)) {
        pressTarget = kPressRightArrow;
        ScrollHorizontally(kArrowScrollPixels);
    } else if (hThumbRect.Contains(p)) {
        pressTarget = kPressHorizontalThumb;
        // Thumb and knob presses keep the press point and the starting rectangle. OnMouseMove
        // measures each drag from these, not from the previous move.
        pressPoint = p;
        pressRect = hThumbRect;
    } else if (upArrowRect.Contains(p)) {
        pressTarget = kPressUpArrow;
        ScrollVertically(-kArrowScrollPixels);
    } else if (downArrowRect.Contains(p)) {
        pressTarget = kPressDownArrow;
        ScrollVertically(kArrowScrollPixels);
    } else if (vThumbRect.Contains(p)) {
        pressTarget = kPressVerticalThumb;
        pressPoint = p;
        pressRect = vThumbRect;
    } else if (zoomKnobRect.Contains(p)) {
        pressZoomIndex = zoomIndex;
        pressTarget = kPressZoomKnob;
        pressPoint = p;
        pressRect = zoomKnobRect;
    } else {
        pressTarget = kPressWork;
        PressWork(p);
        return;
    }
    Invalidate();  // the pressed arrow or thumb
}

void UIBaseCanvas::PressWork(Point local)
{
    // mouseInWork is updated even when the press falls outside the work area. In that case nothing
    // else happens.
    mouseInWork = Offset(local, Point{workRect.left, workRect.top});
    if (!workRect.Contains(local)) return;
    const Point d = WindowToDesign(mouseInWork);
    // In painter mode, the press selects the element under it, if any. It then arms the band that
    // MoveInWork sweeps.
    if (painterMode) {
        if (DElement* under = HitTestElement(d)) {
            SelectElement(under);
            NotifySelectionChanged();
        }
        painterPressed = true;
    } else if (tool == 0) {
        PressWithSelectTool(d);
        // A select press that starts no drag keeps the earlier drag points.
        if (dragMode == kDragNone) return;
    } else {
        PressWithCreationTool(d);
        if (dragMode == kDragNone) return;
    }
    // All three points start equal, so the first move step is measured from the press. OnMouseUp
    // also releases a drag only after the pointer has actually moved.
    dragStart = dragLast = dragCurrent = d;
}

void UIBaseCanvas::PressWithSelectTool(Point design)
{
    // Handles of selected elements are tried before element bodies, so a handle over another
    // element still resizes.
    if (HitTestHandle(design, hit, true)) {
        SetHandleCursor(hit.handle);
        dragMode = kDragResize;
        return;
    }
    DElement* under = HitTestElement(design);
    const bool ctrl = CtrlDown();
    // Ctrl+Alt on an element starts a duplicate drag. Ctrl alone toggles the element's selection
    // and leaves dragMode as it was.
    if (under && ctrl) {
        if (AltDown()) {
            SetHandleCursor(kMoveCursor);
            dragMode = kDragDuplicate;
            return;
        }
        ToggleSelected(under);
        NotifySelectionChanged();
    } else if (under) {
        if (under->selectionMark > 0) {
            SetHandleCursor(kMoveCursor);
            dragMode = kDragMove;
            return;
        }
        // A press on an unselected object only selects it; the next press on it moves.
        SelectElement(under);
        NotifySelectionChanged();
    } else {
        // On empty space, Ctrl keeps the current selection, so the band can add to it.
        if (!ctrl) {
            SelectElement(nullptr);
            NotifySelectionChanged();
        }
        dragMode = kDragBand;
    }
}

void UIBaseCanvas::PressWithCreationTool(Point design)
{
    // The selection is always cleared first, and listeners are told when it was not empty or when
    // an element was inserted.
    const bool hadSelection = !selection.empty();
    SelectElement(nullptr);
    bool inserted = false;
    switch (static_cast<ElementType>(tool)) {
    case ElementType::Image: inserted = InsertImage(design); break;
    case ElementType::SingleLineText: inserted = InsertText(false, design); break;
    case ElementType::MultiLineText: inserted = InsertText(true, design); break;
    case ElementType::Table: inserted = InsertTable(design); break;
    case ElementType::Barcode2D: inserted = InsertBarcode2D(design); break;
    // The return value of InsertBarcode is not used, so this case notifies only when a selection
    // was cleared.
    case ElementType::Barcode: InsertBarcode(design); break;  // its wizard reports by itself
    case ElementType::WordArt: inserted = InsertWordArt(design); break;
    case ElementType::Grid: inserted = InsertGrid(design); break;
    default:
        // Shapes are drawn by dragging; a cleared selection is told at once.
        if (hadSelection) NotifySelectionChanged();
        dragMode = kDragBand;
        return;
    }
    if (inserted || hadSelection) NotifySelectionChanged();
    // Click-inserted elements return to the select tool at once. Drawn shapes keep the tool until
    // FinishShape.
    ResetToSelectTool();
}

void UIBaseCanvas::OnMouseMove(Point point)
{
    const Point p = Offset(point, LocalToWindow(0, 0));
    switch (pressTarget) {
    case kPressWork:
        if (workRect.Contains(p)) MoveInWork(p);
        break;
    case kPressHorizontalThumb: {
        if (hThumbRect.IsEmpty()) break;
        int32_t dx = SaturateToInt32(int64_t{p.x} - pressPoint.x);
        // Clamps the drag so the thumb stays inside its track. For example, with pressRect.left 20
        // and hTrackRect.left 16, a drag of -10 becomes -4 and the thumb lands at 16.
        dx = dx < 0 ? std::max(dx, hTrackRect.left - pressRect.left) : std::min(dx, hTrackRect.right - pressRect.right);
        hThumbRect.left = pressRect.left + dx;
        hThumbRect.right = pressRect.right + dx;
        ApplyHorizontalThumb();
        break;
    }
    case kPressVerticalThumb: {
        if (vThumbRect.IsEmpty()) break;
        int32_t dy = SaturateToInt32(int64_t{p.y} - pressPoint.y);
        dy = dy < 0 ? std::max(dy, vTrackRect.top - pressRect.top) : std::min(dy, vTrackRect.bottom - pressRect.bottom);
        vThumbRect.top = pressRect.top + dy;
        vThumbRect.bottom = pressRect.bottom + dy;
        ApplyVerticalThumb();
        break;
    }
    case kPressZoomKnob: {
        const int64_t dx = int64_t{p.x} - pressPoint.x;
        // Measured from the zoom index at press time, so the knob follows the pointer absolutely.
        // Only the side the pointer moved toward is clamped.
        const int64_t index = pressZoomIndex + dx * kZoomSteps / kKnobPixels;
        if (index != zoomIndex)
            SetZoomIndex(static_cast<int32_t>(dx < 0 ? std::max<int64_t>(index, minZoomIndex)
                                                     : std::min<int64_t>(index, maxZoomIndex)));
        break;
    }
    default: break;  // the arrows
    }
}

void UIBaseCanvas::MoveInWork(Point local)
{
    mouseInWork = Offset(local, Point{workRect.left, workRect.top});
    const Point d = WindowToDesign(mouseInWork);
    if (painterMode) {
        // The selection is rebuilt from scratch on every move. Text elements that meet the band
        // get fresh, rising marks, and every other element's mark is cleared.
        if (!painterPressed) return;
        dragCurrent = d;
        const Rect band = BandBetween(dragStart, dragCurrent);
        selection.clear();
        for (auto& [id, object] : elements) {
            if (IsText(*object) && Meets(object->GetRotatedBounds(), band)) {
                object->selectionMark = ++selectionCounter;
                selection[object->selectionMark] = object.get();
            } else {
                object->selectionMark = 0;
            }
        }
        Invalidate();
        return;
    }
    switch (dragMode) {
    case kDragBand: dragCurrent = d; break;
    case kDragMove: {
        dragCurrent = d;
        // Only the change since dragLast is applied. For example, dragLast (100,100) and current
        // (103,98) move each selected element by (3,-2), and the next move starts from (103,98).
        const Point step = Offset(dragCurrent, dragLast);
        for (auto& [mark, object] : selection) object->MoveBy(step.x, step.y);
        dragLast = dragCurrent;
        if (liveDragNotify && propertiesListener) propertiesListener->OnPropetiesChanged(this);
        SetHandleCursor(kMoveCursor);
        break;
    }
    case kDragResize: {
        dragCurrent = d;
        if (DElement* object = hit.element) {
            const Point step = Offset(dragCurrent, dragLast);
            // ResizeByHandle receives both the step since the last move and the total since the
            // press, along with Shift and the bounds recorded by HitTestHandle at the press.
            const Point total = Offset(dragCurrent, dragStart);
            object->ResizeByHandle(hit.handle, hit.index, hit.row, step.x, step.y, total.x, total.y, ShiftDown(),
                                   hit.bounds);
        }
        dragLast = dragCurrent;
        if (liveDragNotify && propertiesListener) propertiesListener->OnPropetiesChanged(this);
        SetHandleCursor(hit.handle);
        break;
    }
    case kDragDuplicate:
        dragCurrent = d;
        SetHandleCursor(kMoveCursor);
        break;
    default:
        // With no drag the pointer only hovers. A handle takes precedence over the element under
        // it and clears hoverElement.
        if (HitTestHandle(d, hit, false)) {
            SetHandleCursor(hit.handle);
            hoverElement = nullptr;
        } else {
            hoverElement = HitTestElement(d);
            SetHandleCursor(hoverElement && hoverElement->selectionMark > 0 ? kMoveCursor : kArrowCursor);
        }
        // A code that cannot be drawn says why.
        tooltip = hoverElement ? hoverElement->Refusal() : QString();
        break;
    }
    Invalidate();
}

void UIBaseCanvas::OnMouseUp(Point /*point*/)
{
    // Painter mode is released even when the press landed outside the work area.
    if (painterMode) {
        ReleaseFormatPainter();
    } else if (pressTarget != kPressWork) {
        pressTarget = kPressWork;  // end of a press on a bar or the zoom knob
    } else if (dragCurrent != dragStart) {
        ReleaseDrag();
    }
    // The drag always ends here, whichever branch ran.
    dragMode = kDragNone;
    Invalidate();
}

void UIBaseCanvas::ReleaseFormatPainter()
{
    painterMode = false;
    painterPressed = false;
    bool applied = false;
    if (!selection.empty()) {
        // Every selected element has its mark cleared, but only text elements receive the stored
        // angle, colours and font.
        for (auto& [mark, object] : selection) {
            if (IsText(*object)) {
                auto& text = static_cast<DLabel&>(*object);
                text.angle = painterAngle;
                text.foreColor = painterTextColor;
                text.backColor = painterBackColor;
                text.SetFont(painterFont);
                applied = true;
            }
            object->selectionMark = 0;
        }
        selection.clear();
        // The selection listener is told the count is now 0.
        if (selectionListener) selectionListener->OnSelectItemsChanged(this, 0);
    }
    pressTarget = kPressWork;
    // A press that caught no text changed nothing: no snapshot.
    if (applied) PushUndo(DAction::kPropertiesChanged);
    // The painter listener is told in every case, even when nothing was applied.
    if (painterListener) painterListener->OnFormatPainterApplied(this);
}

void UIBaseCanvas::ReleaseDrag()
{
    switch (dragMode) {
    case kDragBand:
        // A band with the select tool selects; with a creation tool the same band becomes the new
        // shape.
        if (tool == 0)
            SelectByBand();
        else
            FinishShape();
        break;
    case kDragMove:
        if (selection.empty()) break;
        // When live notification is off, listeners hear of the move once, here, before the undo
        // snapshot.
        if (!liveDragNotify && propertiesListener) propertiesListener->OnPropetiesChanged(this);
        PushUndo(DAction::kMoved);
        break;
    case kDragResize:
        if (selection.empty()) break;
        if (DElement* object = hit.element) {
            object->EndResize(hit.bounds);
            // Cleared so that a later drag cannot resize an element from a stale hit.
            hit.element = nullptr;
        }
        if (!liveDragNotify && propertiesListener) propertiesListener->OnPropetiesChanged(this);
        PushUndo(DAction::kResized);
        break;
    case kDragDuplicate: {
        if (selection.empty()) break;
        // The copies are offset by the whole drag from the press point.
        const Point d = Offset(dragCurrent, dragStart);
        DuplicateElements(d.x, d.y);
        NotifySelectionChanged();
        break;
    }
    default: break;
    }
}

void UIBaseCanvas::SelectByBand()
{
    const Rect band = BandBetween(dragStart, dragCurrent);
    const bool ctrl = CtrlDown();
    const bool shift = ShiftDown();
    // Without Ctrl the selection is replaced. The loop below rewrites every element's mark.
    if (!ctrl) selection.clear();
    for (auto& [id, object] : elements) {
        const Rect r = object->GetRotatedBounds();
        const bool flat = r.IsEmpty();
        if (ctrl) {
            // With Ctrl the band toggles. Plain Ctrl toggles elements with area on overlap.
            // Ctrl+Shift, or bounds without area, toggle only when wholly in the band.
            if (!shift && !flat ? Meets(r, band) : WhollyIn(r, band)) ToggleSelected(object.get());
            continue;
        }
        // Without Ctrl, flat bounds are also taken when a corner or the middle lies in the band.
        // Otherwise Shift needs whole containment and a plain band needs overlap.
        const bool taken = (flat && EndOrMiddleIn(r, band)) || (shift ? WhollyIn(r, band) : Meets(r, band));
        if (taken) {
            object->selectionMark = ++selectionCounter;
            selection[object->selectionMark] = object.get();
        } else {
            object->selectionMark = 0;
        }
    }
    NotifySelectionChanged();
    ResetToSelectTool();
}

void UIBaseCanvas::FinishShape()
{
    // MakeDrawnShape may return nothing, in which case no element is added. The tool is reset
    // either way.
    if (std::unique_ptr<DElement> shape = MakeDrawnShape(tool, paper, dragStart, dragCurrent, ShiftDown())) {
        AddElement(std::move(shape));
        NotifySelectionChanged();
    }
    ResetToSelectTool();
}

void UIBaseCanvas::RotateLabel()
{
    // The copy is needed because the margins are read after they are overwritten. Each margin
    // moves one side round: left 1, top 2, right 3, bottom 4 become left 4, top 1, right 2, bottom
    // 3.
    const DPaper old = paper;
    paper.leftMargin = old.bottomMargin;
    paper.topMargin = old.leftMargin;
    paper.rightMargin = old.topMargin;
    paper.bottomMargin = old.rightMargin;
    std::swap(paper.width, paper.height);
    std::swap(paper.rows, paper.columns);
    std::swap(paper.rowGap, paper.columnGap);
    std::swap(paper.horizontalOffset, paper.verticalOffset);
    // Each element turns with the paper. The whole rotation is one undo step.
    for (auto& [id, object] : elements) object->Rotate90();
    PushUndo(DAction::kPropertiesChanged);
    RelayoutHost();
}

void UIBaseCanvas::OnDbClick(Point point)
{
    const Point p = Offset(point, LocalToWindow(0, 0));
    if (!workRect.Contains(p)) return;
    mouseInWork = Offset(p, Point{workRect.left, workRect.top});
    // A double click on an element edits it. Elsewhere in the work area it opens the paper dialog.
    if (DElement* under = HitTestElement(WindowToDesign(mouseInWork))) {
        EditElement(under);
        return;
    }
    const DPaper before = paper;
    // A dialog that returns false records no undo and notifies no one.
    if (!EditPaper()) return;
    PushUndo(DAction::kPropertiesChanged);
    if (propertiesListener) propertiesListener->OnPropetiesChanged(this);
    // The host is laid out again only when the size or dpi changed.
    if (paper.width != before.width || paper.height != before.height || paper.dpi != before.dpi) RelayoutHost();
}

bool UIBaseCanvas::OnMouseWheel(uint32_t /*keyFlags*/, int32_t delta, Point point)
{
    // Only the low 16 bits of delta are read, as a signed value.
    const int32_t notches = static_cast<int16_t>(delta);
    if (CtrlDown()) {
        // With Ctrl, each wheel event moves exactly one zoom step within the allowed range,
        // whatever its size. It returns false.
        const int32_t index = std::clamp(zoomIndex + (notches > 0 ? 1 : -1), minZoomIndex, maxZoomIndex);
        if (index != zoomIndex) SetZoomIndex(index);
        return false;
    }
    const Point p = Offset(point, LocalToWindow(0, 0));
    // The wheel scrolls horizontally only over the visible horizontal bar's track or arrows.
    // Otherwise it scrolls vertically if that bar shows, by -notches pixels: a delta of 120
    // scrolls up by 120.
    if (!hThumbRect.IsEmpty() && (hTrackRect.Contains(p) || leftArrowRect.Contains(p) || rightArrowRect.Contains(p))) {
        ScrollHorizontally(-notches);
        return true;
    }
    if (!vThumbRect.IsEmpty()) {
        ScrollVertically(-notches);
        return true;
    }
    return false;
}

bool UIBaseCanvas::MoveSelectionByKey(uint32_t key)
{
    // Returns true even when nothing moves, so arrow keys are always consumed.
    if (selection.empty() || paper.dpi < 1) return true;
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    int32_t step = 0;
    if (CtrlDown()) {
        step = across ? ctrlStepX : ctrlStepY;
    } else {
        // One screen pixel; at least one unit when a pixel is less than that.
        step = std::max(1, RoundToInt(2540.0f / (static_cast<float>(paper.dpi) * zoom)));
    }
    if (key == VK_LEFT || key == VK_UP) step = -step;
    for (auto& [mark, object] : selection) object->MoveBy(across ? step : 0, across ? 0 : step);
    // Each key press is its own undo step.
    PushUndo(DAction::kMoved);
    Invalidate();
    return true;
}

bool UIBaseCanvas::StraightenSelectedLines(bool horizontal)
{
    bool changed = false;
    for (auto& [mark, object] : selection) {
        if (object->type != ElementType::Line) continue;
        auto& line = static_cast<DLine&>(*object);
        // Horizontal straightening equalizes y and y2, vertical equalizes x and x2. Both take the
        // smaller value, so y 40 and y2 55 become 40.
        int32_t& a = horizontal ? line.y : line.x;
        int32_t& b = horizontal ? line.y2 : line.x2;
        if (a == b) continue;
        a = b = std::min(a, b);
        changed = true;
    }
    if (changed) {
        PushUndo(DAction::kMoved);
        Invalidate();
    }
    // Always true, so Shift+H and Shift+V are consumed even when no line changed. Undo is recorded
    // only on a change.
    return true;
}

bool UIBaseCanvas::OnKeyDown(uint32_t key, uint32_t /*shiftState*/)
{
    // shiftState is ignored; the modifiers come from the manager. Returning false leaves the key
    // unhandled.
    const bool ctrl = CtrlDown();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return MoveSelectionByKey(key);
    case VK_DELETE: DeleteSelected(); return true;
    case VK_A:
        if (!ctrl) return false;
        SelectAll();
        NotifySelectionChanged();
        return true;
    case kKeyC:
        if (!ctrl) return false;
        CopyToClipboard();
        return true;
    case kKeyX:
        if (!ctrl) return false;
        Cut();
        return true;
    case kKeyV:
        if (ctrl) {
            PasteFromClipboard();
            return true;
        }
        // Shift+V straightens selected lines upright by giving both ends the same x.
        return ShiftDown() && StraightenSelectedLines(false);
    case kKeyY:
        if (!ctrl) return false;
        Redo();
        return true;
    case kKeyZ:
        if (!ctrl) return false;
        Undo();
        return true;
    // Shift+H straightens selected lines level by giving both ends the same y.
    case kKeyH: return ShiftDown() && StraightenSelectedLines(true);
    default: return false;
    }
}

}  // namespace morvak
