#pragma once
// The designer's main frame: the label library panes, the print log, new labels and the cloud
// label store (its list, fetched labels opened as tabs, the answer of an upload).

#include "app/frame/CMainFrame.h"
#include "app/shell/CloudFrame.h"

namespace morvak {

class CMainFramePro : public CMainFrame, public cloud::CloudFrame {
    Q_OBJECT
public:
    // panes: the library panes of the program (placeholders until the panes exist).
    CMainFramePro(CQDKProApp* app, FramePanes panes, FrameServices services = {}, QWidget* parent = nullptr);

    // The print log browser.
    void ShowPrintLog() override;

    // CloudFrame.
    QWidget* CloudWindow() override { return this; }
    void SetStatusText(int32_t pane, const QString& text) override { CMainFrame::SetStatusText(pane, text); }
    bool OpenFetchedLabel(const QString& path) override { return OpenDocumentFile(path) != nullptr; }

protected:
    cloud::CloudFrame* CloudSide() override { return this; }
};

}  // namespace morvak
