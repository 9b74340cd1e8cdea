/*
 * Lists the categories below the root folder in a tree and runs the add, change and delete
 * commands on the disk. Refill rebuilds the tree and itemMap_, which maps each category item to
 * its folder, and the commands read the selection through that map. Each command that changes the
 * disk calls Changed, which counts the change and refills, so the tree shows the disk again.
 */
#include "ui/CClassListLocalDlg.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/AppFolders.h"
#include "ui/CClassEditorLocalDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CClassListLocalDlg::CClassListLocalDlg(const QString& rootFolder, QWidget* parent)
    : QDialog(parent), rootFolder_(rootFolder), tree_(WithControlId(new QTreeWidget(this), 15258))
{
    setWindowTitle(QStringLiteral("类别管理"));
    tree_->setHeaderHidden(true);
    SetTreeImages(tree_, kCategoryDialogImages);
    auto* buttons = new QHBoxLayout;
    // One row per button: its text, its control id and the member it runs. The buttons appear left
    // to right in this order.
    const struct {
        const char* text;
        int id;
        void (CClassListLocalDlg::*command)();
    } commands[] = {{"刷新", 15332, &CClassListLocalDlg::Refill},
                    {"添加", 15333, &CClassListLocalDlg::AddCategory},
                    {"修改", 15334, &CClassListLocalDlg::ChangeCategory},
                    {"删除", 15335, &CClassListLocalDlg::DeleteCategory}};
    for (const auto& c : commands) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(c.text), c.id, this);
        connect(button, &QPushButton::clicked, this, c.command);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(tree_, 1);
    resize(360, 420);
    Refill();
}

void CClassListLocalDlg::Refill()
{
    tree_->clear();
    // The map holds item pointers that tree_->clear() has just deleted, so it must be emptied
    // together with the tree.
    itemMap_.clear();
    // Unlike in the picker, the root item is not put into itemMap_, so it never maps to a folder
    // and cannot be changed or deleted.
    QTreeWidgetItem* root = AddTreeItem(tree_, nullptr, UserLabelsRootText(), 1, 0);
    // A missing root folder leaves only the root item in the tree.
    if (IsDirectory(rootFolder_)) FillFolderItems(itemMap_, tree_, root, rootFolder_, QString(), 1);
    tree_->setCurrentItem(root);
    root->setExpanded(true);
}

void CClassListLocalDlg::Changed()
{
    // The count rises before the refill; ChangeCount() reports this running total.
    ++changes_;
    Refill();
}

bool CClassListLocalDlg::SelectedCategory(QString& path, QString& text)
{
    QTreeWidgetItem* item = tree_->currentItem();
    // An item whose data is 0 is refused as not being a category.
    if (!item || !item->isSelected() || ItemData(item) == 0) {
        UserFeedback::Current().message(QStringLiteral("请选中一个类别！"), this);
        return false;
    }
    const auto found = itemMap_.constFind(item);
    if (found == itemMap_.cend()) {
        UserFeedback::Current().message(QStringLiteral("获取类别信息出错！"), this);
        return false;
    }
    path = found.value();
    text = item->text(0);
    return true;
}

void CClassListLocalDlg::AddCategory()
{
    CClassEditorLocalDlg editor(rootFolder_, this);
    if (editor.exec() != QDialog::Accepted) return;
    // Path() is the chosen parent folder joined with the typed name, already checked by the editor
    // to stay below the root.
    const QString folder = editor.Path();
    if (LibraryEntryExists(folder)) {
        UserFeedback::Current().message(QStringLiteral("类别目录已存在！"), this);
        return;
    }
    // mkdir creates only the last level, so it fails if the chosen parent folder has left the disk
    // since the tree was filled.
    if (!QDir().mkdir(folder)) {
        UserFeedback::Current().message(QStringLiteral("创建类别目录失败！"), this);
        return;
    }
    Changed();
}

void CClassListLocalDlg::ChangeCategory()
{
    QString oldPath, text;
    if (!SelectedCategory(oldPath, text)) return;
    CClassEditorLocalDlg editor(rootFolder_, oldPath, this);
    if (editor.exec() != QDialog::Accepted) return;
    const QString newPath = editor.Path();
    // The editor cannot put the category below itself, so this holds when the path is unchanged.
    // The command then ends with no message and no count.
    if (IsPathAtOrBelow(newPath, oldPath)) return;
    if (LibraryEntryExists(newPath)) {
        UserFeedback::Current().message(QStringLiteral("类别名称重复"), this);
        return;
    }
    // The existence check above gives the duplicate-name message; a move that still fails gets
    // only the general failure message.
    if (!MoveNoReplace(oldPath, newPath)) {
        UserFeedback::Current().message(QStringLiteral("修改失败！"), this);
        return;
    }
    Changed();
}

void CClassListLocalDlg::DeleteCategory()
{
    QString path, text;
    if (!SelectedCategory(path, text)) return;
    // The question names the item's text, not its folder.
    if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除类别“%1”及其所属标签吗？").arg(text), this)) return;
    if (!DeleteFolderTree(path)) {
        UserFeedback::Current().message(QStringLiteral("删除类别失败！"), this);
        return;
    }
    Changed();
}

}  // namespace morvak
