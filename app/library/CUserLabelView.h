#pragma once
// The user label pane "我的标签": a search row (edit and "搜索"), the pane toolbar (new category,
// hide categories without labels, category manager) and the tree of the user's categories and
// labels. CUserLabelViewPro fills it and carries out its commands.

#include <QDockWidget>
#include <cstdint>

class QAction;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace morvak {

class CUserLabelView : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kSearchRowHeight = 23;
    static constexpr int kSearchButtonWidth = 35;

    explicit CUserLabelView(QWidget* parent = nullptr);
    ~CUserLabelView() override;

    virtual void FillTree() = 0;
    // The pane's commands, from its menus, toolbar, button and the main frame.
    virtual void OnCommand(int32_t command) = 0;
    virtual bool IsCommandEnabled(int32_t command) const = 0;
    // Enables the commands and shows the hide toggle as they are now.
    void UpdateCommandStates();

    bool HideEmpty() const { return hideEmpty_; }
    QTreeWidget* Tree() const { return tree_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QPushButton* SearchButton() const { return searchButton_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* ToolBarAction(int32_t command) const;

protected:
    QTreeWidget* tree_;
    QLineEdit* searchEdit_;
    bool hideEmpty_ = false;

private:
    QPushButton* searchButton_;
    QToolBar* toolBar_;
};

}  // namespace morvak
