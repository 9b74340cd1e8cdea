/*
 * Builds the label picker as a tree rooted at the user-label node, with itemMap_ tying each tree
 * item to its folder or file path. The constructor and the refresh button both call Fill, which
 * rebuilds the tree and the map together from disk. accept looks the current item up through
 * TakeChosenLabel and closes the dialog only when that succeeds.
 */
#include "addin/local/CLabelTreeDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addin/local/LabelCatalog.h"
#include "foundation/AppFolders.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"

namespace morvak {

CLabelTreeDlg::CLabelTreeDlg(const QString& libraryRoot, QWidget* parent)
    : QDialog(parent), libraryRoot_(libraryRoot), tree_(WithControlId(new QTreeWidget(this), kTreeId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("请选择标签"));
    tree_->setHeaderHidden(true);
    SetTreeImages(tree_, kCategoryDialogImages);

    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    refresh->setDefault(true);
    QPushButton* ok = MakeCommandButton(QStringLiteral("确定"), 1, this);
    QPushButton* cancel = MakeCommandButton(QStringLiteral("取消"), 2, this);
    connect(refresh, &QPushButton::clicked, this, &CLabelTreeDlg::Fill);
    connect(ok, &QPushButton::clicked, this, &CLabelTreeDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CLabelTreeDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);
    resize(363, 458);  // 242 x 282 dialog units
    Fill();
}

void CLabelTreeDlg::Fill()
{
    tree_->clear();
    // The map holds pointers to tree items, so it is cleared together with the tree; otherwise it
    // would keep entries for items that clear() just deleted.
    itemMap_.clear();
    QTreeWidgetItem* root = AddTreeItem(tree_, nullptr, UserLabelsRootText(), 0, 0);
    // The root maps to the library folder itself, so the tree always has at least this one entry.
    itemMap_.insert(root, libraryRoot_);
    // A missing library folder leaves only the root.
    if (IsDirectory(libraryRoot_)) {
        for (const LabelCategory& found : ListLabelCategories(libraryRoot_)) {
            QTreeWidgetItem* category = AddTreeItem(tree_, root, found.name, 0, 0);
            itemMap_.insert(category, found.path);
            // Label items are added with the numbers 2 and 1 where categories use 0 and 0, and
            // each one is mapped to its file path.
            for (const auto& [name, path] : found.labels) itemMap_.insert(AddTreeItem(tree_, category, name, 2, 1), path);
            category->setExpanded(true);
        }
    }
    tree_->setCurrentItem(root);
    root->setExpanded(true);
}

void CLabelTreeDlg::accept()
{
    // The dialog stays open unless TakeChosenLabel returns true; chosenPath_ is handed to it to
    // receive the choice.
    if (TakeChosenLabel(tree_, itemMap_, this, chosenPath_)) QDialog::accept();
}

}  // namespace morvak
