#pragma once
// "配置 LPTn 属性": the parallel port's retry time and remark.

#include "printing/jobs/dialogs/CPortEditor.h"

namespace morvak {

class CEditLPTDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13403;
    static constexpr int kRetryId = 13210;

    explicit CEditLPTDlg(const QString& section, QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* retry_;
    QLineEdit* note_;
};

}  // namespace morvak
