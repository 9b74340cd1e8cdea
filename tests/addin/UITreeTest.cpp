#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "addin/controls/UITree.h"
#include "tests/addin/AddinTestSupport.h"

namespace ui_tree_test {

namespace {

using addintest::PixelAt;
using morvak::UITree;
using uitest::RecordingManager;

const addintest::FixedWidthMeasurer kMeasurer;

class SelectionLog : public morvak::OnTreeSelectionListener {
public:
    void OnTreeSelectionChanged(UITree*, int itemId) override { ids.push_back(itemId); }
    std::vector<int> ids;
};

// A 200 × 120 tree at (10, 20) in a 300 × 200 window, 7 rows of 20 visible at first:
//   1 Labels (open)            level 0
//     2 Shipping (open)        level 1
//       3 Pallets (closed)     level 2
//         4 SSCC               level 3, under a closed parent
//     5 Retail                 level 1, no children
//   6 Presets (closed)         level 0
//     7 Small (open)           level 1, under a closed parent
//   8 Orphan                   level 1, its parent 9 added after it
//   9 Late root                level 0
struct TreeWindow {
    TreeWindow()
    {
        root.SetSize(300, 200);
        manager.rootControl = &root;
        tree = new UITree(&manager);
        root.AddChild(tree);
        tree->x = 10;
        tree->y = 20;
        tree->SetSize(200, 120);
        tree->measurer = &kMeasurer;
        tree->selectionListener = &selections;
        tree->AddItem(0, 0, 0, "Labels", "/lib/labels", true);
        tree->AddItem(1, 0, 1, "Shipping", "/lib/labels/shipping", true);
        tree->AddItem(2, 0, 2, "Pallets", "/lib/labels/shipping/pallets", false);
        tree->AddItem(3, 2, 3, "SSCC", "/lib/labels/shipping/pallets/sscc.vrl", true);
        tree->AddItem(1, 2, 1, "Retail", "/lib/labels/retail.vrl", false);
        tree->AddItem(0, 0, 0, "Presets", "/lib/presets", false);
        tree->AddItem(6, 0, 1, "Small", "/lib/presets/small", true);
        tree->AddItem(9, 2, 1, "Orphan", "/lib/orphan.vrl", false);
        tree->AddItem(0, 1, 0, "Late root", "/lib/late", true);
        tree->Layout();
    }
    std::vector<int> VisibleIds() const
    {
        std::vector<int> ids;
        for (const morvak::UITreeItem* row : tree->visibleRows) ids.push_back(row->id);
        return ids;
    }
    // A press and release at a point given in tree coordinates.
    void Press(int32_t localX, int32_t localY)
    {
        manager.OnLButtonDown(Point{localX + 10, localY + 20});
        manager.OnLButtonUp(Point{localX + 10, localY + 20});
    }

    RecordingManager manager;
    morvak::UIControl root{&manager};
    UITree* tree;
    SelectionLog selections;
};

TEST(UITree, ShowsItemsWhoseAncestorsAreAllOpen)
{
    TreeWindow w;
    UITree& tree = *w.tree;
    EXPECT_EQ(w.VisibleIds(), (std::vector<int>{1, 2, 3, 5, 6, 8, 9}));
    EXPECT_EQ(tree.childCount.at(0), 3);
    EXPECT_EQ(tree.childCount.at(1), 2);
    EXPECT_FALSE(tree.childCount.contains(5));
    // Widest row: "Pallets" at level 2 = 40 + 49 + 20 + 20; 7 rows plus padding.
    tree.padding = morvak::Edges{0, 2, 0, 3};
    tree.Layout();
    EXPECT_EQ(tree.contentRect.Width(), 129);
    EXPECT_EQ(tree.contentRect.Height(), 7 * 20 + 5);

    const struct {
        int id;
        bool expanded;
        std::vector<int> visible;
    } steps[] = {
        {1, false, {1, 6, 8, 9}},  // 2 is open, yet hidden with its parent
        {3, true, {1, 6, 8, 9}},   // opening a hidden item shows nothing
        {1, true, {1, 2, 3, 4, 5, 6, 8, 9}},
        {2, false, {1, 2, 5, 6, 8, 9}},
        {6, true, {1, 2, 5, 6, 7, 8, 9}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        tree.itemById.at(s.id)->expanded = s.expanded;
        tree.Layout();
        EXPECT_EQ(w.VisibleIds(), s.visible);
    }

    tree.Clear();
    tree.Layout();
    EXPECT_TRUE(tree.visibleRows.empty());
    EXPECT_EQ(tree.contentRect, (Rect{0, 0, 0, 5}));  // only the padding
    EXPECT_EQ(tree.AddItem(0, 0, 0, "again", "", false), 1);
}

TEST(UITree, PressSelectsItsRowAndTogglesOnlyInTheExpanderColumn)
{
    const struct {
        const char* name;
        int32_t x, y;  // in the tree; rows are 20 high
        int selected;
        int toggled;  // the item whose flag flipped, 0 for none
    } cases[] = {
        {"expander of a root", 5, 5, 1, 1},
        {"left edge of the expander column", 0, 5, 1, 0},
        {"right edge of the expander column", 20, 5, 1, 0},
        {"expander of a level-1 item", 25, 25, 2, 2},
        {"left of a level-1 expander", 15, 25, 2, 0},
        {"text of a row", 80, 45, 3, 0},
        {"expander of an item without children", 25, 65, 5, 0},
        {"expander of an item added before its parent", 25, 105, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeWindow w;
        std::vector<bool> before;
        for (const auto& item : w.tree->items) before.push_back(item.expanded);
        w.Press(c.x, c.y);
        EXPECT_EQ(w.tree->selectedId, c.selected);
        EXPECT_EQ(w.selections.ids, std::vector<int>{c.selected});
        for (const auto& item : w.tree->items)
            EXPECT_EQ(item.expanded != before[static_cast<size_t>(item.id - 1)], item.id == c.toggled) << item.id;
    }

    TreeWindow w;
    w.Press(80, 25);
    w.Press(80, 25);  // the selected row again
    EXPECT_EQ(w.selections.ids, std::vector<int>{2});
    w.Press(5, 5);  // collapse the first root: rows below it close up
    EXPECT_EQ(w.VisibleIds(), (std::vector<int>{1, 6, 8, 9}));
    w.Press(80, 95);  // below the last row
    EXPECT_EQ(w.tree->selectedId, 1);
    EXPECT_EQ(w.selections.ids, (std::vector<int>{2, 1}));

    // Scrolled to the end (20 pixels): the press lands on the second row.
    TreeWindow scrolled;
    scrolled.tree->ScrollToY(-40);
    ASSERT_EQ(scrolled.tree->contentRect.top, -20);
    scrolled.Press(80, 5);
    EXPECT_EQ(scrolled.tree->selectedId, 2);
    EXPECT_EQ(scrolled.tree->GetSelectedItem()->text, "Shipping");
}

class DoubleClicks : public morvak::OnDbClickListener {
public:
    void OnDbClick(morvak::UIControl*) override { ++count; }
    int count = 0;
};

TEST(UITree, PressesAndDoubleClicksOnTheScrollBarSelectAndOpenNothing)
{
    TreeWindow w;
    DoubleClicks doubleClicks;
    w.tree->dbClickListener = &doubleClicks;
    ASSERT_EQ(w.tree->vThumbRect, (Rect{185, 16, 200, 91}));
    w.Press(190, 95);  // track below the thumb, beside row 4
    EXPECT_EQ(w.tree->selectedId, -1);
    EXPECT_TRUE(w.selections.ids.empty());

    const Point downArrow{200, 130};  // (190, 110) in the tree
    w.manager.OnLButtonDown(downArrow);
    w.manager.OnLButtonUp(downArrow);
    w.manager.OnLButtonDblClk(downArrow);
    w.manager.OnLButtonUp(downArrow);
    EXPECT_EQ(doubleClicks.count, 0);
    EXPECT_EQ(w.tree->contentRect.top, -20);  // two steps: 15, then the rest
    EXPECT_EQ(w.tree->scrollPart, morvak::UIPanel::PartNone);

    w.Press(80, 45);
    w.manager.OnLButtonDblClk(Point{90, 65});
    EXPECT_EQ(doubleClicks.count, 1);
    EXPECT_EQ(w.tree->GetSelectedItem()->text, "Retail");
}

TEST(UITree, SelectItemByDataMatchesTheFirstItemIgnoringCase)
{
    TreeWindow w;
    UITree& tree = *w.tree;
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    tree.AddItem(0, 0, 0, "Copy", "/LIB/LABELS/RETAIL.VRL", false);  // id 10, same data as 5

    w.manager.requests.clear();
    tree.SelectItemByData("/lib/Labels/Retail.VRL");
    EXPECT_EQ(tree.selectedId, 5);
    EXPECT_EQ(w.manager.requests.size(), 1u);
    w.manager.requests.clear();
    tree.SelectItemByData("/lib/labels/retail.vrl");  // already selected: the later match is not looked at
    EXPECT_EQ(tree.selectedId, 5);
    EXPECT_TRUE(w.manager.requests.empty());
    tree.SelectItemByData("/nowhere");
    EXPECT_EQ(tree.selectedId, 5);
    EXPECT_TRUE(w.selections.ids.empty());

    tree.selectedId = 42;
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    tree.Clear();
    EXPECT_EQ(tree.selectedId, -1);
    EXPECT_EQ(tree.nextId, 1);
}

// The rows whose band holds a #0A246A pixel in the view of a tree painted as the manager's root.
std::vector<int> SelectedBands(const QImage& image, int viewWidth)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < viewWidth; ++x)
            if (PixelAt(image, x, y) == 0x0A246A) {
                if (rows.empty() || rows.back() != y / 20) rows.push_back(y / 20);
                break;
            }
    return rows;
}

TEST(UITree, DrawsOnlyTheRowsInTheView)
{
    RecordingManager manager;
    UITree tree(&manager);
    tree.measurer = &kMeasurer;
    tree.SetSize(200, 100);
    for (int i = 0; i < 30; ++i) tree.AddItem(0, -1, 0, QString("Row %1").arg(i), QString(), false);
    tree.Layout();
    manager.rootControl = &tree;

    tree.ScrollToY(-100);
    EXPECT_EQ(tree.DrawnRows(), (UITree::RowRange{5, 11}));
    tree.selectedId = 6;  // row 5
    EXPECT_EQ(SelectedBands(uitest::PaintTree(manager, 200, 100), 185), std::vector<int>{0});
    tree.selectedId = 5;  // row 4, above the view
    EXPECT_TRUE(SelectedBands(uitest::PaintTree(manager, 200, 100), 185).empty());
    tree.ScrollToY(-590);  // held at the end, −500
    EXPECT_EQ(tree.DrawnRows(), (UITree::RowRange{25, 30}));

    tree.Clear();
    tree.Layout();
    EXPECT_EQ(tree.DrawnRows(), (UITree::RowRange{0, 0}));
    const QImage empty = uitest::PaintTree(manager, 200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(PixelAt(empty, x, y), 0xEDEDEDu) << x << ", " << y;
}

TEST(UITree, DrawsExpandersAndIconsOfARow)
{
    TreeWindow w;
    w.manager.rootControl = w.tree;
    w.tree->x = w.tree->y = 0;
    const QImage image = uitest::PaintTree(w.manager, 200, 100);
    // Row 0: open root with icon 0; row 2: closed "Pallets" at level 2 (x0 = 40); row 3: "Retail", no children.
    EXPECT_EQ(PixelAt(image, 10, 10), 0u);                                    // inside the filled triangle
    EXPECT_EQ(PixelAt(image, 45, 50), 0u);                                    // left side of the outline
    EXPECT_EQ(PixelAt(image, 47, 50), 0xEDEDEDu);                             // inside the outline
    for (int x = 20; x < 40; ++x) EXPECT_NE(PixelAt(image, x, 70), 0u) << x;  // no expander
    bool icon = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 185; ++x) {
            const uint32_t c = PixelAt(image, x, y);
            EXPECT_NE(c, 0xFF00FFu) << x << ", " << y;
            icon = icon || (x >= 22 && x < 38 && y >= 2 && y < 17 && c != 0xEDEDED);
        }
    EXPECT_TRUE(icon);
}

}  // namespace

}  // namespace ui_tree_test
