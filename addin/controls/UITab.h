#pragma once
// A panel with a header (a strip of tab buttons and a collapse box) over a page area that shows the
// page of the checked tab. In a UISplitH it shares the free height while open (dock
// UISplitH::kDockFill) and shrinks to its preferredHeight when the box is unchecked. It starts open
// with no page shown; the owner docks it with kDockFill, adds the tabs and calls SelectFirstTab.

#include <QString>

#include "addin/controls/TextMeasurer.h"
#include "ui/UICheckBox.h"
#include "ui/UIControl.h"
#include "ui/UIRadioGroup.h"

namespace morvak {

class UITab : public UIControl, public OnCheckIndexChangedListener, public OnCheckChangedListener {
public:
    // The header bar (26 high, docked at the top) with the checked collapse box at its right and the
    // tab strip filling the rest, then the page area docked to fill.
    explicit UITab(UIBaseManager* manager);

    // A tab item for text after the existing ones, and page (taken over, hidden until its tab is
    // chosen) in the page area. Nothing for a null page.
    void AddTab(const QString& text, UIControl* page);
    // Checks the first tab and shows its page, unless page 0 is already the one shown. The strip's
    // listener is not involved.
    void SelectFirstTab();

    // From the strip: shows only page index, re-lays the page area out and repaints.
    void OnCheckIndexChanged(UIControl* sender, int index) override;
    // From the collapse box: open (fill, page area shown) or collapsed (preferred height, page area
    // hidden); the parent re-lays out and the window repaints.
    void OnCheckChanged(UIControl* sender, bool checked) override;

    int selectedIndex = -1;
    UICheckBox* collapseBox;  // owned by the control tree, like the two below
    UIRadioGroup* tabStrip;
    UIControl* pages;
    const TextMeasurer* measurer = &TextMeasurer::Screen();  // measures the captions of later tabs
};

}  // namespace morvak
