#pragma once
// The preset label pane "预置标签": the preset categories and labels, opened by double-click or
// the context menu. CSysLabelViewPro fills it and carries out its commands.

#include <QDockWidget>
#include <cstdint>

class QMenu;
class QTreeWidget;

namespace morvak {

class CSysLabelView : public QDockWidget {
    Q_OBJECT
public:
    explicit CSysLabelView(QWidget* parent = nullptr);

    virtual void FillTree() = 0;
    void RefreshTree() { FillTree(); }
    virtual void OpenSelectedLabel() = 0;
    virtual void CopySelectedLabel() = 0;

    // Commands 138, 32906 and 57634.
    void OnCommand(int32_t command);
    // Selects the item at a point of the tree's viewport (none: the selection stays) and gives the
    // menu for the selection: 201 for a label, 202 for a category or the root, none without one.
    QMenu* ContextMenuAt(QPoint viewportPoint);

    QTreeWidget* Tree() const { return tree_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTreeWidget* tree_;

private:
    QMenu* labelMenu_;
    QMenu* categoryMenu_;
};

}  // namespace morvak
