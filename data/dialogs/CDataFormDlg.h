#pragma once
// "编辑打印数据" for one record: its input fields as a form, one row per field in name order.
// The caller fills `form` before exec() and, after Accepted, reads the entries' values.
//
//   CDataFormDlg dialog(this);
//   list.GetFormInputMap(item, dialog.form);
//   if (dialog.exec() == QDialog::Accepted) list.ApplyFormInput(dialog.form);

#include "data/FormInputMap.h"
#include "data/dialogs/CHtmlDialog.h"

namespace morvak {

class CDataFormDlg : public CHtmlDialog {
    Q_OBJECT
public:
    explicit CDataFormDlg(QWidget* parent = nullptr);

    FormInputMap form;

protected:
    QString FormHtml() const override;
    QStringList InputNames() const override;
    void ApplyValues(const std::map<QString, QString>& found) override;
};

}  // namespace morvak
