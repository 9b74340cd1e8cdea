#pragma once
// A scrolling tree of rows: each item shows an expander triangle (when it has children), a picture
// of the icon strip and its text, indented by its level. Items stay in the order added; a parent
// must come before its children (an item added before its parent shows as a root). A press selects
// its row and, inside the expander column of an item with children, opens or closes it. Double
// clicks reach the owner through dbClickListener.
//
// AddItem and Clear neither lay out nor repaint: the owner calls Layout when it is done.

#include <QImage>
#include <deque>
#include <unordered_map>
#include <vector>

#include "addin/controls/AddinListeners.h"
#include "addin/controls/TextMeasurer.h"
#include "addin/controls/UIPanel.h"
#include "addin/controls/UITreeItem.h"

namespace morvak {

class UITree : public UIPanel {
public:
    // Rows [first, last) of visibleRows that lie in the view.
    struct RowRange {
        int first = 0;
        int last = 0;
        friend bool operator==(const RowRange&, const RowRange&) = default;
    };

    explicit UITree(UIBaseManager* manager);

    // Appends an item with the next id and returns the id; -1 when no id is left. The text is
    // measured now, with the tree's measurer and font.
    int AddItem(int parentId, int icon, int level, const QString& text, const QString& data, bool expanded);
    // Forgets every item and the selection; ids start again at 1.
    void Clear();
    // The selected item; null when none is selected or the id is unknown.
    const UITreeItem* GetSelectedItem() const;
    // Selects the first item whose data equals text ignoring case, unless it is already selected.
    // Later matches are not considered; the selection listener is not called.
    void SelectItemByData(const QString& text);

    // Rebuilds visibleRows (an item shows unless an ancestor is hidden or closed) and reports the
    // widest row and the rows' height plus the vertical padding.
    void MeasureContent() override;
    // The rows in the view only; the selected row's text white on #0A246A.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // Selects the row under the point (the selection listener hears of a change) and toggles it when
    // the press is inside its expander column and it has children. Points outside the view are ignored.
    void OnMouseDown(Point point) override;

    RowRange DrawnRows() const;

    int iconWidth = 16;
    int iconHeight = 15;
    int indent = 20;
    int rowHeight = 20;
    int expanderWidth = 20;
    int iconColumnWidth = 20;
    int nextId = 1;
    int selectedId = -1;
    std::deque<UITreeItem> items;  // insertion order; references stay valid as items are added
    std::vector<UITreeItem*> visibleRows;
    std::unordered_map<int, int> childCount;  // parent id -> items added under it
    std::unordered_map<int, UITreeItem*> itemById;
    OnTreeSelectionListener* selectionListener = nullptr;
    LOGFONTW treeFont;  // height 14, weight 400, "msyh"
    const TextMeasurer* measurer = &TextMeasurer::Screen();
    QImage iconStrip;  // three pictures side by side; #FF00FF made transparent; null: no pictures

private:
    void DrawRow(QPainter& dc, const UITreeItem& item, int32_t x0, int32_t y0) const;
};

}  // namespace morvak
