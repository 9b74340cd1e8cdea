#pragma once
// "配置 TCP/IP 端口": a network target's address, port and remark.

#include "printing/jobs/dialogs/CPortEditor.h"

class QSpinBox;

namespace morvak {

class IpAddressEdit;

class CEditTCPDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13404;
    static constexpr int kAddressId = 13270;
    static constexpr int kPortId = 13212;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditTCPDlg(const QString& section, QWidget* parent = nullptr,
                         const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    IpAddressEdit* address_;
    QSpinBox* port_;
    QLineEdit* note_;
};

}  // namespace morvak
