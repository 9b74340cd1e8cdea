#include "foundation/ClassRegistry.h"

#include "foundation/CIniFile.h"

#include <QDir>

namespace morvak {

namespace {

QString Folder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

}  // namespace

QString UserConfigFolder()
{
    return Folder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")) + QStringLiteral("/QDK");
}

QString SystemConfigFolder()
{
    return Folder("QDK_SYSTEM_CONFIG", QStringLiteral("/etc/xdg/QDK"));
}

QString ClassesIniPath(bool perUser)
{
    return (perUser ? UserConfigFolder() : SystemConfigFolder()) + QStringLiteral("/Classes.ini");
}

QString AddinsIniPath()
{
    return UserConfigFolder() + QStringLiteral("/Addins.ini");
}

QString ProgIdOfClass(const QString& classId)
{
    const QString section = QStringLiteral("CLSID\\%1\\ProgID").arg(classId.toUpper());
    for (const bool perUser : {true, false}) {
        QString progId;
        CIniFile(ClassesIniPath(perUser)).ReadString(section, QLatin1String(kDefaultValueKey), progId);
        if (!progId.isEmpty()) return progId;
    }
    return {};
}

}  // namespace morvak
