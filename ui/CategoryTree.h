#pragma once
// Library trees over QTreeWidget: each item carries an image index (kImageRole, also shown as
// the icon from the tree's image strip) and item data (kItemDataRole); the window keeps an item
// map from item to full path and looks items up only through it.
//
//   TreeItemMap map;
//   SetTreeImages(tree, kLabelTreeImages);
//   QTreeWidgetItem* root = AddTreeItem(tree, nullptr, UserLabelsRootText(), 1, 0);
//   map[root] = rootFolder;
//   FillCategoryTree(map, tree, root, rootFolder, hideEmpty, filter);

#include <QHash>
#include <QString>
#include <Qt>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace morvak {

using TreeItemMap = QHash<QTreeWidgetItem*, QString>;

inline constexpr int kImageRole = Qt::UserRole;
inline constexpr int kItemDataRole = Qt::UserRole + 1;

// Image strips of 16-pixel pictures on magenta: the label trees' (category, root, label) and the
// category dialogs' and the add-in's label picker's (category, root, label).
inline constexpr uint32_t kLabelTreeImages = 178;
inline constexpr uint32_t kLabelTreeImages16Colours = 177;
inline constexpr uint32_t kCategoryDialogImages = 14124;

// Gives the tree the pictures of an image strip resource.
void SetTreeImages(QTreeWidget* tree, uint32_t stripId);
// A new last child of parent (a top-level item without one) with text, image index and item data.
QTreeWidgetItem* AddTreeItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, int image, int itemData);
int ItemImage(const QTreeWidgetItem* item);
int ItemData(const QTreeWidgetItem* item);

// Adds the categories below folder under parentItem, each followed by its labels (image 2, data
// 1), then the labels of folder itself; categories get image 0 and data 0. hideEmpty leaves out a
// category without labels of its own, with everything below it. A non-empty filter searches folder
// and the categories directly below it only, keeps those with a matching label and expands them.
void FillCategoryTree(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* parentItem, const QString& folder,
                      bool hideEmpty, const QString& filter);

// The category dialogs' fill: every category below folder (image 0, the given item data), no
// labels; the folder at exclusionPath (when not empty) is left out with everything below it.
void FillFolderItems(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* parentItem, const QString& folder,
                     const QString& exclusionPath, int itemData);

// The path of the label selected in a library tree, for a dialog's OK. A selected category or
// root gives "请选择叶子节点！", no selection "请选择一个标签！" (message boxes over dialog) and false.
bool TakeChosenLabel(QTreeWidget* tree, const TreeItemMap& itemMap, QWidget* dialog, QString& path);

}  // namespace morvak
