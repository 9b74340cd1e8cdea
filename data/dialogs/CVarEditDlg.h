#pragma once
// "插入变量": picks a variable name for a template, from the offered variables or typed. Closes
// with Accepted and the name in `name`; an empty name is refused.
//
//   CVarEditDlg picker(variables);
//   if (picker.exec() == QDialog::Accepted) Insert(picker.name);

#include <QDialog>
#include <QString>

class QComboBox;

namespace morvak {

class FormatVariableStore;

class CVarEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15350;
    static constexpr int kNameId = 15351;

    // The active window becomes the dialog's transient parent.
    explicit CVarEditDlg(const FormatVariableStore& variables);

    // "确定": keeps the typed or chosen name; an empty one stays open with a message.
    void accept() override;

    const FormatVariableStore& variables;
    QString name;

private:
    QComboBox* names_;
};

}  // namespace morvak
