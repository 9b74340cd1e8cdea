#pragma once
// The category manager "类别管理": the categories below the root folder with "刷新", "添加",
// "修改" and "删除"; closed with the window's close box. ChangeCount() tells how many categories
// were added, changed or deleted. Deleting closes no open document.

#include <QDialog>
#include <QString>

#include "ui/CategoryTree.h"

class QTreeWidget;

namespace morvak {

class CClassListLocalDlg : public QDialog {
    Q_OBJECT
public:
    // rootFolder: the user label folder of the calling program.
    explicit CClassListLocalDlg(const QString& rootFolder, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    const TreeItemMap& ItemMap() const { return itemMap_; }
    int ChangeCount() const { return changes_; }

    void Refill();
    void AddCategory();
    void ChangeCategory();
    void DeleteCategory();

private:
    // The selected category's folder; false (after the message) when there is none.
    bool SelectedCategory(QString& path, QString& text);
    void Changed();

    QString rootFolder_;
    QTreeWidget* tree_;
    TreeItemMap itemMap_;
    int changes_ = 0;
};

}  // namespace morvak
