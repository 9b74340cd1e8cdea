#pragma once
// "请选择打印机": picks one of the spooler's printers and reads its document defaults for the
// paper import.
//
//   CDevModeDlg chooser;
//   if (chooser.exec() == QDialog::Accepted) ... ImportPrinterDefaults(chooser.defaults) ...

#include <QDialog>

#include "designer/editors/PrinterDefaults.h"

class QComboBox;

namespace morvak {

class PrinterDefaultsSource;

class CDevModeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15245;
    static constexpr int kPrintersId = 15323;

    // Null source: the spooler. The source must outlive the dialog.
    explicit CDevModeDlg(PrinterDefaultsSource* source = nullptr);

    // OK: a printer must be chosen and its defaults readable; otherwise the user is told and the
    // dialog stays open.
    void accept() override;

    PrinterDefaults defaults;  // the chosen printer's, after Accepted

private:
    PrinterDefaultsSource& source_;
    QComboBox* printers_;
};

}  // namespace morvak
