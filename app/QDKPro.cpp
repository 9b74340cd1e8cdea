// The designer program.

#include "app/frame/CMFCToolTipCtrlEx.h"
#include "app/frame/DesignerStartup.h"
#include "app/library/DesignerPanes.h"
#include "app/shell/CQDKProApp.h"
#include "platform/NarvoAddinState.h"
#include "platform/NumericLocale.h"
#include "platform/ProgramHeap.h"
#include "ui/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    morvak::UseProgramHeap();
    morvak::PrepareWebPages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QDKPro"));
    morvak::UseChineseInterface();
    UseCNumericLocale();
    // applicationDirPath needs the QApplication built above, so the add-in state loads only after
    // it.
    morvak::NarvoAddinState::Instance().Load(QCoreApplication::applicationDirPath());

    morvak::CQDKProApp app;
    morvak::InstallDesignerFrame(app, morvak::DesignerSetup{morvak::DesignerPanes(), {}});
    int code = 0;
    // When InitInstance fails, its exit code is returned and the tooltip control is never
    // installed. ExitInstance and the add-in unload run on both paths.
    if (app.InitInstance(QApplication::arguments())) {
        morvak::CMFCToolTipCtrlEx::Install();
        code = app.Run();
        morvak::CMFCToolTipCtrlEx::Uninstall();
    } else {
        code = app.ExitCode();
    }
    app.ExitInstance();
    // The add-in state unloads after ExitInstance, the reverse of the order in which it was
    // loaded.
    morvak::NarvoAddinState::Instance().Unload();
    return code;
}
