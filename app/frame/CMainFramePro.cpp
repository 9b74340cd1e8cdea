/*
 * Binds the new-label and cloud-labels commands to this frame when it is built, and sends the
 * print log command to the frame's dialog service.
 */
#include "app/frame/CMainFramePro.h"

namespace morvak {

CMainFramePro::CMainFramePro(CQDKProApp* app, FramePanes panes, FrameServices services, QWidget* parent)
    : CMainFrame(app, std::move(panes), std::move(services), parent)
{
    Commands().SetHandler(kNewLabel, [this] { NewDocument(); });
    Commands().SetHandler(kCloudLabels, [this] { Dialogs().RunCloudLabels(*this, this); });
}

void CMainFramePro::ShowPrintLog()
{
    Dialogs().RunPrintLog();
}

}  // namespace morvak
