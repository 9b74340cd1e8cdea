/*
 * Tests for the layout of UIGrid and UIList, their pool of item controls, their repaint requests,
 * turning mouse input into item events, and swapping adapters. GridWindow puts a grid under a 400
 * × 400 root held by a RecordingManager, attaches an ItemLog as all three item listeners, and
 * installs a CountAdapter whose count the tests change before calling NotifyDataChanged. Painting
 * makes the grid create and bind the controls it needs; CountAdapter's created counter shows
 * whether existing controls were reused or new ones made, and the tooltip shows which index each
 * control is bound to.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "addin/controls/UIGrid.h"
#include "addin/controls/UIList.h"
#include "tests/addin/AddinTestSupport.h"

namespace {

using morvak::UIBaseAdapter;
using morvak::UIControl;
using morvak::UIGrid;
using uitest::RecordingManager;

// count items; every control it makes is draggable (as picture and label items are) and shows its
// index in its tooltip once bound.
class CountAdapter : public UIBaseAdapter {
public:
    CountAdapter(morvak::UIBaseManager* manager, int count) : UIBaseAdapter(manager), count(count) {}
    int GetCount() const override { return count; }
    std::unique_ptr<UIControl> CreateItemControl() override
    {
        // Counts every call, so tests can tell reused pool controls from newly made ones.
        ++created;
        auto control = std::make_unique<UIControl>(manager);
        control->draggable = true;
        return control;
    }
    // The tooltip holds the bound index, which shows what each pooled control currently displays.
    void BindItemControl(UIControl* control, int index) override { control->tooltip = QString::number(index); }

    int count;
    int created = 0;
};

// Item events as "drag 4 (x, y) rect", "click 4", "dbl 4".
class ItemLog : public morvak::OnItemClickListener,
                public morvak::OnItemDbClickListener,
                public morvak::OnItemDragListener {
public:
    void OnItemClick(UIGrid*, UIBaseAdapter*, int index) override { events.push_back("click " + std::to_string(index)); }
    void OnItemDbClick(UIGrid*, UIBaseAdapter*, int index) override { events.push_back("dbl " + std::to_string(index)); }
    void OnItemDrag(UIGrid*, UIBaseAdapter*, const Point& p, const Rect& r, int index) override
    {
        // The drag entry records the release point and a rectangle, so tests can check where the
        // item was dropped.
        events.push_back("drag " + std::to_string(index) + " " + p.toString() + " " + r.toString());
    }
    std::vector<std::string> events;
};

// A grid (or list) at (10, 20) in a 400 × 400 window, painted on demand.
template <typename Grid = UIGrid>
struct GridWindow {
    GridWindow(int32_t width, int32_t height, int count)
    {
        root.SetSize(400, 400);
        // The root has to be the manager's root before anything is painted or receives mouse
        // input.
        manager.rootControl = &root;
        grid = new Grid(&manager);
        root.AddChild(grid);
        grid->x = 10;
        grid->y = 20;
        grid->SetSize(width, height);
        grid->itemClickListener = &log;
        grid->itemDbClickListener = &log;
        grid->itemDragListener = &log;
        // The returned pointer is kept so tests can change count and call NotifyDataChanged on the
        // adapter.
        adapter = grid->SetAdapter(std::make_unique<CountAdapter>(&manager, count));
    }
    void Paint() { uitest::PaintTree(manager, 400, 400); }
    // at() throws on an index past the pool, instead of reading past its end.
    UIControl* Pool(size_t i) const { return grid->Children().at(i); }
    int VisibleControls() const
    {
        int n = 0;
        // Each visible child adds 1, since bool converts to 0 or 1.
        for (const UIControl* c : grid->Children()) n += c->visible;
        return n;
    }

    RecordingManager manager;
    UIControl root{&manager};
    Grid* grid;
    CountAdapter* adapter;
    ItemLog log;
};

TEST(UIGrid, CellsContentAndPlacesFollowWidthColumnsAndItemHeight)
{
    const struct {
        const char* name;
        bool list;
        int columns;
        int itemHeight;
        int count;
        int32_t width;
        int cellWidth, cellHeight, rows;
        int32_t contentWidth, contentHeight;
        std::vector<Point> places;  // of the first controls, in grid coordinates
    } cases[] = {
        // (300 − 15) ÷ 3 − 4 = 91; half the spacing in front of every cell.
        {"grid", false, 3, -1, 7, 300, 91, 91, 3, 285, 285, {{2, 2}, {97, 2}, {192, 2}, {2, 97}, {97, 97}}},
        {"list", true, 1, 24, 3, 250, 231, 24, 3, 235, 84, {{2, 2}, {2, 30}, {2, 58}}},
        {"no items", false, 3, -1, 0, 300, 91, 91, 0, 285, 0, {}},
        {"no columns", false, 0, -1, 7, 300, 0, 0, 0, 0, 0, {}},
        {"negative columns", false, -2, -1, 7, 300, 0, 0, 0, 0, 0, {}},
        {"narrower than the bar", false, 3, -1, 2, 10, 0, 0, 1, 12, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses a UIList of five items and then changes its settings, so the cases with
        // fewer or no cells show how the pool is hidden.
        GridWindow<morvak::UIList> w(c.width, 350, 5);
        w.Paint();  // five controls in the pool already
        UIGrid& grid = *w.grid;
        if (!c.list) grid.columns = c.columns;  // a list keeps its one column
        grid.itemHeight = c.itemHeight;
        w.adapter->count = c.count;
        w.adapter->NotifyDataChanged();
        w.Paint();
        EXPECT_EQ(grid.cellWidth, c.cellWidth);
        EXPECT_EQ(grid.cellHeight, c.cellHeight);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.contentRect.Width(), c.contentWidth);
        EXPECT_EQ(grid.contentRect.Height(), c.contentHeight);
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ((Point{w.Pool(i)->x, w.Pool(i)->y}), c.places[i]) << i;
            EXPECT_EQ(w.Pool(i)->width, c.cellWidth);
            // A control's id is the index of the item it shows.
            EXPECT_EQ(w.Pool(i)->id, static_cast<int32_t>(i));
        }
        // Cells from the first row to the end, and those alone.
        const bool shown = c.columns > 0 && c.cellHeight > 0;
        EXPECT_EQ(w.VisibleControls(), shown ? c.count : 0);
        Rect rect;
        // ItemRect works whenever there are columns and items, even in the narrow case where every
        // cell is 0 wide.
        EXPECT_EQ(grid.ItemRect(0, rect), c.columns > 0 && c.count > 0);
    }
}

TEST(UIGrid, ItemRectCoversTheCellWithoutTheHalfSpacing)
{
    GridWindow w(300, 350, 7);
    Rect rect;
    ASSERT_TRUE(w.grid->ItemRect(4, rect));
    // Item 4 is row 1, column 1: it starts at 95 and is 91 wide, and the 2-pixel half spacing is
    // not included.
    EXPECT_EQ(rect, (Rect{95, 95, 186, 186}));
    EXPECT_TRUE(w.grid->ItemRect(6, rect));
    EXPECT_EQ(rect, (Rect{0, 190, 91, 281}));
    for (const int index : {-1, 7}) EXPECT_FALSE(w.grid->ItemRect(index, rect)) << index;
    GridWindow none(300, 350, 0);
    // With no adapter at all, there are no rows and no item rectangle.
    none.grid->SetAdapter(nullptr);
    EXPECT_FALSE(none.grid->ItemRect(0, rect));
    EXPECT_EQ(none.grid->rows, 0);
}

TEST(UIGrid, PoolControlsFollowTheFirstVisibleRowAndAreNeverDeleted)
{
    // 20 items in 7 rows of 95; 200 high, so the content scrolls.
    GridWindow w(300, 200, 20);
    EXPECT_EQ(w.grid->FirstVisibleRow(), 0);
    w.Paint();
    // The pool covers every cell from the first visible row to the end, not only the cells in
    // view.
    ASSERT_EQ(w.grid->Children().size(), 20u);  // every cell from the first visible row on
    const std::vector<UIControl*> pool = w.grid->Children();

    // Scrolling by 190 moves two rows of 95, so the first visible row becomes 2 and its first item
    // is 2 × 3 = 6.
    w.grid->ScrollToY(-190);
    EXPECT_EQ(w.grid->FirstVisibleRow(), 2);
    w.Paint();
    EXPECT_EQ(w.grid->Children(), pool);
    EXPECT_EQ(w.adapter->created, 20);
    EXPECT_EQ(w.Pool(0)->id, 6);
    EXPECT_EQ(w.Pool(0)->tooltip, "6");
    EXPECT_EQ((Point{w.Pool(0)->x, w.Pool(0)->y}), (Point{2, 2}));
    EXPECT_EQ(w.Pool(13)->id, 19);
    // Items 6 to 19 take the first 14 controls; the remaining 6 stay in the pool, hidden.
    for (size_t i = 14; i < pool.size(); ++i) EXPECT_FALSE(w.Pool(i)->visible) << i;
    EXPECT_EQ(w.VisibleControls(), 14);

    // Fewer items: the surplus stays, hidden, and comes back when needed.
    w.grid->ScrollToY(0);
    w.adapter->count = 4;
    w.adapter->NotifyDataChanged();
    w.Paint();
    EXPECT_EQ(w.grid->Children(), pool);
    EXPECT_EQ(w.VisibleControls(), 4);
    w.adapter->count = 21;
    w.adapter->NotifyDataChanged();
    w.Paint();
    EXPECT_EQ(w.grid->Children().size(), 21u);
    // Only the 21st item needs a new control; the first 20 are reused.
    EXPECT_EQ(w.adapter->created, 21);
    EXPECT_EQ(w.VisibleControls(), 21);
}

TEST(UIGrid, DataChangesLayOutWithoutPaintingThenRepaintOnce)
{
    GridWindow w(300, 200, 4);
    w.manager.requests.clear();
    w.adapter->count = 9;
    w.adapter->NotifyDataChanged();
    // Layout happens at once on NotifyDataChanged: 9 items in 3 columns make 3 rows, before any
    // paint.
    EXPECT_EQ(w.grid->rows, 3);
    EXPECT_EQ(w.manager.RepaintsAll(), 1);
    EXPECT_TRUE(w.manager.requests.back().all);
    // Every request before the last one is made with painting disabled, so one full repaint at the
    // end covers the change.
    for (size_t i = 0; i + 1 < w.manager.requests.size(); ++i) EXPECT_FALSE(w.manager.requests[i].paintEnabled);
}

TEST(UIGrid, PressesReleasesAndDoubleClicksBecomeItemEvents)
{
    // Item 4 sits at window (10 + 97, 20 + 97), 91 × 91.
    const Rect cell{107, 117, 198, 208};
    const struct {
        const char* name;
        std::vector<Point> moves;
        Point release;
        std::vector<std::string> events;
    } cases[] = {
        {"click", {}, {150, 150}, {"drag 4 (150, 150) " + cell.toString(), "click 4"}},
        {"moved within the item", {{170, 160}, {180, 170}}, {180, 170},
         {"drag 4 (180, 170) " + Rect{137, 137, 228, 228}.toString(), "click 4"}},
        {"released outside", {{300, 350}}, {300, 350}, {"drag 4 (300, 350) " + Rect{257, 317, 348, 408}.toString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(300, 350, 7);
        w.Paint();
        w.manager.OnLButtonDown(Point{150, 150});
        EXPECT_TRUE(w.grid->itemPressed);
        EXPECT_EQ(w.grid->pressedIndex, 4);
        for (const Point& p : c.moves) w.manager.OnMouseMove(p);
        w.manager.OnLButtonUp(c.release);
        EXPECT_EQ(w.log.events, c.events);
        EXPECT_FALSE(w.grid->itemPressed);
    }

    GridWindow w(300, 350, 7);
    w.Paint();
    const Point p{150, 150};
    w.manager.OnLButtonDown(p);
    w.manager.OnLButtonUp(p);
    // The second press arrives as a double-click; its release adds "dbl 4" and neither a drag nor
    // a click.
    w.manager.OnLButtonDblClk(p);
    w.manager.OnLButtonUp(p);
    EXPECT_EQ(w.log.events, (std::vector<std::string>{"drag 4 (150, 150) " + cell.toString(), "click 4", "dbl 4"}));
}

TEST(UIGrid, ANewAdapterReplacesTheOldOneAndItsControls)
{
    GridWindow w(300, 350, 7);
    w.Paint();
    ASSERT_EQ(w.grid->Children().size(), 7u);
    auto* second = w.grid->SetAdapter(std::make_unique<CountAdapter>(&w.manager, 2));
    EXPECT_EQ(w.grid->Adapter(), second);
    EXPECT_EQ(second->dataChangedListener, w.grid);
    // Replacing the adapter removes the old adapter's controls at once and recomputes rows: 2
    // items in 3 columns make 1 row.
    EXPECT_TRUE(w.grid->Children().empty());
    EXPECT_EQ(w.grid->rows, 1);
    w.Paint();
    // The new adapter's controls are made only on the next paint, one for each of its items.
    EXPECT_EQ(second->created, 2);
    EXPECT_EQ(w.Pool(1)->tooltip, "1");
}

}  // namespace
