/*
 * Builds library trees in a QTreeWidget from folders on disk. SetTreeImages stores a tree's icons
 * as a dynamic property on the widget, and AddTreeItem reads that property to give each new item
 * its icon. The fill functions walk folders through FindSubFolders and FindLabelFiles and record
 * each item's full path in the caller's TreeItemMap. TakeChosenLabel turns the selection back into
 * a path through the same map. SetTreeImages must run before items are added, or those items get
 * no icon.
 */
#include "ui/CategoryTree.h"

#include <QDir>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QTreeWidget>

#include "ui/LabelLibrary.h"
#include "ui/ResourceTable.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kImageSize = 16;
constexpr const char* kImagesProperty = "qdkTreeImages";

QList<QIcon> TreeImages(const QTreeWidget* tree)
{
    return tree->property(kImagesProperty).value<QList<QIcon>>();
}

void AddLabelItems(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* category, const LibraryNameMap& labels)
{
    // Label items get image 2 and item data 1; a non-zero data value is what TakeChosenLabel
    // accepts as a leaf.
    for (const auto& [name, path] : labels) itemMap.insert(AddTreeItem(tree, category, name, 2, 1), path);
}

QTreeWidgetItem* AddCategoryItem(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* parent, const QString& name,
                                 const QString& path, int itemData)
{
    QTreeWidgetItem* item = AddTreeItem(tree, parent, name, 0, itemData);
    itemMap.insert(item, path);
    return item;
}

}  // namespace

void SetTreeImages(QTreeWidget* tree, uint32_t stripId)
{
    // Magenta pixels become transparent before the strip is cut.
    const QImage strip = WithTransparentKey(LoadBitmapResource(stripId), qRgb(255, 0, 255));
    QList<QIcon> icons;
    // Cuts the strip into 16-pixel squares from left to right and drops a trailing part narrower
    // than 16. For example, a 50-pixel strip gives 3 icons.
    for (int x = 0; x + kImageSize <= strip.width(); x += kImageSize)
        icons.append(QIcon(QPixmap::fromImage(strip.copy(x, 0, kImageSize, kImageSize))));
    tree->setProperty(kImagesProperty, QVariant::fromValue(icons));
    tree->setIconSize(QSize(kImageSize, kImageSize));
}

QTreeWidgetItem* AddTreeItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, int image, int itemData)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kImageRole, image);
    item->setData(0, kItemDataRole, itemData);
    const QList<QIcon> icons = TreeImages(tree);
    // An index outside the strip leaves the item without an icon, though the index is still stored
    // under kImageRole.
    if (image >= 0 && image < icons.size()) item->setIcon(0, icons[image]);
    return item;
}

int ItemImage(const QTreeWidgetItem* item)
{
    return item->data(0, kImageRole).toInt();
}

int ItemData(const QTreeWidgetItem* item)
{
    return item->data(0, kItemDataRole).toInt();
}

void FillCategoryTree(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* parentItem, const QString& folder,
                      bool hideEmpty, const QString& filter)
{
    LibraryNameMap folders;
    FindSubFolders(folder, folders);
    LibraryNameMap labels;
    for (const auto& [name, path] : folders) {
        const bool hasLabels = FindLabelFiles(path, labels, filter);
        // With a filter, the search stops one level down: matching categories are shown with their
        // labels, but their subfolders are not visited.
        if (!filter.isEmpty()) {
            if (!hasLabels) continue;
            QTreeWidgetItem* category = AddCategoryItem(itemMap, tree, parentItem, name, path, 0);
            AddLabelItems(itemMap, tree, category, labels);
            category->setExpanded(true);
            continue;
        }
        // Without a filter, hideEmpty drops a category that has no labels of its own, and with it
        // all its subfolders, even when those hold labels.
        if (!hasLabels && hideEmpty) continue;
        QTreeWidgetItem* category = AddCategoryItem(itemMap, tree, parentItem, name, path, 0);
        FillCategoryTree(itemMap, tree, category, path, hideEmpty, filter);
    }
    // The folder's own labels after its categories.
    if (FindLabelFiles(folder, labels, filter)) AddLabelItems(itemMap, tree, parentItem, labels);
}

void FillFolderItems(TreeItemMap& itemMap, QTreeWidget* tree, QTreeWidgetItem* parentItem, const QString& folder,
                     const QString& exclusionPath, int itemData)
{
    LibraryNameMap folders;
    FindSubFolders(folder, folders);
    // Both paths go through cleanPath, so a trailing slash or a ".." part still matches the
    // excluded folder.
    const QString excluded = exclusionPath.isEmpty() ? QString() : QDir::cleanPath(exclusionPath);
    for (const auto& [name, path] : folders) {
        if (!excluded.isEmpty() && QDir::cleanPath(path) == excluded) continue;
        QTreeWidgetItem* category = AddCategoryItem(itemMap, tree, parentItem, name, path, itemData);
        FillFolderItems(itemMap, tree, category, path, exclusionPath, itemData);
    }
}

bool TakeChosenLabel(QTreeWidget* tree, const TreeItemMap& itemMap, QWidget* dialog, QString& path)
{
    QTreeWidgetItem* item = tree->currentItem();
    // A current item that is not selected counts as no selection.
    if (item != nullptr && !item->isSelected()) item = nullptr;
    // Item data 0 marks a category or root, which cannot be returned as a label.
    if (item != nullptr && ItemData(item) == 0) {
        UserFeedback::Current().message(QStringLiteral("请选择叶子节点！"), dialog);
        return false;
    }
    const auto found = item != nullptr ? itemMap.constFind(item) : itemMap.cend();
    if (found == itemMap.cend()) {
        UserFeedback::Current().message(QStringLiteral("请选择一个标签！"), dialog);
        return false;
    }
    path = found.value();
    return true;
}

}  // namespace morvak
