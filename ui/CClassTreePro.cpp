/*
 * Fills the label panes' chooser from root_ and turns the selection into path_. path_ first holds
 * the path given to the constructor, which serves as the exclusion when exclude_ is set. It is
 * replaced by the chosen folder only when a choice succeeds.
 */
#include "ui/CClassTreePro.h"

#include <QTreeWidget>

#include "foundation/CQDKClientData.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CClassTreePro::CClassTreePro(const QString& path, bool exclude, const QString& root, QWidget* parent)
    : CClassTree(parent), path_(path), exclude_(exclude), root_(root)
{
    if (root_.isEmpty())
        root_ = JoinLibraryPath(CQDKClientData::Instance().UserFilesFolder(), QLatin1String(kUserLabelsFolder));
}

void CClassTreePro::FillFolderTree()
{
    Tree()->clear();
    itemMap_.clear();
    // Each fill starts from a cleared tree and map, so no deleted item pointer stays in itemMap_.
    QTreeWidgetItem* rootItem = AddTreeItem(Tree(), nullptr, UserLabelsRootText(), 0, 0);
    itemMap_.insert(rootItem, root_);
    // Without exclude_, the empty string leaves nothing out.
    FillFolderItems(itemMap_, Tree(), rootItem, root_, exclude_ ? path_ : QString(), 0);
    rootItem->setExpanded(true);
}

void CClassTreePro::ChooseSelected()
{
    const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
    if (selected.isEmpty()) {
        UserFeedback::Current().message(QStringLiteral("请选择所属分类！"), this);
        return;
    }
    const auto found = itemMap_.constFind(selected.first());
    // A selected item that is not in the map ends the choice silently and leaves the dialog open.
    if (found == itemMap_.cend()) return;
    path_ = found.value();
    Finish();
}

}  // namespace morvak
