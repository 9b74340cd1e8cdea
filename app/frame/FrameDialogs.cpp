/*
 * Runs each frame dialog modally on the stack and returns once it closes. The URL opener hands off
 * to the desktop and returns without waiting.
 */
#include "app/frame/FrameDialogs.h"

#include <QDesktopServices>

#include "app/frame/CAddinDlg.h"
#include "app/frame/CBackupDlg.h"
#include "ui/CQDKSetup.h"
#include "data/dialogs/CDataSetDlg.h"
#include "data/dialogs/CDataSourceDlg.h"
#include "foundation/AppFolders.h"
#include "printing/jobs/dialogs/CLogLocalDlg.h"

namespace morvak {

void FrameDialogs::RunSetup(QWidget* parent)
{
    // The options dialog edits the program's ini file, found through the application folders.
    CQDKSetup dialog(GetAppIniPath(), parent);
    dialog.exec();
}

void FrameDialogs::RunDataSources(QWidget* parent)
{
    CDataSourceDlg dialog(parent);
    dialog.exec();
}

void FrameDialogs::RunDataSets(QWidget* parent)
{
    // Opens the data-set dialog in its managing mode, not a picking one.
    CDataSetDlg dialog(CDataSetDlg::kManageMode, parent);
    dialog.exec();
}

void FrameDialogs::RunAddinManager(QWidget* parent)
{
    // The namespace qualification reaches the free function; an unqualified call would resolve to
    // this member and recurse.
    morvak::RunAddinManager(parent);
}

void FrameDialogs::RunPrintLog()
{
    // Built without a parent, so it is not tied to the frame.
    CLogLocalDlg dialog;
    dialog.exec();
}

void FrameDialogs::RunCloudLabels(cloud::CloudFrame& frame, QWidget* parent)
{
    CBackupDlg dialog(frame, parent);
    dialog.exec();
}

void FrameDialogs::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

}  // namespace morvak
