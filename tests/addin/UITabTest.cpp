/*
 * Checks tab panels stacked in a horizontal split: the header layout computed from caption sizes,
 * page switching, and collapsing one panel so the split gives its height to the other. Column
 * builds the window and adds two UITabs that use a fixed 40 × 16 measurer, so sizes are
 * predictable. It gives the first tab three pages, lays out the split and then selects each first
 * tab. Clicks go through the manager, 3 pixels inside a control's window rectangle.
 */
#include <gtest/gtest.h>
#include <vector>

#include "addin/controls/UISplitH.h"
#include "addin/controls/UITab.h"
#include "addin/controls/UITabItem.h"
#include "tests/addin/AddinTestSupport.h"

namespace ui_tab_test {

namespace {

using morvak::UIControl;
using morvak::UISplitH;
using morvak::UITab;
using morvak::UITabItem;
using uitest::RecordingManager;

// Every caption is 40 wide and 16 high.
class FortyWide : public morvak::TextMeasurer {
public:
    // A fixed size makes every tab item 40 + 16 = 56 wide, whatever the caption says.
    Size Measure(const LOGFONTW&, const QString&) const override { return Size{40, 16}; }
};

const FortyWide kMeasurer;

// Two tab panels sharing a 200 × 300 column at (0, 0); the first collapses to 35 and has three pages.
struct Column {
    Column()
    {
        root.SetSize(400, 400);
        manager.rootControl = &root;
        split = new UISplitH(&manager);
        split->SetSize(200, 300);
        root.AddChild(split);
        // Looping over reference wrappers lets the body assign the new tabs into first and second
        // themselves, rather than into copies.
        for (UITab*& tab : {std::ref(first), std::ref(second)}) {
            tab = new UITab(&manager);
            tab->measurer = &kMeasurer;
            tab->dock = UISplitH::kDockFill;
            // 35 is the height a tab keeps when collapsed, as the collapse test checks.
            tab->preferredHeight = 35;
            split->AddChild(tab);
        }
        for (int i = 0; i < 3; ++i) {
            pages.push_back(new UIControl(&manager));
            first->AddTab(QString("Page %1").arg(i), pages.back());
        }
        second->AddTab("Only", new UIControl(&manager));
        // The split sizes the two tabs first, 150 of the 300 rows each, then SelectFirstTab shows
        // page 0 in each.
        split->Layout();
        first->SelectFirstTab();
        second->SelectFirstTab();
    }
    // The tab strip's children are read in AddTab order, so index i is the item for page i.
    UITabItem* Tab(int i) const { return static_cast<UITabItem*>(first->tabStrip->Children().at(i)); }
    std::vector<bool> Shown() const
    {
        std::vector<bool> out;
        for (const UIControl* page : pages) out.push_back(page->visible);
        return out;
    }
    void Click(const UIControl& control)
    {
        const Rect r = control.WindowRect();
        const Point p{r.left + 3, r.top + 3};
        manager.OnLButtonDown(p);
        manager.OnLButtonUp(p);
    }

    RecordingManager manager;
    UIControl root{&manager};
    UISplitH* split;
    UITab* first = nullptr;
    UITab* second = nullptr;
    std::vector<UIControl*> pages;
};

TEST(UITab, HeaderStripAndTabItemsAreLaidOutFromTheCaptions)
{
    Column c;
    // Each item is its caption plus 16; the next starts where the last ends.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Tab(i)->width, 56) << i;
        EXPECT_EQ(c.Tab(i)->height, 18) << i;
        EXPECT_EQ(c.Tab(i)->x, 56 * i) << i;
        EXPECT_EQ(c.Tab(i)->caption, QString("Page %1").arg(i));
    }
    // Item 1 spans 56..112; its 40-wide caption is inset 8 on each side and 1 from the top and
    // bottom.
    EXPECT_EQ(c.Tab(1)->CaptionRect(Rect{56, 0, 112, 18}), (Rect{64, 1, 104, 17}));
    // The box keeps 3 pixels to the right edge and its 14 rows at the top of the 26-high bar, which
    // sits one pixel down; the strip fills the rest of the bar inside its margins.
    EXPECT_EQ(c.first->collapseBox->WindowRect(), (Rect{182, 1, 197, 15}));
    EXPECT_EQ(c.first->tabStrip->WindowRect(), (Rect{5, 9, 177, 27}));
    EXPECT_EQ(c.first->pages->WindowRect(), (Rect{0, 27, 200, 150}));
    // The page area runs from the strip's bottom (27) to the tab's height (150), and a page sits 2
    // pixels inside it on every side.
    EXPECT_EQ(c.pages[0]->WindowRect(), (Rect{2, 29, 198, 148}));
    EXPECT_EQ(c.pages[0]->backgroundColor, 0xEDEDEDu);
}

TEST(UITab, ClickingATabShowsOnlyItsPage)
{
    Column c;
    EXPECT_EQ(c.first->selectedIndex, 0);
    EXPECT_EQ(c.Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(c.Tab(0)->IsChecked());

    // Reselecting the shown page, or clicking the checked tab, must cost no full repaint.
    c.manager.requests.clear();
    c.first->SelectFirstTab();  // already showing page 0
    c.Click(*c.Tab(0));         // already checked
    EXPECT_EQ(c.manager.RepaintsAll(), 0);

    c.Click(*c.Tab(2));
    EXPECT_EQ(c.first->selectedIndex, 2);
    EXPECT_EQ(c.Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(c.Tab(0)->IsChecked());
    EXPECT_TRUE(c.Tab(2)->IsChecked());
    EXPECT_EQ(c.pages[2]->WindowRect(), (Rect{2, 29, 198, 148}));
    EXPECT_EQ(c.manager.RepaintsAll(), 1);

    c.first->SelectFirstTab();
    EXPECT_EQ(c.Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(c.Tab(0)->IsChecked());
    EXPECT_FALSE(c.Tab(2)->IsChecked());
}

TEST(UITab, TheCollapseBoxShrinksThePanelAndGivesTheHeightToTheOthers)
{
    Column c;
    ASSERT_EQ(c.first->height, 150);
    ASSERT_EQ(c.second->height, 150);
    c.manager.requests.clear();

    // Collapsing drops the fill dock and hides the pages, so the first tab falls to its 35 and the
    // second takes 300 − 35 = 265.
    c.Click(*c.first->collapseBox);
    EXPECT_FALSE(c.first->collapseBox->IsChecked());
    EXPECT_EQ(c.first->dock, 0);
    EXPECT_FALSE(c.first->pages->visible);
    EXPECT_EQ(c.first->height, 35);
    EXPECT_EQ(c.second->y, 35);
    EXPECT_EQ(c.second->height, 265);
    EXPECT_EQ(c.manager.RepaintsAll(), 1);

    c.Click(*c.first->collapseBox);
    EXPECT_EQ(c.first->dock, UISplitH::kDockFill);
    EXPECT_TRUE(c.first->pages->visible);
    EXPECT_EQ(c.first->height, 150);
    EXPECT_EQ(c.second->height, 150);
}

}  // namespace

}  // namespace ui_tab_test
