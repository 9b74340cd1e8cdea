#include "printing/jobs/dialogs/CPrintSettingDevice.h"

#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "printing/jobs/PrintTargetSettings.h"
#include "ui/ControlId.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

CPrintSettingDevice::CPrintSettingDevice(const QString& currentTarget, QWidget* parent)
    : CPrintSettingPage(parent), currentTarget_(currentTarget), list_(new MarkedList(this))
{
    SetControlId(list_, kListId);
    list_->setHeaderLabels({QStringLiteral("打印机"), QStringLiteral("类型"), QStringLiteral("状态")});
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

bool CPrintSettingDevice::SetDefaultPort(QString& target)
{
    const int row = list_->SelectionMark();
    if (row < 0) {
        UserFeedback::Current().message(QStringLiteral("请选中一个打印机"), window());
        return false;
    }
    const QString name = list_->topLevelItem(row)->text(0);
    if (!StoreCurrentTarget(PrintTargetSettings(), name, QString::fromLatin1(PrintTargetKind::Local))) return false;
    target = name;
    return true;
}

}  // namespace morvak
