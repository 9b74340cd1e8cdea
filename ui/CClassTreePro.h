#pragma once
// The category chooser of the label panes: the user library's root "我的标签" and its categories.
// Built with a category or label path and the exclusion flag; with the flag set that path and
// everything below it are not offered (a category cannot move into itself). After OK, Path() is
// the chosen folder.

#include <QString>

#include "ui/CClassTree.h"
#include "ui/CategoryTree.h"

namespace morvak {

class CClassTreePro : public CClassTree {
    Q_OBJECT
public:
    // root: the user label folder; empty takes <data folder>/UserLabels.
    CClassTreePro(const QString& path, bool exclude, const QString& root = QString(), QWidget* parent = nullptr);

    const QString& Path() const { return path_; }
    const TreeItemMap& ItemMap() const { return itemMap_; }

protected:
    void FillFolderTree() override;
    void ChooseSelected() override;

private:
    TreeItemMap itemMap_;
    QString path_;
    bool exclude_;
    QString root_;
};

}  // namespace morvak
