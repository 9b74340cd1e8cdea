#pragma once
// What the program's start-up adds to the application: the main frame as its window, files to open
// going to the frame's tabs. main() and the end-to-end tests start the designer through it.
//
//   CQDKProApp app;
//   InstallDesignerFrame(app);
//   if (app.InitInstance(arguments)) return app.Run();

#include "app/frame/CMainFrame.h"
#include "app/frame/FramePanes.h"

namespace morvak {

class CMainFramePro;
class CQDKProApp;

struct DesignerSetup {
    FramePanes panes = FramePanes::Placeholders();
    FrameServices services;
};

void InstallDesignerFrame(CQDKProApp& app, DesignerSetup setup = {});
// The running designer's frame; null before start-up or when the window is not the frame.
CMainFramePro* DesignerFrame(const CQDKProApp& app);

}  // namespace morvak
