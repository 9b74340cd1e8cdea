#pragma once
// One page of the print-settings dialog. On the dialog's OK the selected page checks its choice
// and makes it the current print target.

#include <QString>
#include <QWidget>

#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

class CPrintSettingPage : public QWidget {
    Q_OBJECT
public:
    // settings: where the page reads and writes the targets.
    CPrintSettingPage(const PrintTargetSettings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {}

    // Makes the page's choice the current target and puts its section name into target. False,
    // target unchanged, after telling the user why: nothing chosen, a bad choice, or settings
    // that could not be written.
    virtual bool SetDefaultPort(QString& target) = 0;

protected:
    // Writes Type, PrintPort and PrintPortType for section; tells the user when that failed.
    bool StoreCurrentTarget(const QString& section, const QString& kind);
    // Tells the user that the settings could not be written; false.
    bool SaveFailed();

    PrintTargetSettings settings_;
};

}  // namespace morvak
