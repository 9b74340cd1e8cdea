#pragma once
// The print-data entry dialog "打印数据设置": the pages "手动录入" (CDataFormPage) and "文件导入"
// (CDataFilePage) on a tab control (id 14019). OK takes the records of the page on screen as
// print data; Cancel leaves the result empty.
//
//   CDataDlg dialog(this);
//   dialog.SetFieldNames(names);  // the label's data-field names, repeats allowed
//   if (dialog.exec() == QDialog::Accepted) LoadPrintData(dialog.ResultText());

#include <QDialog>
#include <QStringList>
#include <string>

class QTabWidget;

namespace morvak {

class CDataFilePage;
class CDataFormPage;

class CDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDataDlg(QWidget* parent = nullptr);

    // Gives both pages one column (and the manual page one edit row) per distinct name.
    void SetFieldNames(const QStringList& names);
    const QStringList& FieldNames() const { return fieldNames_; }

    // The print data (UTF-8) after OK; empty before and after Cancel.
    const std::string& ResultText() const { return result_; }

    QTabWidget* Tabs() const { return tabs_; }
    CDataFormPage* FormPage() const { return formPage_; }
    CDataFilePage* FilePage() const { return filePage_; }

    void accept() override;

private:
    QStringList fieldNames_;
    std::string result_;
    QTabWidget* tabs_;
    CDataFormPage* formPage_;
    CDataFilePage* filePage_;
};

}  // namespace morvak
