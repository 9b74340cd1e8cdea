#include "platform/DataRoot.h"

#include <QDir>

QString DataRoot()
{
    const QString home = qEnvironmentVariable("QDK_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(home);
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty()) xdg = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(xdg + "/QDK");
}
