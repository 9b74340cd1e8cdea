#pragma once
// What the add-in's print commands show: message boxes, the print-setting dialog and the local
// preview. The commands talk to the user only through this, so tests can stand in for it.

#include <QString>
#include <QStringList>

namespace morvak {

struct PreviewRequest;

// What the print-setting dialog chose when it ended with OK.
struct PrintSettingChoice {
    QString labelPath;
    bool makeTemplate = false;
    QStringList fieldNames;  // the header to write; filled only with makeTemplate
};

class AddinPrintUi {
public:
    virtual ~AddinPrintUi() = default;
    virtual void ShowMessage(const QString& text) = 0;
    // Runs the print-setting dialog modally; true when it ended with OK.
    virtual bool RunPrintSetting(const QString& addinFolder, const QString& iniPath, PrintSettingChoice& choice) = 0;
    // Runs the local preview modally; returns when the user closes it.
    virtual void RunPreview(const PreviewRequest& request) = 0;
};

// The real dialogs, with no parent window.
AddinPrintUi& AddinDialogs();

}  // namespace morvak
