/*
 * Subclass that fills the user-label tree and carries out its commands on the user label folder:
 * opening, copying, moving, renaming and deleting labels and categories, creating categories and
 * opening the category manager. itemMap_ links each tree item to its path on disk; labels are
 * items with data 1 stored as .vrl files, categories are folders, and the top-level item is the
 * root, which cannot be moved, renamed or deleted. Each change on disk is followed by FillTree,
 * and moves and renames are passed to documents_ so open labels learn their new paths.
 */
#include "app/library/CUserLabelViewPro.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "app/library/LabelPaneServices.h"
#include "app/library/LibraryPaneKit.h"
#include "app/shell/LabelLibraryPaths.h"
#include "foundation/AppFolders.h"
#include "foundation/CQDKClientData.h"
#include "ui/CClassEditorLocalDlg.h"
#include "ui/CClassListLocalDlg.h"
#include "ui/CClassTreePro.h"
#include "ui/CFileNameDlg.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Label files carry this extension on disk; the tree and the rename dialog show names without it.
constexpr const char* kLabelExtension = ".vrl";

// Whether folder holds an entry named name in any letter case.
bool NameTakenInAnyCase(const QString& folder, const QString& name)
{
    // Hidden and system entries count too, so a rename cannot land on any of them.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

CUserLabelViewPro::CUserLabelViewPro(LabelPaneServices& services, QWidget* parent)
    : CUserLabelView(parent), services_(services), documents_(services)
{
    const auto run = [this](int32_t command) { OnCommand(command); };
    // Menu for labels; each entry runs OnCommand with its command id.
    labelMenu_ = MakeCommandMenu(this, 176, QStringLiteral("资源管理器"),
                                 {{kOpenLabel, "打开(&O)"},
                                  {0, nullptr},
                                  {kCopyLabel, "复制到(&C)\tCtrl+C"},
                                  {kMoveItem, "移动到(&M)\tCtrl+M"},
                                  {kRenameItem, "重命名(&R)\tCtrl+R"},
                                  {0, nullptr},
                                  {kRefreshTree, "刷新\tF5"},
                                  {kDeleteItem, "删除(&D)"}},
                                 run);
    // Menu for categories and the root; it has no open or copy entry.
    categoryMenu_ = MakeCommandMenu(this, 190, QStringLiteral("类别管理器"),
                                    {{kMoveItem, "移动到(&M)\tCtrl+M"},
                                     {kRenameItem, "重命名(&R)"},
                                     {kRefreshTree, "刷新\tF5"},
                                     {kDeleteItem, "删除(&D)"}},
                                    run);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedLabel(); });
    // Filled here because FillTree is virtual and the base constructor cannot reach this override.
    FillTree();
}

void CUserLabelViewPro::FillTree()
{
    // The hide toggle and the current search text both filter the tree; the command states then
    // follow the new current item.
    FillLibraryTree(itemMap_, tree_, UserLabelsRootText(), UserLabelFolder(), hideEmpty_, searchEdit_->text());
    UpdateCommandStates();
}

void CUserLabelViewPro::OnCommand(int32_t command)
{
    switch (command) {
    case kOpenLabel: OpenSelectedLabel(); break;
    case kCopyLabel: CopySelectedLabel(); break;
    case kMoveItem: MoveSelected(); break;
    case kRenameItem: RenameSelected(); break;
    case kDeleteItem: DeleteSelected(); break;
    case kRefreshTree:
    // The search text is read inside FillTree, so searching and refreshing are the same refill.
    case kSearch: FillTree(); break;
    case kNewCategory: NewCategory(); break;
    case kManageCategories: ManageCategories(); break;
    case kHideEmpty:
        // Flipped before the refill so the tree and the toolbar check mark both show the new
        // state.
        hideEmpty_ = !hideEmpty_;
        FillTree();
        break;
    default: break;
    }
}

bool CUserLabelViewPro::IsCommandEnabled(int32_t command) const
{
    // Only move and rename depend on the selection: they need a current item that is not the root.
    if (command != kMoveItem && command != kRenameItem) return true;
    const QTreeWidgetItem* item = tree_->currentItem();
    return item && !IsRoot(item);
}

QMenu* CUserLabelViewPro::ContextMenuAt(QPoint viewportPoint)
{
    if (QTreeWidgetItem* hit = tree_->itemAt(viewportPoint)) tree_->setCurrentItem(hit);
    const QTreeWidgetItem* selected = tree_->currentItem();
    // With no current item the category menu is used; its entries are still enabled command by
    // command.
    QMenu* menu = selected && ItemData(selected) == 1 ? labelMenu_ : categoryMenu_;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) action->setEnabled(IsCommandEnabled(action->data().toInt()));
    return menu;
}

bool CUserLabelViewPro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        tree_->setFocus();
        const bool fromKeyboard = request->reason() == QContextMenuEvent::Keyboard;
        // A keyboard request passes (-1, -1), where no item is found, so the current item stays
        // the target.
        QMenu* menu = ContextMenuAt(fromKeyboard ? QPoint(-1, -1) : request->pos());
        // ContextMenuAt always returns one of the two menus here, so the result is used without a
        // check.
        menu->popup(request->globalPos());
        return true;
    }
    return CUserLabelView::eventFilter(watched, event);
}

void CUserLabelViewPro::OpenSelectedLabel()
{
    const QString path = SelectedLabelPath(itemMap_, tree_);
    if (!path.isEmpty()) services_.OpenLabel(path);
}

void CUserLabelViewPro::CopySelectedLabel()
{
    const QString path = SelectedLabelPath(itemMap_, tree_);
    if (!path.isEmpty() && CopyLabelIntoCategory(this, path, false)) FillTree();
}

void CUserLabelViewPro::MoveSelected()
{
    QTreeWidgetItem* item = tree_->currentItem();
    // Items without a known path are ignored, like the root.
    if (!item || IsRoot(item) || !itemMap_.contains(item)) return;
    const QString path = itemMap_.value(item);
    const bool isLabel = ItemData(item) == 1;
    // The chooser gets the current path, whether a category is moving, and the user label folder
    // as its root.
    CClassTreePro chooser(path, !isLabel, UserLabelFolder(), this);
    if (chooser.exec() != QDialog::Accepted) return;
    if (!EnsureFolder(chooser.Path())) return Message(QStringLiteral("移动失败：无法创建目录"));
    // The entry keeps its name: moving "A/x.vrl" into "B" targets "B/x.vrl".
    const QString destination = JoinLibraryPath(chooser.Path(), LastPathComponent(path));
    // Any entry already at the destination stops the move before anything on disk changes.
    if (LibraryEntryExists(destination)) return Message(QStringLiteral("移动失败：目标类别下存在同名标签！"));
    if (!MoveNoReplace(path, destination)) return Message(QStringLiteral("移动失败！"));
    FillTree();
    // Open documents hear of the new path only after a move that succeeded, and after the tree has
    // been rebuilt.
    NotifyRenamed(documents_, path, destination);
}

void CUserLabelViewPro::RenameSelected()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || IsRoot(item)) return;
    CFileNameDlg dialog(item->text(0), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The name is asked for first; the item's path is looked up only afterwards.
    if (!itemMap_.contains(item)) return Message(QStringLiteral("无法获取类别所在路径"));
    const QString oldPath = itemMap_.value(item);
    if (!LibraryEntryExists(oldPath)) {
        if (UserFeedback::Current().ask(QStringLiteral("选中项目对应的路径不存在,是否将该项从列表中删除？"), this)) {
            // The map entry goes before the item is deleted, so itemMap_ never holds a deleted
            // item.
            itemMap_.remove(item);
            delete item;
        }
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (!parent || !itemMap_.contains(parent)) return Message(QStringLiteral("无法获取上级类别所在路径"));
    const bool isLabel = ItemData(item) == 1;
    // Labels get the extension back, so the name "Price" becomes "Price.vrl"; categories use the
    // name as typed.
    const QString fileName = isLabel ? dialog.Name() + QLatin1String(kLabelExtension) : dialog.Name();
    const QString folder = itemMap_.value(parent);
    const QString newPath = JoinLibraryPath(folder, fileName);
    // A name leading outside the parent folder, an existing entry, or a name differing only in
    // case is reported as a duplicate.
    if (!IsPathAtOrBelow(newPath, folder, false) || LibraryEntryExists(newPath) || NameTakenInAnyCase(folder, fileName))
        return Message(isLabel ? QStringLiteral("标签名称重复") : QStringLiteral("类别名称重复"));
    if (!MoveNoReplace(oldPath, newPath)) return Message(QStringLiteral("重命名失败！"));
    // The item keeps its place in the tree; only its path and text change.
    itemMap_.insert(item, newPath);
    item->setText(0, dialog.Name());
    // A renamed category changes the path of everything under it, so the whole tree is rebuilt; a
    // label needs only its own item.
    if (!isLabel) FillTree();
    NotifyRenamed(documents_, oldPath, newPath);
}

void CUserLabelViewPro::DeleteSelected()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || IsRoot(item)) return;
    const QString path = itemMap_.value(item);
    if (ItemData(item) == 1) {
        if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除标签“%1”吗？").arg(item->text(0)), this)) return;
        // An entry already gone from disk is not touched; the refill below drops it.
        if (!path.isEmpty() && LibraryEntryExists(path)) {
            // The open document is closed before its file is removed.
            CloseLabelDocument(documents_, path);
            if (!QFile::remove(path)) return Message(QStringLiteral("删除标签失败！"));
        }
    } else {
        if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除类别“%1”及其所属标签吗？").arg(item->text(0)), this))
            return;
        // The folder goes together with every label in it; an entry already gone from disk is left
        // to the refill.
        if (!path.isEmpty() && LibraryEntryExists(path) && !DeleteLibraryFolder(path, &documents_))
            return Message(QStringLiteral("删除类别失败！"));
    }
    FillTree();
}

void CUserLabelViewPro::NewCategory()
{
    const QString root = UserLabelFolder();
    // A missing root is made in two steps: its parent path with mkpath, then the root itself with
    // mkdir.
    if (!QFileInfo::exists(root)) {
        if (!QDir().mkpath(ParentPath(root))) return Message(QStringLiteral("根目录不存在！"));
        if (!QDir().mkdir(root)) return Message(QStringLiteral("上级类别目录不存在！"));
    }
    CClassEditorLocalDlg editor(root, this);
    if (editor.exec() != QDialog::Accepted) return;
    // The editor gives the full path of the new category; an existing entry there is refused.
    if (LibraryEntryExists(editor.Path())) return Message(QStringLiteral("类别目录已存在！"));
    if (!QDir().mkdir(editor.Path())) return Message(QStringLiteral("创建类别目录失败！"));
    FillTree();
}

void CUserLabelViewPro::ManageCategories()
{
    CClassListLocalDlg manager(UserLabelFolder(), this);
    manager.exec();
    // The tree is rebuilt only when the manager reports a change.
    if (manager.ChangeCount() > 0) FillTree();
}

bool CUserLabelViewPro::IsRoot(const QTreeWidgetItem* item) const
{
    // Top-level items are roots; moving, renaming and deleting all refuse them.
    return item->parent() == nullptr;
}

void CUserLabelViewPro::Message(const QString& text)
{
    UserFeedback::Current().message(text, this);
}

}  // namespace morvak
