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

    explicit CEditUSBDlg(const QString& section, QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* note_;
};

}  // namespace morvak
