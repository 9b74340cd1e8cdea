#pragma once
// The designer program: what its command line asks for (install, uninstall, the print-only
// preview, the designer), the designer's start order, and its shutdown.

#include "app/shell/CMultiDocTemplateSuffix.h"
#include "app/shell/CQDKClientApp.h"
#include "app/shell/CQDKCommandLineInfo.h"
#include "printing/jobs/PrintRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMainWindow;

namespace morvak {

class InstanceChannel;
class TerminationSignal;

class CQDKProApp : public QObject, public CQDKClientApp {
    Q_OBJECT
public:
    // Shows the preview-and-print window for a request and returns when it closes; the program's
    // own runs CQDKPreviewPro.
    using PreviewRunner = std::function<void(int32_t mode, const PrintRequest& request)>;

    struct Settings {
        int welcomeMs = 3000;
        // Where the plug-ins are loaded from; empty: the executable's folder.
        QString pluginFolder;
    };

    // Fills the program's folders from the data root.
    CQDKProApp();
    ~CQDKProApp() override;

    Settings& StartSettings() { return settings_; }
    void SetPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
    // Makes the designer's main window, created and ready to show; null when it could not be
    // made (after telling the user), which ends the start. Without one a plain window is used.
    using MainWindowFactory = std::function<std::unique_ptr<QMainWindow>()>;
    void SetMainWindowFactory(MainWindowFactory factory) { mainWindowFactory_ = std::move(factory); }

    // Runs the command line (args as main() gets them). True when the designer is running and
    // Run() should follow; false when the program ends now with ExitCode().
    bool InitInstance(const QStringList& args);
    // The event loop of the designer, then ExitInstance(); the program's exit code.
    int Run();
    int ExitInstance() override;
    int ExitCode() const { return exitCode_; }

    // The about box.
    void OnAppAbout();

    // <data root>/Files/Logs.
    const QString& LogsFolder() const { return logsFolder_; }
    const CMultiDocTemplateSuffix& DocTemplate() const { return docTemplate_; }
    // The designer's window while it runs; null otherwise.
    QMainWindow* MainWindow() const { return mainWindow_.get(); }
    // Files handed to the designer to open, first first.
    const QStringList& FilesToOpen() const { return filesToOpen_; }

protected:
    // Files dropped on the designer's window go to OpenDocumentFile.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A label file to open, from "--open" or from another start of the program.
    void OpenFileRequested(const QString& path);

private:
    bool StartDesigner(const CQDKCommandLineInfo& commandLine);
    int Preview(const QString& labelPath, const QString& dataPath);
    void OpenDocumentFile(const QString& path);
    void RequestQuit();
    void WatchTermination();
    QString PluginFolder() const;

    Settings settings_;
    PreviewRunner previewRunner_;
    MainWindowFactory mainWindowFactory_;
    CMultiDocTemplateSuffix docTemplate_;
    QString logsFolder_;
    std::unique_ptr<QMainWindow> mainWindow_;
    InstanceChannel* channel_ = nullptr;
    TerminationSignal* termination_ = nullptr;
    QStringList filesToOpen_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace morvak
