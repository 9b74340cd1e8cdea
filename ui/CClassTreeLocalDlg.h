#pragma once
// The local category picker "请选中一个类别": the root "我的标签" (selectable) and the categories
// below the root folder, leaving out the exclusion path with everything below it. After OK,
// ChosenFolder() and ChosenText() hold the chosen item's folder and text.

#include <QDialog>
#include <QString>

#include "ui/CategoryTree.h"

class QTreeWidget;

namespace morvak {

class CClassTreeLocalDlg : public QDialog {
    Q_OBJECT
public:
    CClassTreeLocalDlg(const QString& rootFolder, const QString& exclusionPath, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    const QString& ChosenFolder() const { return chosenFolder_; }
    const QString& ChosenText() const { return chosenText_; }

    void accept() override;

private:
    void Fill();

    QString rootFolder_;
    QString exclusionPath_;
    QTreeWidget* tree_;
    TreeItemMap itemMap_;
    QString chosenFolder_;
    QString chosenText_;
};

}  // namespace morvak
