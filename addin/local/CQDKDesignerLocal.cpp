/*
 * Hosts a designer object made by the factory. The first show runs OnInitDialog, which creates the
 * designer, lets it build its UI in the dialog, hands it the data fields and starts a timer whose
 * ticks are forwarded to it. Every event passes through PassEventToLocal before QDialog sees it.
 * done asks the designer's label files to close first, so an unfinished close keeps the dialog
 * open.
 */
#include "addin/local/CQDKDesignerLocal.h"

#include <QKeyEvent>
#include <new>

#include "addin/local/LocalEvent.h"
#include "addin/local/LocalHostDialog.h"
#include "addin/local/LocalLabelFiles.h"
#include "addin/local/UILocalDesigner.h"
#include "addin/local/UILocalExample.h"
#include "ui/UIControl.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

std::unique_ptr<UILocalExample> MakeDesigner(int32_t id)
{
    // nothrow makes an allocation failure return null, which OnInitDialog reports instead of
    // throwing.
    return std::unique_ptr<UILocalExample>(new (std::nothrow) UILocalDesigner(id));
}

}  // namespace

const char16_t* const CQDKDesignerLocal::kDataFieldsJson =
    uR"([{"name":"FCode","desc":"编号"},{"name":"FName","desc":"名称"},{"name":"FBarcode","desc":"条码"}])";

CQDKDesignerLocal::CQDKDesignerLocal(int32_t id, QWidget* parent, Factory factory)
    : QDialog(parent), id_(id), factory_(factory ? std::move(factory) : Factory(MakeDesigner))
{
    SetUpLocalHostDialog(*this, QString::fromUtf8("QDK设计器"), QStringLiteral("id14039"));
    timer_.setInterval(kLocalHostTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Ticks are dropped while no designer exists.
        if (designer_) designer_->WindowProc(LocalEvent::Timer(kLocalHostTimerId), nullptr);
    });
}

CQDKDesignerLocal::~CQDKDesignerLocal()
{
    // The timer is stopped before the designer is deleted, so no tick can reach a deleted object.
    timer_.stop();
    designer_.reset();
}

void CQDKDesignerLocal::setVisible(bool visible)
{
    // Creation waits for the first show, and setVisible calls OnInitDialog before the dialog
    // appears so the designer's controls are already built.
    if (visible && !initialised_) OnInitDialog();
    QDialog::setVisible(visible);
}

void CQDKDesignerLocal::done(int result)
{
    // Only a UILocalDesigner has label files; other objects from a custom factory let the dialog
    // end directly.
    auto* designer = dynamic_cast<UILocalDesigner*>(designer_.get());
    LocalLabelFiles* files = designer ? designer->LabelFiles() : nullptr;
    // A refused or failed close keeps the dialog open.
    if (files && !files->CloseLabel()) return;
    QDialog::done(result);
}

void CQDKDesignerLocal::OnInitDialog()
{
    if (initialised_) return;
    initialised_ = true;
    designer_.reset();
    designer_ = factory_(id_);
    if (!designer_) {
        UserFeedback::Current().message(QString::fromUtf8("QDK内核实例创建失败！"), this);
        return;
    }
    if (!designer_->CreateLocalUI(this)) {
        UserFeedback::Current().message(QString::fromUtf8("QDK内核初始化失败！"), this);
        return;
    }
    designer_->root->SetEnabled(true);
    designer_->SetDataFields(kDataFieldsJson);
    // The timer starts only when creation and initialisation both succeeded; the early returns
    // leave it stopped.
    timer_.start();
}

bool CQDKDesignerLocal::event(QEvent* event)
{
    if (PassEventToLocal(designer_.get(), *event)) return true;
    return QDialog::event(event);
}

}  // namespace morvak
