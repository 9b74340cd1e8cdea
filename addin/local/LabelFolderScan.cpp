/*
 * Fills a UITree from a label folder on disk. FillLabelTree clears the tree and path list and adds
 * a root. ScanLabelFolder then adds each subfolder as a category and recurses into it before
 * adding the folder's own labels, so labelPaths follows depth-first tree order.
 */
#include "addin/local/LabelFolderScan.h"

#include <QFileInfo>

#include "addin/controls/UITree.h"
#include "ui/LabelLibrary.h"

namespace morvak {

void ScanLabelFolder(int parentId, int level, const QString& folder, UITree& tree, QStringList* labelPaths)
{
    if (!QFileInfo(folder).isDir()) return;
    LibraryNameMap folders;
    LibraryNameMap labels;
    FindSubFolders(folder, folders);
    FindLabelFiles(folder, labels, QString());
    for (const auto& [name, path] : folders) {
        const int id = tree.AddItem(parentId, kTreeCategory, level, name, path, true);
        // Recursion only goes into a category item that AddItem accepted with a positive id;
        // otherwise that folder's contents are left out.
        if (id > 0) ScanLabelFolder(id, level + 1, path, tree, labelPaths);
    }
    for (const auto& [name, path] : labels) {
        tree.AddItem(parentId, kTreeLabel, level, name, path, false);
        if (labelPaths) labelPaths->append(path);
    }
}

int FillLabelTree(UITree& tree, const QString& rootText, const QString& folder, QStringList* labelPaths)
{
    if (labelPaths) labelPaths->clear();
    tree.Clear();
    const int root = tree.AddItem(0, kTreeRoot, 0, rootText, QString(), true);
    ScanLabelFolder(root, 1, folder, tree, labelPaths);
    return root;
}

}  // namespace morvak
