#pragma once
// The two-column property grid: renders a PropertyPage in a tree (value-list groups, read-only rows
// in grey, values changed since the page was built in bold), edits the value column in place and
// shows the current row's name and description below the tree. Each edit that changes a row's
// value is announced once the editor has closed, as copies only, so a handler may rebuild the grid.
//
//   connect(grid, &PropertyGrid::propertyChanged, pane, &CPropertiesWnd::OnPropertyChanged);
//   grid->SetPage(page);

#include <QWidget>
#include <map>
#include <vector>

#include "app/properties/PropertyChange.h"
#include "app/properties/PropertyRow.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvak {

class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowRole = Qt::UserRole + 1;  // a row's index in the grid, on both columns

    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // Replaces every row and closes any open editor; the alphabetical or grouped order is kept.
    void SetPage(PropertyPage page);
    // The rows with their current values.
    const PropertyPage& Page() const { return page_; }

    // Alphabetical order sorts the top-level rows by name; grouped order is the page's order.
    void SetAlphabetic(bool alphabetic);
    bool IsAlphabetic() const { return alphabetic_; }
    void ExpandAll();

    QTreeWidget* Tree() const { return tree_; }
    QLabel* Description() const { return description_; }

    // The item of the row named `name` (inside the group `group` when given); null when none.
    QTreeWidgetItem* FindItem(QStringView name, QStringView group = {}) const;
    // The row by its index (kRowRole); null when out of range.
    PropertyRow* RowAt(int index) const;
    // Whether the row's value differs from the one the page was built with.
    bool IsChanged(int index) const;

    // An edit of the row: a different value updates the cell (bold, and its group's list) and is
    // announced; an equal one changes nothing.
    void CommitValue(int index, const PropertyValue& value);
    void CommitFont(int index, const LOGFONTW& font);

signals:
    void propertyChanged(const morvak::PropertyChange& change);
    // A double-click on an icon row: the element it stands for.
    void elementActivated(int32_t elementId);

private:
    void Rebuild();
    QTreeWidgetItem* AddItem(PropertyRow& row, QTreeWidgetItem* parent);
    void Refresh(int index);
    void Announce(const PropertyRow& row);
    void ShowDescription(QTreeWidgetItem* item);

    QTreeWidget* tree_;
    QLabel* description_;
    PropertyPage page_;
    std::vector<PropertyRow*> rows_;        // every row, groups and their children, by index
    std::vector<QString> builtTexts_;       // each row's value text as the page was built
    std::vector<QTreeWidgetItem*> items_;   // each row's item
    std::map<const PropertyRow*, int> indexOf_;
    bool alphabetic_ = false;
};

}  // namespace morvak
