#pragma once
// The print log browser over the local logs: the tree lists the user's labels, each label's log is
// the file LogDatabasePath gives for its id. Reprinting hands the selected rows to the
// preview-and-print window.
//
//   CLogLocalDlg dialog;
//   dialog.exec();

#include <QString>
#include <functional>

#include "printing/jobs/PrintRequest.h"
#include "printing/jobs/dialogs/CLogDlg.h"
#include "ui/CategoryTree.h"

namespace morvak {

class CLogLocalDlg : public CLogDlg {
    Q_OBJECT
public:
    // Runs the preview-and-print window on a request, modally.
    using PreviewRunner = std::function<void(const PrintRequest& request, QWidget* parent)>;

    explicit CLogLocalDlg(QWidget* parent = nullptr);
    ~CLogLocalDlg() override;

    void SetPreviewRunner(PreviewRunner runner) { runPreview_ = std::move(runner); }

    void FillLabelTree() override;
    void OnQuery() override;
    void Reprint() override;
    void ClearLog() override;
    void OnLabelSelected(QTreeWidgetItem* item) override;

    // Lists the rows of the label file's log for the dates and filter.
    void Query(const QString& labelPath);

    const QString& LabelId() const { return labelId_; }
    const TreeItemMap& ItemMap() const { return itemMap_; }

private:
    // The label file of a tree item that is a label; empty for anything else.
    QString LabelFile(QTreeWidgetItem* item) const;

    TreeItemMap itemMap_;
    QString labelId_;
    QString labelPath_;
    PreviewRunner runPreview_;
};

}  // namespace morvak
