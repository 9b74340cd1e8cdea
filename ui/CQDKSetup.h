#pragma once
// The options dialog "设置": auto-save on or off and its interval in minutes (1 to 10000). It
// reads the options from the ini when it opens; OK writes both into [DEFAULT], Cancel nothing.

#include <QDialog>
#include <QString>

class QCheckBox;
class QSpinBox;

namespace morvak {

class CQDKSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13452;
    static constexpr int kAutoSaveId = 14031;
    static constexpr int kIntervalId = 14032;

    // iniPath: the program's ini (GetAppIniPath()).
    explicit CQDKSetup(const QString& iniPath, QWidget* parent = nullptr);

    void accept() override;

private:
    QString iniPath_;
    QCheckBox* autoSave_;
    QSpinBox* interval_;
};

}  // namespace morvak
