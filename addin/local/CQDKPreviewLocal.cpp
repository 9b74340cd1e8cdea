/*
 * Hosts a UILocalPreview the same way the designer dialog hosts its designer: it is created on the
 * first show, fed the request's label and print data, ticked by a timer, and given every event
 * first. Every close path, whether Cancel, the close box or the preview's own close event, is
 * routed through reject or closeEvent. While a print run is active these only set closePending_,
 * and the run-ended event then finishes the close.
 */
#include "addin/local/CQDKPreviewLocal.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <new>

#include "addin/local/LocalEvent.h"
#include "addin/local/LocalHostDialog.h"
#include "addin/local/LocalPreviewEvents.h"
#include "addin/local/PreviewRequest.h"
#include "addin/local/UILocalPreview.h"
#include "ui/UIControl.h"
#include "ui/UserFeedback.h"

namespace morvak {

CQDKPreviewLocal::CQDKPreviewLocal(int32_t id, const PreviewRequest* request, QWidget* parent)
    : QDialog(parent), id_(id), request_(request)
{
    SetUpLocalHostDialog(*this, QString::fromUtf8("打印预览"), QStringLiteral("id13426"));
    timer_.setInterval(kLocalHostTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Ticks are ignored while no preview exists.
        if (preview_ != nullptr) preview_->WindowProc(LocalEvent::Timer(kLocalHostTimerId), nullptr);
    });
}

CQDKPreviewLocal::~CQDKPreviewLocal()
{
    // The timer is stopped before the owned preview is deleted, so no tick reaches freed memory.
    timer_.stop();
    delete preview_;
    preview_ = nullptr;
}

void CQDKPreviewLocal::setVisible(bool visible)
{
    if (visible && !initialised_) OnInitDialog();
    QDialog::setVisible(visible);
}

void CQDKPreviewLocal::OnInitDialog()
{
    if (initialised_) return;
    initialised_ = true;
    // nothrow gives null on allocation failure, which is reported below.
    preview_ = new (std::nothrow) UILocalPreview(id_, UILocalPreview::kPreviewMode);
    if (preview_ == nullptr) {
        UserFeedback::Current().message(QString::fromUtf8("QDK内核实例创建失败！"), this);
        return;
    }
    if (!preview_->CreateLocalUI(this)) {
        UserFeedback::Current().message(QString::fromUtf8("QDK内核初始化失败！"), this);
        return;
    }
    preview_->root->SetEnabled(true);
    // Print data is loaded only when the request has label bytes and LoadLabelBytes returns 0; a
    // request without label bytes loads nothing.
    if (request_ != nullptr && !request_->labelBytes.empty() &&
        preview_->LoadLabelBytes(request_->labelPath, request_->labelBytes.data(), request_->labelBytes.size(),
                                 true) == 0 &&
        !request_->printData.empty()) {
        preview_->LoadPrintDataBytes(request_->printData, true);
    }
    // Reached only after successful creation, so a failed preview never gets ticks.
    timer_.start();
}

bool CQDKPreviewLocal::PrintRunning() const
{
    // A missing preview counts as not printing, so the dialog can always close then.
    return preview_ != nullptr && preview_->IsPrintRunning();
}

void CQDKPreviewLocal::reject()
{
    if (PrintRunning()) {
        // The close is remembered instead of performed; kPrintRunEndedEvent retries it.
        closePending_ = true;
        return;
    }
    // Cleared so a later run's end does not close the dialog again.
    closePending_ = false;
    QDialog::reject();
}

void CQDKPreviewLocal::closeEvent(QCloseEvent* event)
{
    if (PrintRunning()) {
        closePending_ = true;
        // Ignoring the event keeps the window open during the run.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool CQDKPreviewLocal::event(QEvent* event)
{
    // The preview's own close request goes through reject, so the same deferral applies.
    if (event->type() == kPrintCloseEvent) {
        reject();
        return true;
    }
    if (event->type() == kPrintRunEndedEvent) {
        // The event is consumed whether or not a close was waiting.
        if (closePending_) reject();
        return true;
    }
    if (PassEventToLocal(preview_, *event)) return true;
    return QDialog::event(event);
}

}  // namespace morvak
