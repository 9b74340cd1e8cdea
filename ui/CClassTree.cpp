/*
 * Builds the chooser frame and leaves filling the tree to the first show. Both accept and a
 * double-click go to the subclass's ChooseSelected, which decides whether to end the dialog
 * through Finish, so OK does not close the dialog on its own.
 */
#include "ui/CClassTree.h"

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/CategoryTree.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"

namespace morvak {

CClassTree::CClassTree(QWidget* parent) : QDialog(parent), tree_(WithControlId(new QTreeWidget(this), 1000))
{
    setWindowTitle(QStringLiteral("请选择所属类别"));
    tree_->setHeaderHidden(true);
    SetTreeImages(tree_, kLabelTreeImages);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseSelected(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(300, 400);
}

void CClassTree::accept()
{
    ChooseSelected();
}

void CClassTree::showEvent(QShowEvent* event)
{
    // FillFolderTree is pure virtual and cannot run from the constructor, so it runs here once the
    // subclass is complete. filled_ keeps a later show from refilling the tree.
    if (!filled_) {
        filled_ = true;
        FillFolderTree();
    }
    QDialog::showEvent(event);
}

}  // namespace morvak
