// qdkpro-addin [FILE]: a spreadsheet file in a sheet window with the add-in library beside the
// program loaded into it, its ribbon as the window's toolbar.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "addin/host/AddinSession.h"
#include "addin/host/SheetWindow.h"
#include "ui/ProgramStart.h"
#include "ui/UserFeedback.h"

int main(int argc, char* argv[])
{
    morvak::PrepareWebPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qdkpro-addin"));
    morvak::UseChineseInterface();
    morvak::SheetWindow window;
    QString path = QApplication::arguments().size() > 1 ? QApplication::arguments().at(1) : QString();
    if (path.isEmpty()) {
        path = QFileDialog::getOpenFileName(nullptr, QStringLiteral("打开"), QDir::homePath(),
                                            QStringLiteral("表格文件 (*.xlsx *.xlsm *.xls *.csv)"));
        if (path.isEmpty()) return 0;
    }
    QString error;
    if (!window.Open(QFileInfo(path).absoluteFilePath(), error)) {
        morvak::UserFeedback::Current().message(error);
        return 1;
    }
    morvak::AddinSession session;
    if (!session.Start(QApplication::applicationDirPath() + QStringLiteral("/QDKProAddin.so"), window, error)) {
        morvak::UserFeedback::Current().message(error);
        return 1;
    }
    window.show();
    return app.exec();
}
