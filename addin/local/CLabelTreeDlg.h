#pragma once
// The label picker "请选择标签": the root "我的标签" and, below it, each category directly below
// the library folder that holds labels, with its labels, expanded. "刷新" is the default button, so
// Enter refills the tree. OK takes a label only; afterwards ChosenPath() holds its full path.

#include <QDialog>
#include <QString>

#include "ui/CategoryTree.h"

class QTreeWidget;

namespace morvak {

class CLabelTreeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15351;
    static constexpr int kTreeId = 15258;
    static constexpr int kRefreshId = 13008;

    explicit CLabelTreeDlg(const QString& libraryRoot, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    // Empty until OK.
    const QString& ChosenPath() const { return chosenPath_; }

    void accept() override;

private:
    void Fill();

    QString libraryRoot_;
    QTreeWidget* tree_;
    TreeItemMap itemMap_;
    QString chosenPath_;
};

}  // namespace morvak
