#pragma once
// "配置 COMn 属性": the serial line's rate, byte size, parity and stop bits, and the remark. The
// lists are editable; one whose text is no item leaves its key as it was.

#include "printing/jobs/dialogs/CPortEditor.h"

class QComboBox;

namespace morvak {

class CEditCOMDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13402;
    static constexpr int kRateId = 14013;
    static constexpr int kByteSizeId = 14014;
    static constexpr int kParityId = 14015;
    static constexpr int kStopBitsId = 14016;
    static constexpr int kDefaultsId = 14018;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditCOMDlg(const QString& section, QWidget* parent = nullptr,
                         const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    QComboBox* AddList(const QString& label, int id, const QStringList& items);
    void RestoreDefaults();

    QComboBox* rate_;
    QComboBox* byteSize_;
    QComboBox* parity_;
    QComboBox* stopBits_;
    QLineEdit* note_;
};

}  // namespace morvak
