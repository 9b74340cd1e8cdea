/*
 * Hosts the three target pages in tabs. On OK it hands portName_ to the selected page's
 * SetDefaultPort, and the dialog closes only when that call returns true. The mode given at
 * construction is stored, and Mode() is the only use of it here.
 */
#include "printing/jobs/dialogs/CPrintSetting.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "printing/jobs/dialogs/CPrintSettingDevice.h"
#include "printing/jobs/dialogs/CPrintSettingFile.h"
#include "printing/jobs/dialogs/CPrintSettingPort.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"

namespace morvak {

CPrintSetting::CPrintSetting(const PrintTargetSettings& settings, int32_t mode, const QString& currentTarget,
                             bool restricted, QWidget* parent)
    : QDialog(parent), mode_(mode), portName_(currentTarget), tabs_(new QTabWidget(this)),
      device_(new CPrintSettingDevice(settings, currentTarget)),
      port_(new CPrintSettingPort(settings, currentTarget, restricted)), file_(new CPrintSettingFile(settings))
{
    setWindowTitle(QStringLiteral("打印设置-请选择一个目标端口或打印机"));
    SetControlId(this, kDialogId);
    tabs_->addTab(device_, QStringLiteral("打印机"));
    tabs_->addTab(port_, QStringLiteral("端口"));
    tabs_->addTab(file_, QStringLiteral("文件"));
    tabs_->setCurrentIndex(kPrinterTab);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(480, 380);
}

CPrintSettingPage* CPrintSetting::SelectedPage() const
{
    return qobject_cast<CPrintSettingPage*>(tabs_->currentWidget());
}

void CPrintSetting::accept()
{
    CPrintSettingPage* page = SelectedPage();
    // If the current tab is not a CPrintSettingPage, qobject_cast gives null and OK does nothing.
    if (page != nullptr && page->SetDefaultPort(portName_)) QDialog::accept();
}

}  // namespace morvak
