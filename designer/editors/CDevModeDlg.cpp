/*
 * Builds a modal printer chooser. The constructor fills a combo box with the paths the source
 * lists and leaves nothing selected. accept reads the chosen printer's defaults through the same
 * source and stores them in defaults only when that read succeeds.
 */
#include "designer/editors/CDevModeDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "designer/editors/PrinterDefaultsSource.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

CDevModeDlg::CDevModeDlg(PrinterDefaultsSource* source)
    : QDialog(nullptr),
      source_(source ? *source : PrinterDefaultsSource::Standard()),
      printers_(WithControlId(new QComboBox(this), kPrintersId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("请选择打印机"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("打印机："), printers_);
    layout->addRow(MakeOkCancelButtons(this));
    DeviceList list;
    source_.ListPrinters(list);
    for (const DeviceEntry& entry : list) printers_->addItem(entry.path);
    // Index -1 leaves no printer selected, so accept refuses until the user picks one.
    printers_->setCurrentIndex(-1);
}

void CDevModeDlg::accept()
{
    if (printers_->currentIndex() < 0) {
        UserFeedback::Current().message(QStringLiteral("请选择一个打印机！"), this);
        return;
    }
    PrinterDefaults read;
    if (!source_.ReadDefaults(printers_->currentText(), read)) {
        UserFeedback::Current().message(QStringLiteral("获取打印机参数失败！"), this);
        return;
    }
    defaults = read;
    QDialog::accept();
}

}  // namespace morvak
