/*
 * Base of the preset-label pane: it owns the tree, its two context menus and the command dispatch,
 * while FillTree, OpenSelectedLabel and CopySelectedLabel come from a subclass. Double-clicks,
 * menu entries and OnCommand all end in those virtuals, and the viewport's context-menu events are
 * taken over by eventFilter.
 */
#include "app/library/CSysLabelView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidget>

#include "app/library/LibraryPaneKit.h"

namespace morvak {

CSysLabelView::CSysLabelView(QWidget* parent) : QDockWidget(QStringLiteral("预置标签"), parent)
{
    setObjectName(QStringLiteral("pane134"));
    tree_ = MakeLibraryTree(this);
    setWidget(tree_);
    setFocusProxy(tree_);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedLabel(); });
    // Every menu entry sends its command id through OnCommand.
    const auto run = [this](int32_t command) { OnCommand(command); };
    labelMenu_ = MakeCommandMenu(this, 201, QStringLiteral("标签管理器"),
                                 {{kOpenLabel, "打开(&O)"}, {0, nullptr}, {kRefreshTree, "刷新\tF5"}}, run);
    categoryMenu_ = MakeCommandMenu(this, 202, QStringLiteral("预置标签"), {{kRefreshTree, "刷新\tF5"}}, run);
}

void CSysLabelView::OnCommand(int32_t command)
{
    switch (command) {
    case kOpenLabel: OpenSelectedLabel(); break;
    case kRefreshTree: RefreshTree(); break;
    case kCopyLabel: CopySelectedLabel(); break;
    default: break;
    }
}

QMenu* CSysLabelView::ContextMenuAt(QPoint viewportPoint)
{
    // A right click on an item selects it first, so the menu and its commands act on that item.
    if (QTreeWidgetItem* hit = tree_->itemAt(viewportPoint)) tree_->setCurrentItem(hit);
    const QTreeWidgetItem* selected = tree_->currentItem();
    if (!selected) return nullptr;
    // Items whose data is 1 are labels; any other item, the root included, gets the category menu.
    return ItemData(selected) == 1 ? labelMenu_ : categoryMenu_;
}

bool CSysLabelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        tree_->setFocus();
        if (QMenu* menu = ContextMenuAt(request->pos())) menu->popup(request->globalPos());
        // The event is consumed even when no menu appears, so the tree's own handling never sees
        // it.
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace morvak
