/*
 * Printer page of the print settings. Fill lists the system printers from PrinterServices and
 * marks the row whose name matches the current target. The properties and options buttons, and
 * SetDefaultPort, all start from MarkedPrinter, which reads the marked row's name or tells the
 * user that none is marked. SetDefaultPort stores the printer as a LOCAL target through the base
 * page and hands its name back only when that store succeeds.
 */
#include "printing/jobs/dialogs/CPrintSettingDevice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CEditDriverDlg.h"
#include "printing/jobs/dialogs/PrinterServices.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

CPrintSettingDevice::CPrintSettingDevice(const PrintTargetSettings& settings, const QString& currentTarget,
                                         QWidget* parent)
    : CPrintSettingPage(settings, parent), currentTarget_(currentTarget), list_(new MarkedList(this))
{
    SetControlId(list_, kListId);
    list_->setHeaderLabels({QStringLiteral("打印机"), QStringLiteral("类型"), QStringLiteral("状态")});
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 100);
    auto* buttons = new QHBoxLayout;
    // A table of button text, control id and handler, so each command is created and connected by
    // the same loop.
    const struct {
        const char* text;
        int id;
        void (CPrintSettingDevice::*handler)();
    } commands[] = {{"刷新列表", kRefreshId, &CPrintSettingDevice::Fill},
                    {"打印机属性", kPropertiesId, &CPrintSettingDevice::OnProperties},
                    {"打印参数", kOptionsId, &CPrintSettingDevice::OnOptions}};
    for (const auto& command : commands) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(command.text), command.id, this);
        connect(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    // The list is filled on construction, so the page shows the printers as soon as it appears.
    Fill();
}

void CPrintSettingDevice::Fill()
{
    list_->clear();
    DeviceList printers;
    PrinterServices::Current().Printers(printers);
    for (const DeviceEntry& printer : printers) {
        const QString& name = printer.path;
        // The status compares names exactly, while the mark ignores case: with a current target
        // "hp", a printer "HP" is marked but shows 禁用.
        const bool current = name == currentTarget_;
        const int row = list_->AddRow(
            {name, QString::fromLatin1(PrintTargetKind::Local), current ? QStringLiteral("启用") : QStringLiteral("禁用")},
            list_->RowCount());
        if (name.compare(currentTarget_, Qt::CaseInsensitive) == 0) list_->SetSelectionMark(row);
    }
}

QString CPrintSettingDevice::MarkedPrinter()
{
    const int row = list_->SelectionMark();
    if (row < 0) {
        // The message is parented to the top-level window, which holds this page, rather than to
        // the page itself.
        UserFeedback::Current().message(QStringLiteral("请选中一个打印机"), window());
        return {};
    }
    return list_->topLevelItem(row)->text(0);
}

void CPrintSettingDevice::OnProperties()
{
    const QString printer = MarkedPrinter();
    if (!printer.isEmpty()) PrinterServices::Current().OpenProperties(printer);
}

void CPrintSettingDevice::OnOptions()
{
    const QString printer = MarkedPrinter();
    if (printer.isEmpty()) return;
    CEditDriverDlg options(printer, this, settings_);
    options.exec();
}

bool CPrintSettingDevice::SetDefaultPort(QString& target)
{
    const QString name = MarkedPrinter();
    if (name.isEmpty()) return false;
    if (!StoreCurrentTarget(name, QString::fromLatin1(PrintTargetKind::Local))) return false;
    // target changes only on success, so a failed store leaves the caller's name as it was.
    target = name;
    return true;
}

}  // namespace morvak
