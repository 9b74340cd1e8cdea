/*
 * Shared helpers for the label panes: building the tree and command menus, toolbar icons cut from
 * picture strips, and copying a label into a user category. FillLibraryTree records each item's
 * path in a TreeItemMap, and SelectedLabelPath reads it back through that same map. Only items
 * whose data is 1 count as labels there.
 */
#include "app/library/LibraryPaneKit.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

#include "app/shell/LabelLibraryPaths.h"
#include "foundation/CQDKClientData.h"
#include "model/design/LabelFileCopy.h"
#include "ui/CClassTreePro.h"
#include "ui/CCopyDlg.h"
#include "ui/ControlId.h"
#include "ui/LabelLibrary.h"
#include "ui/ResourceTable.h"
#include "ui/UserFeedback.h"

namespace morvak {

QTreeWidget* MakeLibraryTree(QWidget* parent)
{
    // With no edit triggers, item names cannot be edited in place in the tree.
    auto* tree = WithControlId(new QTreeWidget(parent), 194);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setFrameStyle(QFrame::Box | QFrame::Plain);
    tree->setLineWidth(1);
    SetTreeImages(tree, kLabelTreeImages);
    return tree;
}

QIcon ToolBarIcon(uint32_t stripId, int index)
{
    // Index i is cut at x = 16 × i from the strip's top row; for example, index 3 takes pixels 48
    // to 63.
    return QIcon(QPixmap::fromImage(LoadPngResource(stripId).copy(index * 16, 0, 16, 16)));
}

QMenu* MakeCommandMenu(QWidget* owner, int32_t id, const QString& title, std::initializer_list<PaneMenuEntry> entries,
                       const std::function<void(int32_t)>& run)
{
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    for (const PaneMenuEntry& entry : entries) {
        // A command of 0 gives a separator and no action.
        if (entry.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.command);
        // The command is copied so that each lambda keeps its own id. The owner is the
        // connection's context, so triggering stops once the owner is gone.
        const int32_t command = entry.command;
        QObject::connect(action, &QAction::triggered, owner, [run, command] { run(command); });
    }
    return menu;
}

void FillLibraryTree(TreeItemMap& map, QTreeWidget* tree, const QString& rootText, const QString& rootFolder,
                     bool hideEmpty, const QString& filter)
{
    // Both are cleared together; the map's item pointers would be stale once clear() deletes the
    // items.
    tree->clear();
    map.clear();
    QTreeWidgetItem* root = AddTreeItem(tree, nullptr, rootText, 1, 0);
    map.insert(root, rootFolder);
    // A missing root folder leaves the root item as the only item in the tree.
    if (QFileInfo(rootFolder).isDir()) FillCategoryTree(map, tree, root, rootFolder, hideEmpty, filter);
    // The selection starts on the root, which the user label pane treats as not movable or
    // renamable.
    tree->setCurrentItem(root);
    root->setExpanded(true);
}

QString SelectedLabelPath(const TreeItemMap& map, const QTreeWidget* tree)
{
    QTreeWidgetItem* item = tree->currentItem();
    // No selection, or an item whose data is not 1, gives an empty path.
    if (!item || ItemData(item) != 1) return {};
    return map.value(item);
}

bool CopyLabelIntoCategory(QWidget* parent, const QString& labelPath, bool excludeFlag)
{
    CClassTreePro chooser(labelPath, excludeFlag, UserLabelFolder(), parent);
    // Cancelling the category chooser copies nothing.
    if (chooser.exec() != QDialog::Accepted) return false;
    const QString folder = chooser.Path();
    // The chosen folder is created when it is missing; if that fails, a message is shown and
    // nothing is copied.
    if (!EnsureFolder(folder)) {
        UserFeedback::Current().message(QStringLiteral("复制失败：无法创建目录"), parent);
        return false;
    }
    const QString fileName = LastPathComponent(labelPath);
    QString target = JoinLibraryPath(folder, fileName);
    // On a name clash the copy dialog supplies another target; cancelling it aborts the copy.
    if (LibraryEntryExists(target)) {
        CCopyDlg dialog(folder, fileName, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        target = dialog.ResultPath();
    }
    if (!CopyLabelWithNewId(labelPath, target)) {
        UserFeedback::Current().message(QStringLiteral("复制失败！"), parent);
        return false;
    }
    return true;
}

QString SysLabelsRoot()
{
    // The data folder comes from the client data singleton.
    return JoinLibraryPath(CQDKClientData::Instance().UserFilesFolder(), QLatin1String(kSysLabelsFolder));
}

}  // namespace morvak
