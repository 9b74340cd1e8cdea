#pragma once
// The preset label pane over <data folder>/SysLabels.

#include "app/library/CSysLabelView.h"
#include "ui/CategoryTree.h"

namespace morvak {

class LabelPaneServices;

class CSysLabelViewPro : public CSysLabelView {
    Q_OBJECT
public:
    // Fills the tree at once.
    explicit CSysLabelViewPro(LabelPaneServices& services, QWidget* parent = nullptr);

    void FillTree() override;
    void OpenSelectedLabel() override;
    // Copies the selected preset label into a user category.
    void CopySelectedLabel() override;

    const TreeItemMap& ItemMap() const { return itemMap_; }

signals:
    // A preset label was copied into the user labels.
    void LabelCopied();

private:
    LabelPaneServices& services_;
    TreeItemMap itemMap_;
};

}  // namespace morvak
