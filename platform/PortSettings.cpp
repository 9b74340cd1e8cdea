#include "platform/PortSettings.h"

#include <QRegularExpression>

namespace morvak {

QString ResolvePortPath(const QString& name, const PortSettings& settings)
{
    static const QRegularExpression pattern(QStringLiteral("^(LPT|COM)([1-9][0-9]{0,8})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch()) return name;
    const qlonglong index = match.captured(2).toLongLong() - 1;
    const bool parallel = match.captured(1).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
    const QString node = parallel ? QStringLiteral("lp") : settings.serialPrefix;
    return settings.devRoot + QLatin1Char('/') + node + QString::number(index);
}

}  // namespace morvak
