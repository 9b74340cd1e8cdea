#pragma once
// "配置 LPTn 属性": the parallel port's retry time and remark.

#include "printing/jobs/dialogs/CPortEditor.h"

namespace morvak {

class CEditLPTDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13403;
    static constexpr int kRetryId = 13210;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditLPTDlg(const QString& section, QWidget* parent = nullptr,
                         const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    QLineEdit* retry_;
    QLineEdit* note_;
};

}  // namespace morvak
