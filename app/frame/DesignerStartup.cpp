/*
 * Gives the application a factory for its main window. The factory builds the designer frame from
 * the setup and wires the application's open-file requests to the frame. DesignerFrame recovers
 * that frame from the running window by a cast.
 */
#include "app/frame/DesignerStartup.h"

#include "app/frame/CMainFramePro.h"
#include "app/shell/CQDKProApp.h"

namespace morvak {

void InstallDesignerFrame(CQDKProApp& app, DesignerSetup setup)
{
    // The setup is copied into the lambda, so the factory still has it after this function
    // returns.
    app.SetMainWindowFactory([&app, setup]() -> std::unique_ptr<QMainWindow> {
        auto frame = std::make_unique<CMainFramePro>(&app, setup.panes, setup.services);
        // A frame that fails Create is destroyed here, and the factory returns null.
        if (!frame->Create()) return nullptr;
        QObject::connect(&app, &CQDKProApp::OpenFileRequested, frame.get(),
                         [frame = frame.get()](const QString& path) { frame->OpenDocumentFile(path); });
        return frame;
    });
}

CMainFramePro* DesignerFrame(const CQDKProApp& app)
{
    return dynamic_cast<CMainFramePro*>(app.MainWindow());
}

}  // namespace morvak
