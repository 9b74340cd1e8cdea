#pragma once
// "编辑打印数据" for several data rows at once: a table with a column per input field of the first
// row and two lines per row (inputs, then the grey hints). The caller fills `rows` before exec()
// and, after Accepted, reads the entries' values.
//
//   CDataListDlg dialog(this);
//   list.GetFormInputRows(item, dialog.rows);
//   if (dialog.exec() == QDialog::Accepted) list.ApplyFormInput(dialog.rows);

#include "data/FormInputMapArray.h"
#include "data/dialogs/CHtmlDialog.h"

namespace morvak {

class CDataListDlg : public CHtmlDialog {
    Q_OBJECT
public:
    explicit CDataListDlg(QWidget* parent = nullptr);

    FormInputMapArray rows;

protected:
    QString FormHtml() const override;
    QStringList InputNames() const override;
    void ApplyValues(const std::map<QString, QString>& found) override;
};

}  // namespace morvak
