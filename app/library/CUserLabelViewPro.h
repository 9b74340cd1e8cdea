#pragma once
// The user label pane over <data folder>/UserLabels: open, copy, move, rename and delete labels
// and categories, search label names, new categories and the category manager. Open documents
// follow moves and renames and are closed before their files are deleted.

#include <QString>

#include "app/library/CUserLabelView.h"
#include "app/library/ProDocumentList.h"
#include "app/shell/DocumentHost.h"
#include "ui/CategoryTree.h"

class QMenu;

namespace morvak {

class LabelPaneServices;

// As a DocumentHost it answers the documents' request to read the library again.
class CUserLabelViewPro : public CUserLabelView, public DocumentHost {
    Q_OBJECT
public:
    // Fills the tree at once.
    explicit CUserLabelViewPro(LabelPaneServices& services, QWidget* parent = nullptr);

    void FillTree() override;
    void RefreshUserLabels() override { FillTree(); }
    void OnCommand(int32_t command) override;
    // Move and rename need a selected item other than the root; the rest are always enabled.
    bool IsCommandEnabled(int32_t command) const override;
    // Selects the item at a point of the tree's viewport (none: the selection stays) and gives the
    // menu for the selection: 176 for a label, 190 otherwise.
    QMenu* ContextMenuAt(QPoint viewportPoint);

    const TreeItemMap& ItemMap() const { return itemMap_; }

    void OpenSelectedLabel();
    void CopySelectedLabel();
    void MoveSelected();
    void RenameSelected();
    void DeleteSelected();
    void NewCategory();
    void ManageCategories();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsRoot(const QTreeWidgetItem* item) const;
    void Message(const QString& text);

    LabelPaneServices& services_;
    ProDocumentList documents_;
    TreeItemMap itemMap_;
    QMenu* labelMenu_;
    QMenu* categoryMenu_;
};

}  // namespace morvak
