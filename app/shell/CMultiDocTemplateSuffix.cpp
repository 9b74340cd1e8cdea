#include "app/shell/CMultiDocTemplateSuffix.h"

#include <QStringList>

namespace morvak {

namespace {

// Window title, document name, new-file name, filter name, filter extension, file type id, type name.
const QString kTemplateStrings = QStringLiteral("\nQDKClient\nQDKClient\n\n\nQDKClient.Document\nQDKClient.Document");

}  // namespace

QString CMultiDocTemplateSuffix::GetDocString(int32_t index) const
{
    if (index == fileNewName || index == filterName) return QStringLiteral("QDK文件(*.%1)").arg(suffix_);
    if (index == filterExt) return QStringLiteral(".%1").arg(suffix_);
    const QStringList parts = kTemplateStrings.split(QLatin1Char('\n'));
    if (index < 0 || index >= parts.size()) return {};
    return parts[index];
}

}  // namespace morvak
