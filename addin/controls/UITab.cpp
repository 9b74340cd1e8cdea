/*
 * Builds the tab panel's fixed tree in the constructor: a header holding the collapse box and the
 * tab strip, then the page area. The panel itself listens to both header controls. AddTab appends
 * a tab item to the strip and a page to the page area, so item i pairs with page i as long as
 * every page added is accepted. OnCheckIndexChanged shows pages by index. OnCheckChanged switches
 * the panel between a fill share and its fixed height, then re-lays out its parent.
 */
#include "addin/controls/UITab.h"

#include "addin/controls/LayoutThenRepaint.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UITabItem.h"

namespace morvak {

namespace {

// Collapse box pictures by state (15 × 14): collapsed, open (checked), each also hovered and pressed.
constexpr std::pair<int32_t, uint32_t> kBoxPictures[] = {{0, 13444},  {2, 13443},  {4, 13445},
                                                         {8, 13447},  {10, 13446}, {12, 13448}};
// Tab face pictures by state (20 × 18), drawn as nine-grids keeping 5 pixels at each side.
constexpr std::pair<int32_t, uint32_t> kTabPictures[] = {{0, 13311}, {8, 13309}, {2, 13310}};
// Left 5 and right 15 on a 20-wide picture keep 5 pixels at each side unstretched.
const Rect kTabGrid{5, 0, 15, 18};

}  // namespace

UITab::UITab(UIBaseManager* manager) : UIControl(manager)
{
    auto* header = new UIControl(manager);
    header->SetSize(100, 26);
    header->margin = Edges{0, 1, 0, 0};
    header->dock = DockTop;

    collapseBox = new UICheckBox(manager);
    collapseBox->SetSize(15, 14);
    collapseBox->state = UIImage::kChecked;
    collapseBox->dock = DockRight;
    collapseBox->margin = Edges{0, 0, 3, 12};
    for (const auto& [state, picture] : kBoxPictures) collapseBox->SetStateImage(static_cast<uint32_t>(state), picture);
    collapseBox->checkListener = this;
    header->AddChild(collapseBox);

    tabStrip = new UIRadioGroup(manager);
    tabStrip->SetSize(100, 18);
    tabStrip->dock = DockFill;
    tabStrip->margin = Edges{5, 8, 5, 0};
    tabStrip->indexListener = this;
    header->AddChild(tabStrip);

    AddChild(header);
    pages = new UIControl(manager);
    pages->dock = DockFill;
    AddChild(pages);
}

void UITab::AddTab(const QString& text, UIControl* page)
{
    if (!page) return;
    int32_t x = 0;
    // The new item starts right after the widths of the tab items already in the strip; other
    // kinds of strip children are not counted.
    for (const UIControl* item : tabStrip->Children())
        if (dynamic_cast<const UITabItem*>(item)) x += item->width;
    auto* item = new UITabItem(Manager(), text, *measurer);
    item->x = x;
    item->y = 0;
    for (const auto& [state, picture] : kTabPictures) item->SetStateImage(static_cast<uint32_t>(state), picture);
    item->imageNineGrid = kTabGrid;
    tabStrip->AddChild(item);

    page->dock = DockFill;
    page->visible = false;
    page->backgroundColor = 0xEDEDED;
    page->margin = Edges{2, 2, 2, 2};
    pages->AddChild(page);
}

void UITab::SelectFirstTab()
{
    // selectedIndex starts at -1, so the first call always checks tab 0 and shows its page.
    if (selectedIndex == 0) return;
    tabStrip->SetCheckedIndex(0);
    OnCheckIndexChanged(nullptr, 0);
}

void UITab::OnCheckIndexChanged(UIControl* /*sender*/, int index)
{
    selectedIndex = index;
    const std::vector<UIControl*>& all = pages->Children();
    // Exactly one page becomes visible; an index of -1 or past the end hides them all.
    for (size_t i = 0; i < all.size(); ++i) all[i]->visible = static_cast<int64_t>(i) == index;
    LayoutThenRepaint(*pages);
}

void UITab::OnCheckChanged(UIControl* /*sender*/, bool checked)
{
    // Checked means open: the panel takes a fill share under a UISplitH, while DockNone makes it
    // take its preferredHeight there.
    dock = checked ? UISplitH::kDockFill : DockNone;
    pages->visible = checked;
    // Without a parent only the flags change and nothing is re-laid out.
    if (Parent()) LayoutThenRepaint(*Parent());
}

}  // namespace morvak
