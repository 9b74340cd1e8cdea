#pragma once
// "打印预览": the modal dialog that shows the add-in's local preview. It has no controls of its
// own: it creates the preview, lets it build its controls in the client area, hands over the
// request's label and print data, and gives the preview every event before its own handling.
// Enter never closes it; Escape, the close box and the preview's close request (kPrintCloseEvent)
// close it as Cancel does, but while a print run is active they are put off until the run ends,
// so the dialog never ends under a running print loop.
//
//   PreviewRequest request{path, printData, labelBytes};
//   CQDKPreviewLocal dialog(id, &request, parent);
//   dialog.exec();

#include <QDialog>
#include <QTimer>
#include <cstdint>

namespace morvak {

struct PreviewRequest;
class UILocalPreview;

class CQDKPreviewLocal : public QDialog {
public:
    // request is not owned and may be null; it must outlive the dialog.
    CQDKPreviewLocal(int32_t id, const PreviewRequest* request, QWidget* parent = nullptr);
    ~CQDKPreviewLocal() override;

    // Creates the preview and loads the request; runs once, the first time the dialog is shown.
    void OnInitDialog();
    void setVisible(bool visible) override;
    // Closes, or remembers to close once the print run ends.
    void reject() override;

    // Null until OnInitDialog, and when the preview could not be created.
    UILocalPreview* Preview() const { return preview_; }
    bool IsClosePending() const { return closePending_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool PrintRunning() const;

    int32_t id_;
    const PreviewRequest* request_;
    UILocalPreview* preview_ = nullptr;  // owned
    QTimer timer_;
    bool initialised_ = false;
    bool closePending_ = false;
};

}  // namespace morvak
