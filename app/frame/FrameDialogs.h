#pragma once
// The dialogs and outside programs the main frame's own commands open, behind one interface so
// that tests can stand in for them. The defaults run the real dialogs, modally.

#include <QUrl>
#include <cstdint>

class QWidget;

namespace morvak {

namespace cloud {
class CloudFrame;
}

class FrameDialogs {
public:
    virtual ~FrameDialogs() = default;

    // The options dialog on the program's ini.
    virtual void RunSetup(QWidget* parent);
    // The data-source (data link) dialog.
    virtual void RunDataSources(QWidget* parent);
    // The data-set dialog in its managing mode.
    virtual void RunDataSets(QWidget* parent);
    virtual void RunAddinManager(QWidget* parent);
    // The print log browser (it has no parent).
    virtual void RunPrintLog();
    // The cloud label list of the installation.
    virtual void RunCloudLabels(cloud::CloudFrame& frame, QWidget* parent);
    // A file or web page in the desktop's program for it.
    virtual void OpenUrl(const QUrl& url);
};

}  // namespace morvak
