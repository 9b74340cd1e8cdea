/*
 * Hosts the manual-entry and file-import pages on one tab control and passes the field names to
 * both. On OK it stores the record JSON of whichever tab is current as the result, then closes.
 */
#include "data/dialogs/CDataDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/dialogs/CDataFilePage.h"
#include "data/dialogs/CDataFormPage.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Index of the file-import tab, because it is the second tab added.
constexpr int kFilePage = 1;

}  // namespace

CDataDlg::CDataDlg(QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), formPage_(new CDataFormPage), filePage_(new CDataFilePage)
{
    setWindowTitle(QStringLiteral("打印数据设置"));
    SetControlId(tabs_, 14019);
    tabs_->addTab(formPage_, QStringLiteral("手动录入"));
    tabs_->addTab(filePage_, QStringLiteral("文件导入"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    SetControlId(ok, 1);
    SetControlId(cancel, 2);
    // Not auto-default, so focusing OK or Cancel does not make them the default button, and Enter
    // stays with the page's default button, such as 添加.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDataDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDataDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    resize(720, 480);
}

void CDataDlg::SetFieldNames(const QStringList& names)
{
    fieldNames_ = names;
    formPage_->SetFieldNames(names);
    filePage_->SetFieldNames(names);
}

void CDataDlg::accept()
{
    result_ = tabs_->currentIndex() == kFilePage ? filePage_->GetRecordsJson() : formPage_->GetRecordsJson();
    QDialog::accept();
}

}  // namespace morvak
