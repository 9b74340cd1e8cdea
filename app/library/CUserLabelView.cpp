/*
 * Base of the user-label pane: it builds the search row, the three-button toolbar and the tree,
 * and keeps the buttons' enabled and checked states in step with IsCommandEnabled and hideEmpty_.
 * The search button and every toolbar button send their command id to the subclass's OnCommand,
 * and each change of the tree's current item runs UpdateCommandStates again.
 */
#include "app/library/CUserLabelView.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/library/LibraryPaneKit.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Order matters: entry n takes page n of kToolBarPictures, and the kHideEmpty entry must be
// present for UpdateCommandStates.
constexpr PaneMenuEntry kToolBarButtons[] = {
    {kNewCategory, "新建类别"},
    {kHideEmpty, "隐藏无关联标签的部门和类别节点"},
    {kManageCategories, "管理类别"},
};

constexpr uint32_t kToolBarPictures = 186;

}  // namespace

CUserLabelView::CUserLabelView(QWidget* parent) : QDockWidget(QStringLiteral("我的标签"), parent)
{
    setObjectName(QStringLiteral("pane133"));
    auto* client = new QWidget(this);
    const QFont menuFont = QApplication::font("QMenu");

    searchEdit_ = WithControlId(new QLineEdit(client), 1008);
    searchButton_ = WithControlId(new QPushButton(QStringLiteral("搜索"), client), kSearch);
    // Edit and button share the menu font and the fixed height kSearchRowHeight so the row lines
    // up.
    for (QWidget* widget : {static_cast<QWidget*>(searchEdit_), static_cast<QWidget*>(searchButton_)}) {
        widget->setFont(menuFont);
        widget->setFixedHeight(kSearchRowHeight);
    }
    searchButton_->setFixedWidth(kSearchButtonWidth);
    connect(searchButton_, &QPushButton::clicked, this, [this] { OnCommand(kSearch); });

    toolBar_ = new QToolBar(client);
    toolBar_->setObjectName(QStringLiteral("toolbar512"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // Counts 0, 1, 2 as the buttons are added.
    int picture = 0;
    for (const PaneMenuEntry& button : kToolBarButtons) {
        QAction* action = toolBar_->addAction(ToolBarIcon(kToolBarPictures, picture++), QString::fromUtf8(button.text));
        action->setData(button.command);
        action->setToolTip(action->text());
        // Only the hide toggle can be checked; UpdateCommandStates sets its check mark from
        // hideEmpty_.
        action->setCheckable(button.command == kHideEmpty);
        // Copied so that each lambda keeps its own command id.
        const int32_t command = button.command;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }

    tree_ = MakeLibraryTree(client);
    setFocusProxy(tree_);
    // Each change of current item asks the subclass's IsCommandEnabled again through
    // UpdateCommandStates.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommandStates(); });

    auto* search = new QHBoxLayout;
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(0);
    search->addWidget(searchEdit_);
    search->addWidget(searchButton_);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(search);
    column->addWidget(toolBar_);
    column->addWidget(tree_);
    setWidget(client);
}

CUserLabelView::~CUserLabelView()
{
    // The tree may report selection changes while it is torn down, when the commands are gone.
    tree_->disconnect(this);
}

QAction* CUserLabelView::ToolBarAction(int32_t command) const
{
    // Commands are matched by the id stored in each action's data; nullptr when no button carries
    // it.
    for (QAction* action : toolBar_->actions())
        if (action->data().toInt() == command) return action;
    return nullptr;
}

void CUserLabelView::UpdateCommandStates()
{
    for (QAction* action : toolBar_->actions()) action->setEnabled(IsCommandEnabled(action->data().toInt()));
    // This relies on kHideEmpty being among the toolbar buttons; the check mark follows hideEmpty_
    // rather than the action's own toggling.
    ToolBarAction(kHideEmpty)->setChecked(hideEmpty_);
}

}  // namespace morvak
