#pragma once
// "设备列表": the USB devices that can print, numbered from 1; "刷新" lists them again. OK makes
// the chosen device a new USB target; SectionName() then names it.

#include <QDialog>

#include "platform/PortSettings.h"
#include "printing/engine/DeviceLists.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

class MarkedList;

class CUSBWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13006;
    static constexpr int kListId = 13007;
    static constexpr int kRefreshId = 13008;

    // settings: where the device tree is (the machine's unless a test gives its own); targets:
    // where OK writes the new section (the program's ini unless given).
    explicit CUSBWizard(const PortSettings& settings = {}, QWidget* parent = nullptr,
                        const PrintTargetSettings& targets = PrintTargetSettings());

    MarkedList* List() const { return list_; }
    const QString& SectionName() const { return section_; }

    void accept() override;

private:
    void Fill();

    PortSettings settings_;
    PrintTargetSettings targets_;
    MarkedList* list_;
    DeviceList devices_;
    QString section_;
};

}  // namespace morvak
