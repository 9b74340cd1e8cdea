/*
 * Gives every settings page two helpers: storing its current target, and reporting a failed
 * settings write as one message.
 */
#include "printing/jobs/dialogs/CPrintSettingPage.h"

#include "ui/UserFeedback.h"

namespace morvak {

bool CPrintSettingPage::StoreCurrentTarget(const QString& section, const QString& kind)
{
    return settings_.SetDefaultPort(section, kind) || SaveFailed();
}

bool CPrintSettingPage::SaveFailed()
{
    UserFeedback::Current().message(QStringLiteral("打印设置保存失败！"), window());
    return false;
}

}  // namespace morvak
