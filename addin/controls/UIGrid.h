#pragma once
// The items of an adapter as a grid of equal cells in a scrolling panel. The grid holds no data: on
// every paint it places one pooled item control per item from the first visible row to the end,
// binds it through the adapter and hides the rest of the pool. Item controls are created on demand
// and kept until the grid goes (or its adapter is replaced); each carries its item index in its id.
// Presses, moves, releases, clicks and double clicks on them become item events: every release of a
// pressed item reports a drag (the cell moved by the mouse's travel), then a click when released
// over the item.

#include <memory>

#include "addin/controls/AddinListeners.h"
#include "addin/controls/UIBaseAdapter.h"
#include "addin/controls/UIPanel.h"

namespace morvak {

class UIGrid : public UIPanel,
               public OnDataChangedListener,
               public OnMouseDownListener,
               public OnMouseUpListener,
               public OnMouseMoveListener,
               public OnClickListener,
               public OnDbClickListener {
public:
    explicit UIGrid(UIBaseManager* manager);
    // The adapter goes before the item controls that show its records.
    ~UIGrid() override;

    // Takes the adapter, listens to it and lays out for its data. A different adapter replaces the
    // current one, which is deleted with the item controls it made.
    void SetAdapter(std::unique_ptr<UIBaseAdapter> newAdapter);
    // The same, giving back the adapter for the owner's own (non-owning) use.
    template <typename Adapter>
    Adapter* SetAdapter(std::unique_ptr<Adapter> newAdapter)
    {
        Adapter* kept = newAdapter.get();
        SetAdapter(std::unique_ptr<UIBaseAdapter>(std::move(newAdapter)));
        return kept;
    }
    UIBaseAdapter* Adapter() const { return adapter_.get(); }

    // rows = count ÷ columns rounded up (0 without columns), then a layout with painting off and
    // one repaint.
    void OnDataChanged(UIBaseAdapter* changed) override;
    // Cell size (width derived from the panel's when itemWidth is -1, height equal to the width
    // when itemHeight is -1) and the content's size; nothing without columns.
    void MeasureContent() override;
    // Places, shows and binds the item controls from the first visible row; hides the others.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // The row at the top of the view; -1 while cells have no height.
    virtual int FirstVisibleRow() const;
    // The cell of item index in panel coordinates (without the half-spacing the placing adds);
    // false without an adapter or columns, or for an index outside the items.
    virtual bool ItemRect(int index, Rect& rect) const;

    // The item controls report here.
    void OnMouseDown(UIControl* sender, const Point& point) override;
    void OnMouseMove(UIControl* sender, const Point& point) override;
    void OnMouseUp(UIControl* sender, const Point& point) override;
    void OnClick(UIControl* sender) override;
    void OnDbClick(UIControl* sender) override;
    // The panel's own hooks stay as they are.
    using UIPanel::OnClick;
    using UIPanel::OnDbClick;
    using UIPanel::OnMouseDown;
    using UIPanel::OnMouseMove;
    using UIPanel::OnMouseUp;

    int itemWidth = -1;   // -1: (panel width - 15) ÷ columns - hSpacing
    int itemHeight = -1;  // -1: the cell width
    int cellWidth = 0;
    int cellHeight = 0;
    int hSpacing = 4;
    int vSpacing = 4;
    int columns = 3;  // 0 or less shows nothing
    int rows = 0;
    OnItemDragListener* itemDragListener = nullptr;
    OnItemClickListener* itemClickListener = nullptr;
    OnItemDbClickListener* itemDbClickListener = nullptr;
    bool itemPressed = false;
    int pressedIndex = -1;
    Rect dragRect;  // window coordinates
    Point lastPoint;

private:
    // Hides every pool control from position first on.
    void HidePoolFrom(size_t first);

    std::unique_ptr<UIBaseAdapter> adapter_;
};

}  // namespace morvak
