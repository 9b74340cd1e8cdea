/*
 * Lays out, paints and handles presses for the tree control. AddItem appends each item to a deque,
 * indexes it by id and counts children under its parent id. MeasureContent turns that flat list
 * into visibleRows by walking it in insertion order. DrawnRows, DrawContent and OnMouseDown all
 * index visibleRows by row height, so measuring must run again after items change and before rows
 * are drawn or hit. Clear resets the ids, the selection and every index together.
 */
#include "addin/controls/UITree.h"

#include <algorithm>
#include <climits>

#include "addin/controls/ControlPainting.h"
#include "platform/LogFont.h"
#include "ui/ResourceTable.h"
#include "ui/UIGeometry.h"

namespace morvak {

namespace {

constexpr uint32_t kIconStripBitmap = 12534;
const QRgb kTransparentKey = qRgb(0xFF, 0x00, 0xFF);

}  // namespace

UITree::UITree(UIBaseManager* manager)
    : UIPanel(manager), iconStrip(WithTransparentKey(LoadBitmapResource(kIconStripBitmap), kTransparentKey))
{
    // AddItem measures text with this font when an item is added, so changing the font later
    // leaves existing textSize values stale.
    treeFont.lfHeight = 14;
    treeFont.lfWeight = 400;
    SetFaceName(treeFont, QStringLiteral("msyh"));
}

int UITree::AddItem(int parentId, int icon, int level, const QString& text, const QString& data, bool expanded)
{
    // Stopping at INT_MAX keeps nextId++ from overflowing. A value at or below zero also refuses,
    // so ids stay positive, which selectedId = -1 and GetSelectedItem rely on.
    if (nextId <= 0 || nextId == INT_MAX) return -1;
    UITreeItem& item = items.emplace_back();
    item.id = nextId;
    item.parentId = parentId;
    item.icon = icon;
    item.level = level;
    item.expanded = expanded;
    item.text = text;
    item.data = data;
    item.textSize = measurer->Measure(treeFont, text);
    // This is a pointer into the deque. emplace_back at a deque's end keeps references to earlier
    // elements valid, so itemById entries stay good until Clear.
    itemById[item.id] = &item;
    // A count is kept for any parentId, including 0 for roots and ids never added. DrawRow shows
    // an expander for any id that has a count.
    ++childCount[parentId];
    return nextId++;
}

void UITree::Clear()
{
    nextId = 1;
    selectedId = -1;
    childCount.clear();
    itemById.clear();
    visibleRows.clear();
    items.clear();
}

const UITreeItem* UITree::GetSelectedItem() const
{
    // Ids start at 1, so any selectedId at or below zero means nothing is selected, without a
    // lookup.
    if (selectedId <= 0) return nullptr;
    const auto it = itemById.find(selectedId);
    return it == itemById.end() ? nullptr : it->second;
}

void UITree::SelectItemByData(const QString& text)
{
    const auto match = std::find_if(items.begin(), items.end(), [&](const UITreeItem& item) {
        return item.data.compare(text, Qt::CaseInsensitive) == 0;
    });
    // The itemById check keeps selectedId on a known item. A match that is already selected causes
    // no repaint.
    if (match == items.end() || match->id == selectedId || !itemById.contains(match->id)) return;
    selectedId = match->id;
    Invalidate();
}

void UITree::MeasureContent()
{
    visibleRows.clear();
    std::unordered_map<int, bool> open;  // item id -> whether its children show
    // One pass works because parents come before their children, so a parent's entry is already
    // set when a child is reached. Example: closed root 1, child 2 under 1, grandchild 3 under 2.
    // Item 1 shows and records false; 2 is hidden and records false; 3 finds false under 2 and is
    // hidden too. An item whose parent has no entry (0, or not yet seen) shows.
    for (UITreeItem& item : items) {
        const auto parent = open.find(item.parentId);
        if (parent != open.end() && !parent->second) {
            // A hidden item records itself closed, so its whole subtree stays hidden whatever its
            // own expanded flag.
            open[item.id] = false;
            continue;
        }
        visibleRows.push_back(&item);
        open[item.id] = item.expanded;
    }
    int64_t contentWidth = 0;
    // Each row's width is indent times level plus its text, expander and icon columns, computed in
    // 64 bits. Example: level 2, text 50 wide gives 2*20+50+20+20 = 130.
    for (const UITreeItem* row : visibleRows)
        contentWidth = std::max<int64_t>(
            contentWidth, int64_t{row->level} * indent + row->textSize.cx + expanderWidth + iconColumnWidth);
    const int64_t rowsHeight = static_cast<int64_t>(visibleRows.size()) * rowHeight;
    // Left and top stay as they are; the measured size is added to the current origin.
    contentRect.right = static_cast<int32_t>(contentRect.left + contentWidth);
    contentRect.bottom = static_cast<int32_t>(contentRect.top + rowsHeight + padding.top + padding.bottom);
}

UITree::RowRange UITree::DrawnRows() const
{
    const int count = static_cast<int>(visibleRows.size());
    if (count == 0 || rowHeight <= 0) return {};
    // When scrolled, contentRect.top is negative by the scrolled distance. Its negation divided by
    // rowHeight gives the first row at least partly in view. Example: top -45, rowHeight 20 gives
    // row 2, which spans 40 to 60.
    const int first = std::clamp(-contentRect.top / rowHeight, 0, count);
    // One row more than the view holds covers a row cut at the bottom. Example: a view 100 high
    // gives 100/20+1 = 6 rows, from 2 to 8, capped at the row count.
    const int last = static_cast<int>(std::min<int64_t>(count, int64_t{first} + viewRect.Height() / rowHeight + 1));
    // When first equals count, this keeps the range empty rather than inverted.
    return {first, std::max(first, last)};
}

void UITree::DrawContent(QPainter& dc, const Rect& /*rect*/)
{
    const RowRange rows = DrawnRows();
    if (rows.first == rows.last) return;
    dc.save();
    dc.setFont(LogFontToQFont(treeFont));
    for (int i = rows.first; i < rows.last; ++i) {
        const UITreeItem& item = *visibleRows[static_cast<size_t>(i)];
        // Row i is drawn at top + i*rowHeight, the same mapping DrawnRows and OnMouseDown invert
        // by division.
        DrawRow(dc, item, contentRect.left + indent * item.level, contentRect.top + i * rowHeight);
    }
    dc.restore();
}

void UITree::DrawRow(QPainter& dc, const UITreeItem& item, int32_t x0, int32_t y0) const
{
    // Only ids used as a parent in AddItem get an expander: a filled triangle when open, an
    // outline when closed.
    if (childCount.contains(item.id)) {
        if (item.expanded)
            FillGdiPolygon(dc, {{x0 + 12, y0 + 12}, {x0 + 4, y0 + 12}, {x0 + 12, y0 + 4}}, Qt::black);
        else
            DrawGdiPolyline(dc, {{x0 + 5, y0 + 5}, {x0 + 5, y0 + 15}, {x0 + 10, y0 + 10}, {x0 + 5, y0 + 5}}, Qt::black);
    }
    // Only icons 0 to 2 draw; the source slice starts at icon*iconWidth in the strip.
    if (item.icon >= 0 && item.icon <= 2 && !iconStrip.isNull())
        dc.drawImage(QPoint(x0 + expanderWidth + 2, y0 + 2), iconStrip,
                     QRect(item.icon * iconWidth, 0, iconWidth, iconHeight));

    // The text is centred vertically in the row by its measured height. The selection fill covers
    // only this text box, not the whole row.
    const QRect text(x0 + expanderWidth + iconColumnWidth, y0 + (rowHeight - item.textSize.cy) / 2, item.textSize.cx,
                     item.textSize.cy);
    const bool selected = item.id == selectedId;
    if (selected) dc.fillRect(text, QColor(kSelectedBackground));
    dc.setPen(selected ? Qt::white : Qt::black);
    dc.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, item.text);
}

void UITree::OnMouseDown(Point point)
{
    // The rowHeight check keeps the divisions below from dividing by zero.
    if (visibleRows.empty() || rowHeight <= 0) return;
    // The point is in window coordinates. Subtracting the tree's own window origin gives local
    // coordinates for the view test and the row offset.
    const Point origin = LocalToWindow(0, 0);
    // Presses on the scroll bars' tracks come here too; they select nothing.
    if (!viewRect.Contains(Point{point.x - origin.x, point.y - origin.y})) return;
    // The offset is counted from the content top, which is negative when scrolled. Example: local
    // y 30 with top -45 gives 75, and 75/20 is row 3.
    const int64_t offset = int64_t{point.y} - origin.y - contentRect.top;
    if (offset < 0 || offset / rowHeight >= static_cast<int64_t>(visibleRows.size())) return;
    const UITreeItem* row = visibleRows[static_cast<size_t>(offset / rowHeight)];
    const int id = row->id;
    if (id != selectedId) {
        selectedId = id;
        Invalidate();
        if (selectionListener) selectionListener->OnTreeSelectionChanged(this, id);
    }
    // The listener may have changed the items.
    const auto found = itemById.find(id);
    const auto children = childCount.find(id);
    // The id is looked up again rather than reusing row. Only items still present that have
    // children go on to toggle.
    if (found == itemById.end() || children == childCount.end() || children->second <= 0) return;
    UITreeItem& item = *found->second;
    const int32_t x = point.x - origin.x - contentRect.left;
    const int32_t expander = item.level * indent;
    // x is measured from the content's left edge, and the expander column starts at level*indent.
    // Example: level 1, indent 20, width 20 means x from 21 to 39 toggles.
    if (expander < x && x < expander + expanderWidth) {
        item.expanded = !item.expanded;
        // Relayout so that the rows reflect the new open state.
        Layout();
    }
}

}  // namespace morvak
