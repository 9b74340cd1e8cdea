#pragma once
// The print-settings dialog "打印设置-请选择一个目标端口或打印机": the pages "打印机", "端口"
// and "文件" in a tab widget. OK asks the selected page to make its choice the current target
// (it writes the settings itself) and ends the dialog only when it did; PortName() then holds the
// target's section name. Cancel leaves the settings as the pages' own buttons left them.

#include <QDialog>
#include <QString>
#include <cstdint>

#include "printing/jobs/PrintTargetSettings.h"

class QTabWidget;

namespace morvak {

class CPrintSettingDevice;
class CPrintSettingFile;
class CPrintSettingPage;
class CPrintSettingPort;

class CPrintSetting : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13374;
    static constexpr int32_t kChooserMode = 1;  // opened to choose a target for the caller
    enum Tab { kPrinterTab = 0, kPortTab = 1, kFileTab = 2 };

    // settings: where the targets are read and written; mode: 1 when opened as a chooser;
    // currentTarget: the target the lists mark; restricted: adding a port leaves out TCP/IP.
    CPrintSetting(const PrintTargetSettings& settings, int32_t mode, const QString& currentTarget, bool restricted,
                  QWidget* parent = nullptr);
    // On the program's ini.
    CPrintSetting(int32_t mode, const QString& currentTarget, bool restricted, QWidget* parent = nullptr)
        : CPrintSetting(PrintTargetSettings(), mode, currentTarget, restricted, parent)
    {
    }

    int32_t Mode() const { return mode_; }
    // The current target given at construction; after OK the chosen one.
    const QString& PortName() const { return portName_; }

    QTabWidget* Tabs() const { return tabs_; }
    CPrintSettingDevice* DevicePage() const { return device_; }
    CPrintSettingPort* PortPage() const { return port_; }
    CPrintSettingFile* FilePage() const { return file_; }

    void accept() override;

private:
    CPrintSettingPage* SelectedPage() const;

    int32_t mode_;
    QString portName_;
    QTabWidget* tabs_;
    CPrintSettingDevice* device_;
    CPrintSettingPort* port_;
    CPrintSettingFile* file_;
};

}  // namespace morvak
