#include "foundation/SpecialFile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace morvak {

bool IsSpecialFile(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

QString NotRegularFileMessage(const QString& path)
{
    return QStringLiteral("“%1”不是普通文件，无法读取。").arg(QFileInfo(path).fileName());
}

}  // namespace morvak
