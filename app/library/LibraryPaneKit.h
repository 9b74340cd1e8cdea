#pragma once
// What the two label panes share: their commands, the tree, menus built from tables, the fill
// under one root item, and copying a label into a user category.

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "ui/CategoryTree.h"

class QIcon;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace morvak {

enum LabelPaneCommand : int32_t {
    kOpenLabel = 138,
    kCopyLabel = 57634,
    kMoveItem = 32901,
    kRenameItem = 32900,
    kDeleteItem = 57632,
    kRefreshTree = 32906,
    kNewCategory = 32904,
    kManageCategories = 32905,
    kHideEmpty = 32954,
    kSearch = 1009,
};

struct PaneMenuEntry {
    int32_t command;  // 0: a separator
    const char* text;
};

// The tree of a label pane (control id 194): lines and buttons, no in-place editing, the library's
// 16-pixel pictures.
QTreeWidget* MakeLibraryTree(QWidget* parent);
// Picture index of a 16-pixel toolbar strip resource.
QIcon ToolBarIcon(uint32_t stripId, int index);
// A popup menu named "menu<id>" whose entries carry their command ids and call run with them.
QMenu* MakeCommandMenu(QWidget* owner, int32_t id, const QString& title, std::initializer_list<PaneMenuEntry> entries,
                       const std::function<void(int32_t)>& run);

// Empties tree and map, adds the root item (image 1) mapped to rootFolder and, when that is a
// folder, its categories and labels; the root ends selected and expanded.
void FillLibraryTree(TreeItemMap& map, QTreeWidget* tree, const QString& rootText, const QString& rootFolder,
                     bool hideEmpty, const QString& filter);
// The selected item's path when it is a label; empty otherwise.
QString SelectedLabelPath(const TreeItemMap& map, const QTreeWidget* tree);

// Copies the label into a user category the user chooses (a copy dialog names it when the
// category has a label of that file name); the copy gets a new label id. True when copied.
bool CopyLabelIntoCategory(QWidget* parent, const QString& labelPath, bool excludeFlag);

// <data folder>/SysLabels (the user labels are UserLabelFolder()).
QString SysLabelsRoot();

}  // namespace morvak
