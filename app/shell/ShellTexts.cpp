/*
 * Fixed lines for the welcome window and about box; only the notice line varies, ending with the
 * current local year.
 */
#include "app/shell/ShellTexts.h"

#include <QDate>

namespace morvak {

QString SloganLine()
{
    return QStringLiteral("专注条码标签设计与打印");
}

QString NoticeLine()
{
    return QStringLiteral("Copyright © 2009-%1").arg(QDate::currentDate().year());
}

QString WebAddress()
{
    return QStringLiteral("www.ostrel.example");
}

}  // namespace morvak
