#pragma once
// "配置 USBxxx 属性": the USB target's device path (read-only) and remark.

#include "printing/jobs/dialogs/CPortEditor.h"

class QPlainTextEdit;

namespace morvak {

class CEditUSBDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 14042;
    static constexpr int kPathId = 14047;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditUSBDlg(const QString& section, QWidget* parent = nullptr,
                         const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    QLineEdit* note_;
};

}  // namespace morvak
