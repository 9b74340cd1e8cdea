#pragma once
// The modal busy dialog that a long request runs behind: it starts the task on a worker thread,
// shows a spinner and the caption, and ends by itself (Accepted) at the first 100 ms tick after
// the task has returned. The user cannot end it earlier.
//
// Task contract: the task runs on the worker and never touches the dialog; it hands results to
// its caller's window through a UiBridge (invokeBlocking for results that live on the worker's
// stack, post for plain notices) and reports its own failures through UserFeedback. The dialog
// knows nothing of its results; any return value is fine.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace morvak {

class CLoadingDlg : public QDialog {
    Q_OBJECT
public:
    using Task = std::function<int(void*)>;

    // The spinner pictures: resources kFirstFrame to kFirstFrame + kFrameCount - 1 (32 × 32).
    static constexpr uint32_t kFirstFrame = 13801;
    static constexpr int kFrameCount = 12;
    static constexpr int kTickMs = 100;

    // argument goes to the task unchanged; the dialog does not own it.
    CLoadingDlg(Task task, void* argument, QString caption, QWidget* parent = nullptr);
    ~CLoadingDlg() override;

    // Starts the worker and runs the modal loop. Without a task, or when no thread can start, the
    // dialog shows why and returns Rejected without opening.
    int exec() override;
    // Ignored while the worker runs.
    void done(int result) override;

    // (Re)loads the spinner pictures; missing or undecodable ones are passed over.
    void LoadFrames();
    int FrameCount() const { return int(frames_.size()); }
    int FrameIndex() const { return frameIndex_; }

    // The dialog's face at the client size: background, the frame (when not null) and the caption.
    static void Paint(QPainter& painter, const QSize& client, const QImage& frame, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Worker;

    bool OnInitDialog();
    void OnTimer();
    const QImage& CurrentFrame() const;

    QString caption_;
    int frameIndex_ = 0;
    Task task_;
    void* argument_;
    std::shared_ptr<Worker> state_;  // shared with the worker thread
    std::thread worker_;
    std::vector<QImage> frames_;
    QTimer timer_;
};

}  // namespace morvak
