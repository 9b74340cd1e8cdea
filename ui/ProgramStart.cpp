/*
 * Start-up steps around the QApplication. Environment and attributes are set before it exists, and
 * the Chinese locale and Qt translator are installed after it exists.
 */
#include "ui/ProgramStart.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <unistd.h>

#include "ui/QtChineseTranslator.h"

namespace morvak {

void PrepareWebPages()
{
    // Qt only honours this attribute when it is set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // An effective user id of 0 means root. The variable is only written when it is absent.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QTranslator* UseChineseInterface()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QtChineseTranslator(QCoreApplication::instance());
    // "qt" is the catalogue that pulls in Qt's modules (qtbase, …).
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // On a missing catalogue or a refused install, the translator is deleted rather than left
        // parented to the application.
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace morvak
