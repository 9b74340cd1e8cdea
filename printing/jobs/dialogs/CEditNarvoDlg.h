#pragma once
// "配置 NARVO 端口": the RFID printer target: the system printer that carries it, its paper, the
// tag chip, the channel and the remark. With an empty section name OK creates a new NARVO target.

#include "printing/jobs/dialogs/CPortEditor.h"
#include "printing/engine/DeviceLists.h"

class QComboBox;
class QRadioButton;

namespace morvak {

class CEditNarvoDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15364;
    static constexpr int kPrinterId = 15323;
    static constexpr int kPaperId = 15324;
    static constexpr int kChipId = 15325;
    static constexpr int kUpperId = 15397;
    static constexpr int kLowerId = 15398;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditNarvoDlg(const QString& section, QWidget* parent = nullptr,
                           const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    void Load();
    void ListPapers(int printer);

    QComboBox* printer_;
    QComboBox* paper_;
    QComboBox* chip_;
    QRadioButton* upper_;
    QRadioButton* lower_;
    QLineEdit* note_;
    DeviceList printers_;  // (name, port) per printer item
};

}  // namespace morvak
