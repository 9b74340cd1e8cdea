#pragma once
// The label trees of the local designer: a library folder's categories and labels as UITree items
// below a root. Categories (kind 1) come first, then the labels (kind 2), each in the library's
// collation; empty categories are listed, and labels lying directly in a folder are listed under
// its item. An item's data is its full path. Folders beginning with "." and symbolic links are
// left out.
//
//   QStringList paths;
//   FillLabelTree(userTree, UserLabelsRootText(), userLabelsFolder, &paths);

#include <QString>
#include <QStringList>

namespace morvak {

class UITree;

// Tree item kinds, kept in the item's icon.
enum LabelTreeKind : int { kTreeRoot = 0, kTreeCategory = 1, kTreeLabel = 2 };

// Adds folder's categories (recursively) and labels under parentId at level; nothing when folder is
// not a directory. The label paths are appended to labelPaths in tree order when it is given.
void ScanLabelFolder(int parentId, int level, const QString& folder, UITree& tree, QStringList* labelPaths);

// Clears the tree (and labelPaths), adds the root item with rootText and scans folder below it.
// Returns the root's id. Neither lays out nor repaints.
int FillLabelTree(UITree& tree, const QString& rootText, const QString& folder, QStringList* labelPaths);

}  // namespace morvak
