#include "ui/CLoadingDlg.h"

#include <QPaintEvent>
#include <QPainter>
#include <atomic>
#include <exception>
#include <system_error>

#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "ui/ResourceTable.h"
#include "ui/UserFeedback.h"

namespace morvak {

// What the worker shares with the dialog: only whether the task has returned.
struct CLoadingDlg::Worker {
    std::atomic<bool> done{false};
};

namespace {

constexpr QRgb kBackground = qRgb(204, 206, 219);
constexpr int kMargin = 15;
// 227 × 53 dialog units of the 8-point dialog font (6 × 13 base units) at 96 dpi.
constexpr int kWidth = 341;
constexpr int kHeight = 86;

// A task is expected to catch its own exceptions; one that escapes still ends the worker cleanly.
void RunTask(const CLoadingDlg::Task& task, void* argument)
{
    try {
        task(argument);
    } catch (const std::exception& e) {
        qWarning("busy dialog: the task ended with an exception: %s", e.what());
    } catch (...) {
        qWarning("busy dialog: the task ended with an exception");
    }
}

}  // namespace

CLoadingDlg::CLoadingDlg(Task task, void* argument, QString caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      caption_(std::move(caption)),
      task_(std::move(task)),
      argument_(argument)
{
    setModal(true);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers the whole client area
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &CLoadingDlg::OnTimer);
}

CLoadingDlg::~CLoadingDlg()
{
    if (!worker_.joinable()) return;
    // Only when the modal loop was left from outside: the task may still be waiting for this
    // thread, so it is left to finish on its own (it shares nothing but the flag).
    if (state_->done)
        worker_.join();
    else
        worker_.detach();
}

int CLoadingDlg::exec()
{
    if (!OnInitDialog()) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void CLoadingDlg::done(int result)
{
    if (worker_.joinable()) return;
    QDialog::done(result);
}

bool CLoadingDlg::OnInitDialog()
{
    LoadFrames();
    if (!task_) {
        UserFeedback::Current().message(QStringLiteral("任务不能为空！"), parentWidget());
        return false;
    }
    if (worker_.joinable()) return false;
    state_ = std::make_shared<Worker>();
    try {
        worker_ = std::thread([state = state_, task = task_, argument = argument_] {
            RunTask(task, argument);
            state->done = true;
        });
    } catch (const std::system_error&) {
        UserFeedback::Current().message(QStringLiteral("线程启动失败！"), parentWidget());
        return false;
    }
    frameIndex_ = 0;
    timer_.start();
    return true;
}

void CLoadingDlg::OnTimer()
{
    if (!frames_.empty()) frameIndex_ = (frameIndex_ + 1) % int(frames_.size());
    update();
    if (!state_->done) return;
    timer_.stop();
    worker_.join();
    accept();
}

void CLoadingDlg::LoadFrames()
{
    frames_.clear();
    for (int i = 0; i < kFrameCount; ++i) {
        QImage frame = LoadPngResource(kFirstFrame + uint32_t(i));
        if (!frame.isNull()) frames_.push_back(std::move(frame));
    }
}

const QImage& CLoadingDlg::CurrentFrame() const
{
    static const QImage none;
    return frameIndex_ >= 0 && frameIndex_ < int(frames_.size()) ? frames_[size_t(frameIndex_)] : none;
}

void CLoadingDlg::Paint(QPainter& painter, const QSize& client, const QImage& frame, const QString& caption)
{
    const int w = client.width();
    const int h = client.height();
    painter.fillRect(0, 0, w, h, QColor(kBackground));
    QRect text(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin);
    if (!frame.isNull()) {
        painter.drawImage(kMargin, (h - frame.height()) / 2, frame);
        text = QRect(frame.width() + 2 * kMargin, kMargin, w - frame.width() - 3 * kMargin, h - 2 * kMargin);
    }
    if (caption.isEmpty()) return;
    painter.setFont(GdiFont(QStringLiteral("宋体"), FontStyleRegular, 12).ToQFont(12));
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

void CLoadingDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, size(), CurrentFrame(), caption_);
}

}  // namespace morvak
