/*
 * Lets the user choose one USB printing device as a new print target. Fill enumerates the devices
 * from the given settings into devices_ and lists them, once at construction and again on each
 * refresh. Row i of the list shows device i, numbered i + 1. accept maps the selected row back to
 * devices_, writes a USB section for that device's path, and keeps the section name.
 */
#include "printing/jobs/dialogs/CUSBWizard.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

CUSBWizard::CUSBWizard(const PortSettings& settings, QWidget* parent, const PrintTargetSettings& targets)
    : QDialog(parent), settings_(settings), targets_(targets), list_(WithControlId(new MarkedList(this), kListId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("设备列表"));
    list_->setHeaderLabels({QStringLiteral("#"), QStringLiteral("描述"), QStringLiteral("路径")});
    list_->setColumnWidth(0, 60);
    list_->setColumnWidth(1, 120);
    list_->setColumnWidth(2, 200);
    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    connect(refresh, &QPushButton::clicked, this, &CUSBWizard::Fill);
    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    buttons->addButton(refresh, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    Fill();
}

void CUSBWizard::Fill()
{
    // The list is cleared before enumerating, so a refresh replaces the rows rather than adding to
    // them. Each row's index equals its device's index in devices_, which accept relies on.
    list_->clear();
    EnumUsbPrinters(devices_, settings_);
    for (size_t i = 0; i < devices_.size(); ++i)
        list_->AddRow({QString::number(i + 1), devices_[i].description, devices_[i].path}, static_cast<int>(i));
}

void CUSBWizard::accept()
{
    // Covers no selection and any index outside devices_. The user is asked to choose, and the
    // dialog stays open.
    const int index = list_->RowIndex(list_->SelectionMark());
    if (index < 0 || index >= static_cast<int>(devices_.size())) {
        UserFeedback::Current().message(QStringLiteral("请选择一个设备！"), this);
        return;
    }
    const QString kind = QString::fromLatin1(PrintTargetKind::Usb);
    const QString section = targets_.NewTargetSection(kind);
    if (!targets_.WriteValues(section, {{"Type", kind},
                                        {"Name", QStringLiteral("USB 虚拟机打印端口")},
                                        {"Path", devices_[static_cast<size_t>(index)].path}})) {
        UserFeedback::Current().message(QStringLiteral("打印设置保存失败！"), this);
        return;
    }
    // Set only after the write succeeds, so a failed save leaves SectionName unchanged.
    section_ = section;
    QDialog::accept();
}

}  // namespace morvak
