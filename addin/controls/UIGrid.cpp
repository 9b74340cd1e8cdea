/*
 * Arranges an adapter's items as equal cells in a scrolling panel, with the pool of item controls
 * kept as the panel's children. OnDataChanged recomputes rows and lays out again. The panel's
 * Layout calls MeasureContent for the cell and content size, and each paint places, binds and
 * shows pool controls by item index and hides the rest. Item controls report their mouse events
 * back to the grid, which passes them on as item events keyed by the control's id.
 */
#include "addin/controls/UIGrid.h"

#include <algorithm>
#include <limits>

#include "addin/controls/LayoutThenRepaint.h"
#include "ui/UIBaseManager.h"

namespace morvak {

namespace {

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

UIGrid::UIGrid(UIBaseManager* manager) : UIPanel(manager) {}

// adapter_ goes before the base class deletes the item controls.
UIGrid::~UIGrid() = default;

void UIGrid::SetAdapter(std::unique_ptr<UIBaseAdapter> newAdapter)
{
    // When the adapter already held is handed over again, releasing the argument leaves a single
    // owner, and the pool, still bound to this adapter, is kept.
    if (newAdapter.get() == adapter_.get()) {
        (void)newAdapter.release();  // already ours
    } else if (adapter_) {
        // The pool was made by the old adapter; the new one cannot bind its controls.
        itemPressed = false;
        pressedIndex = -1;
        // The pool is dropped before the assignment below deletes the old adapter, whose records
        // the item controls point at.
        RemoveAllChildren();
        adapter_ = std::move(newAdapter);
    } else {
        adapter_ = std::move(newAdapter);
    }
    if (adapter_) adapter_->dataChangedListener = this;
    // This runs for a null adapter too, so rows fall to 0 and the layout empties.
    OnDataChanged(adapter_.get());
}

void UIGrid::OnDataChanged(UIBaseAdapter* /*changed*/)
{
    const int64_t count = adapter_ ? adapter_->GetCount() : 0;
    // 7 items in 3 columns give (7 + 2) ÷ 3 = 3 rows.
    rows = columns > 0 && count > 0 ? ClampToInt32((count + columns - 1) / columns) : 0;
    LayoutThenRepaint(*this);
}

void UIGrid::MeasureContent()
{
    if (columns <= 0) {
        cellWidth = cellHeight = 0;
        contentRect.right = contentRect.left;
        contentRect.bottom = contentRect.top;
        return;
    }
    // A panel narrower than its bar gets empty cells rather than negative ones.
    const int w = itemWidth == -1 ? std::max(0, (width - kBarThickness) / columns - hSpacing) : itemWidth;
    cellWidth = w;
    cellHeight = itemHeight == -1 ? w : itemHeight;
    // Each column takes a cell plus one spacing: 3 columns of 57 with spacing 4 give 183.
    contentRect.right = ClampToInt32(contentRect.left + int64_t{columns} * (int64_t{hSpacing} + w));
    contentRect.bottom = ClampToInt32(contentRect.top + int64_t{rows} * (int64_t{vSpacing} + cellHeight));
}

int UIGrid::FirstVisibleRow() const
{
    const int64_t step = int64_t{cellHeight} + vSpacing;
    if (cellHeight <= 0 || step <= 0) return -1;
    // The content top is negative when scrolled. A top of −90 with 40-high cells and spacing 4
    // gives −(−90 ÷ 44) = 2, the row that is partly visible at the top.
    return ClampToInt32(-(contentRect.top / step));
}

bool UIGrid::ItemRect(int index, Rect& rect) const
{
    if (!adapter_ || columns <= 0 || index < 0 || index >= adapter_->GetCount()) return false;
    // Item 7 in 3 columns lies in row 2, column 1.
    const int32_t left = ClampToInt32(int64_t{index % columns} * (int64_t{hSpacing} + cellWidth) + contentRect.left);
    const int32_t top = ClampToInt32(int64_t{index / columns} * (int64_t{vSpacing} + cellHeight) + contentRect.top);
    rect = Rect{left, top, left + cellWidth, top + cellHeight};
    return true;
}

void UIGrid::DrawContent(QPainter& /*dc*/, const Rect& /*rect*/)
{
    const int count = adapter_ ? adapter_->GetCount() : 0;
    const int first = FirstVisibleRow();
    if (columns <= 0 || count <= 0 || first < 0) {
        HidePoolFrom(0);
        return;
    }
    // Pool position k shows item begin + k.
    const int64_t begin = int64_t{first} * columns;
    // Placing runs from the first visible row to the last item, not only to the bottom of the
    // view.
    const int64_t end = std::min<int64_t>(count, int64_t{rows} * columns);
    size_t k = 0;
    for (int64_t index = begin; index < end; ++index, ++k) {
        // Pool positions are reused in order; past the end of the pool a new control is made.
        UIControl* control = k < Children().size() ? Children()[k] : nullptr;
        std::unique_ptr<UIControl> created;
        if (!control) {
            created = adapter_->CreateItemControl();
            control = created.get();
            if (!control) continue;
        }
        const int64_t row = index / columns, column = index % columns;
        // Half the spacing goes before the cell so the gaps split evenly: column 1 with width 57
        // and spacing 4 starts at 61 + 2 past the content's left.
        control->x = ClampToInt32(column * (int64_t{cellWidth} + hSpacing) + hSpacing / 2 + contentRect.left);
        control->y = ClampToInt32(row * (int64_t{cellHeight} + vSpacing) + vSpacing / 2 + contentRect.top);
        control->SetSize(cellWidth, cellHeight);
        control->visible = true;
        // The id carries the item index that the mouse handlers below read back.
        control->id = static_cast<int32_t>(index);
        if (created) {
            control->mouseDownListener = this;
            control->mouseUpListener = this;
            control->mouseMoveListener = this;
            control->clickListener = this;
            control->dbClickListener = this;
        }
        adapter_->BindItemControl(control, static_cast<int>(index));
        // The panel takes ownership only when AddChild succeeds; otherwise created deletes the
        // control at the end of the iteration.
        if (created && AddChild(control)) (void)created.release();
    }
    HidePoolFrom(k);
}

void UIGrid::HidePoolFrom(size_t first)
{
    const std::vector<UIControl*>& pool = Children();
    for (size_t i = first; i < pool.size(); ++i) pool[i]->visible = false;
}

void UIGrid::OnMouseDown(UIControl* sender, const Point& point)
{
    itemPressed = true;
    pressedIndex = sender->id;
    lastPoint = point;
    dragRect = sender->WindowRect();
    if (Manager()) Manager()->InvalidateAll();
}

void UIGrid::OnMouseMove(UIControl* /*sender*/, const Point& point)
{
    if (!itemPressed) return;
    const int32_t dx = point.x - lastPoint.x, dy = point.y - lastPoint.y;
    // The rectangle follows the mouse's travel since the last move: going from (10, 10) to (13, 8)
    // shifts it 3 right and 2 up.
    dragRect = Rect{dragRect.left + dx, dragRect.top + dy, dragRect.right + dx, dragRect.bottom + dy};
    lastPoint = point;
    if (Manager()) Manager()->InvalidateAll();
}

void UIGrid::OnMouseUp(UIControl* /*sender*/, const Point& point)
{
    if (!itemPressed) return;
    itemPressed = false;
    // This is reported on every release after a press, even without movement, with the release
    // point and the moved rectangle.
    if (itemDragListener) itemDragListener->OnItemDrag(this, adapter_.get(), point, dragRect, pressedIndex);
    if (Manager()) Manager()->InvalidateAll();
}

void UIGrid::OnClick(UIControl* sender)
{
    if (itemClickListener) itemClickListener->OnItemClick(this, adapter_.get(), sender->id);
}

void UIGrid::OnDbClick(UIControl* sender)
{
    if (itemDbClickListener) itemDbClickListener->OnItemDbClick(this, adapter_.get(), sender->id);
}

}  // namespace morvak
