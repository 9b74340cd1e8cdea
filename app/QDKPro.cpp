// The designer program.

#include "app/shell/CQDKProApp.h"
#include "platform/NarvoAddinState.h"
#include "platform/NumericLocale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The about page's web view shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QDKPro"));
    UseCNumericLocale();
    morvak::NarvoAddinState::Instance().Load(QCoreApplication::applicationDirPath());

    morvak::CQDKProApp app;
    const int code = app.InitInstance(QApplication::arguments()) ? app.Run() : app.ExitCode();
    app.ExitInstance();
    morvak::NarvoAddinState::Instance().Unload();
    return code;
}
