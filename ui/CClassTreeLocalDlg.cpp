/*
 * Fills the local category picker once, in the constructor, and hands out the chosen item's folder
 * and text at OK. itemMap_ maps each tree item to its folder. The root item maps to the root
 * folder itself, which makes the library root a valid choice. accept reads the current item
 * through that map and leaves chosenFolder_ and chosenText_ untouched when it refuses.
 */
#include "ui/CClassTreeLocalDlg.h"

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/AppFolders.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CClassTreeLocalDlg::CClassTreeLocalDlg(const QString& rootFolder, const QString& exclusionPath, QWidget* parent)
    : QDialog(parent),
      rootFolder_(rootFolder),
      exclusionPath_(exclusionPath),
      tree_(WithControlId(new QTreeWidget(this), 15258))
{
    setWindowTitle(QStringLiteral("请选中一个类别"));
    tree_->setHeaderHidden(true);
    SetTreeImages(tree_, kCategoryDialogImages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(300, 400);
    Fill();
}

void CClassTreeLocalDlg::Fill()
{
    QTreeWidgetItem* root = AddTreeItem(tree_, nullptr, UserLabelsRootText(), 1, 0);
    // When the root folder is missing, the root item is shown but not mapped, so choosing it gets
    // the lookup error message.
    if (IsDirectory(rootFolder_)) {
        itemMap_.insert(root, rootFolder_);
        FillFolderItems(itemMap_, tree_, root, rootFolder_, exclusionPath_, 1);
    }
    tree_->setCurrentItem(root);
    root->setExpanded(true);
}

void CClassTreeLocalDlg::accept()
{
    QTreeWidgetItem* item = tree_->currentItem();
    // isSelected is checked too, because in Qt the current item can stay current after its
    // selection is cleared.
    if (!item || !item->isSelected()) {
        UserFeedback::Current().message(QStringLiteral("请选择一个类别！"), this);
        return;
    }
    const auto found = itemMap_.constFind(item);
    if (found == itemMap_.cend()) {
        UserFeedback::Current().message(QStringLiteral("获取类别信息出错！"), this);
        return;
    }
    chosenFolder_ = found.value();
    chosenText_ = item->text(0);
    QDialog::accept();
}

}  // namespace morvak
