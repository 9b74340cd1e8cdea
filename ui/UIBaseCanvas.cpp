/*
 * Lifecycle, selection bookkeeping and undo steps of the design surface. Objects are owned by
 * elements, while selection maps each selectionMark to a raw pointer, and snapshots and objects
 * point into pictures; so teardown empties selection, then undo, then elements, then pictures.
 * Steps that replace objects drop hoverElement and hit before the change and rebuild selection
 * after it.
 */
#include "ui/UIBaseCanvas.h"

#include "platform/LogFont.h"
#include "ui/UIBaseManager.h"

namespace morvak {

UIBaseCanvas::UIBaseCanvas(UIBaseManager* manager) : UIControl(manager)
{
    visible = false;
    enabled = false;
    painterFont.lfHeight = 20;
    painterFont.lfWeight = 400;
    SetFaceName(painterFont, QStringLiteral("Arial"));
    defaultFont.lfHeight = -12;
    defaultFont.lfWeight = 400;
    SetFaceName(defaultFont, QStringLiteral("宋体"));
}

UIBaseCanvas::~UIBaseCanvas()
{
    // Snapshots and objects point into the picture store: they go first.
    selection.clear();
    undo_.Clear();
    elements.clear();
    pictures.Clear();
}

HitResult UIBaseCanvas::NoHit()
{
    HitResult none;
    none.handle = -1;
    none.index = -1;
    none.row = -1;
    return none;
}

void UIBaseCanvas::ForgetPointedElements()
{
    hoverElement = nullptr;
    tooltip.clear();
    hit = NoHit();
}

void UIBaseCanvas::RelayoutHost()
{
    if (Manager()) Manager()->Relayout();
}

void UIBaseCanvas::Clear()
{
    visible = false;
    enabled = false;
    // Order matters: hover and hit pointers go first, then the selection, the snapshots, the
    // objects and finally the pictures they point into.
    ForgetPointedElements();
    selection.clear();
    undo_.Clear();
    elements.clear();
    pictures.Clear();
}

void UIBaseCanvas::ResetView()
{
    visible = true;
    enabled = true;
    // Index 10 is the 1× entry of zoomTable, so zoom starts equal to fittedZoom.
    zoomIndex = 10;
    zoom = fittedZoom;
    undo_.Clear();
    dragMode = kDragNone;
    rulersVisible = true;
    ResetToSelectTool();
    if (selectionListener) NotifySelectionChanged();
    // The paper starts at the work area's origin at its zoomed pixel size. The relayout that
    // follows fits and centres it.
    StorePaperEdges(0, PaperPixelsX(zoom), 0, PaperPixelsY(zoom));
    RelayoutHost();
}

void UIBaseCanvas::SetTool(int32_t code)
{
    tool = code;
    dragMode = kDragNone;
    Invalidate();
}

void UIBaseCanvas::SelectElement(DElement* element)
{
    selection.clear();
    // Every other object's mark is cleared as well, so marks and the map agree. A null element
    // matches nothing, which leaves the selection empty.
    for (auto& [id, object] : elements) {
        if (object.get() == element) {
            object->selectionMark = ++selectionCounter;
            selection[object->selectionMark] = object.get();
        } else {
            object->selectionMark = 0;
        }
    }
    Invalidate();
}

void UIBaseCanvas::SelectAll()
{
    selection.clear();
    for (auto& [id, object] : elements) {
        object->selectionMark = ++selectionCounter;
        selection[object->selectionMark] = object.get();
    }
    Invalidate();
}

void UIBaseCanvas::ToggleSelected(DElement* element)
{
    if (!element) return;
    // Unselecting erases the map entry under the old mark before zeroing it. Reselecting takes a
    // fresh mark, so the object moves to the end of the selection order.
    if (element->selectionMark > 0) {
        selection.erase(element->selectionMark);
        element->selectionMark = 0;
    } else {
        element->selectionMark = ++selectionCounter;
        selection[element->selectionMark] = element;
    }
    Invalidate();
}

void UIBaseCanvas::RebuildSelection()
{
    selection.clear();
    for (auto& [id, object] : elements) {
        if (object->selectionMark <= 0) continue;
        // Two objects under one mark would leave one selected outside the map.
        if (selection.count(object->selectionMark)) object->selectionMark = ++selectionCounter;
        selection[object->selectionMark] = object.get();
    }
}

void UIBaseCanvas::NotifySelectionChanged()
{
    if (selectionListener) selectionListener->OnSelectItemsChanged(this, static_cast<int>(selection.size()));
}

void UIBaseCanvas::ResetToSelectTool()
{
    // Without a listener the tool stays as it is, even when it is a creation tool.
    if (!toolListener || tool == 0) return;
    tool = 0;
    toolListener->OnCheckIndexChanged(this, 0);
}

void UIBaseCanvas::PushUndo(int32_t kind)
{
    undo_.Push(kind, paper, elements);
    if (dataSourceListener) dataSourceListener->OnDataSourceChanged(this);
}

void UIBaseCanvas::Undo()
{
    if (!undo_.CanUndo()) return;
    // The pointers are dropped before undo_ replaces the objects they point at.
    ForgetPointedElements();
    bool resized = false;
    undo_.Undo(paper, elements, resized);
    AfterRestore(resized);
}

void UIBaseCanvas::Redo()
{
    if (!undo_.CanRedo()) return;
    ForgetPointedElements();
    bool resized = false;
    undo_.Redo(paper, elements, resized);
    AfterRestore(resized);
}

void UIBaseCanvas::AfterRestore(bool resized)
{
    // The host is only laid out again when the paper changed, because Layout refits the paper and
    // resets the zoom index to 10.
    if (resized) RelayoutHost();
    RebuildSelection();
    Invalidate();
    if (dataSourceListener) dataSourceListener->OnDataSourceChanged(this);
}

bool UIBaseCanvas::Cut()
{
    // A failed copy returns before anything is deleted.
    if (!CopyToClipboard()) return false;
    return DeleteSelected() > 0;
}

}  // namespace morvak
