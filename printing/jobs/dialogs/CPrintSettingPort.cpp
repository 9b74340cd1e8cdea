#include "printing/jobs/dialogs/CPrintSettingPort.h"

#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "printing/jobs/PrintTargetSettings.h"
#include "ui/ControlId.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

CPrintSettingPort::CPrintSettingPort(const QString& currentTarget, bool restricted, QWidget* parent)
    : CPrintSettingPage(parent), currentTarget_(currentTarget), restricted_(restricted), list_(new MarkedList(this))
{
    SetControlId(list_, kListId);
    list_->setHeaderLabels(
        {QStringLiteral("端口"), QStringLiteral("类型"), QStringLiteral("状态"), QStringLiteral("备注")});
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 80);
    list_->setColumnWidth(2, 60);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

bool CPrintSettingPort::SetDefaultPort(QString& target)
{
    const int row = list_->SelectionMark();
    if (row < 0) {
        UserFeedback::Current().message(QStringLiteral("请选中一个端口！"), window());
        return false;
    }
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!StoreCurrentTarget(PrintTargetSettings(), item->text(0), item->text(1))) return false;
    target = item->text(0);
    return true;
}

}  // namespace morvak
