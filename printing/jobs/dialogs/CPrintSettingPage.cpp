#include "printing/jobs/dialogs/CPrintSettingPage.h"

#include "printing/jobs/PrintTargetSettings.h"
#include "ui/UserFeedback.h"

namespace morvak {

bool CPrintSettingPage::StoreCurrentTarget(const PrintTargetSettings& settings, const QString& section,
                                           const QString& kind)
{
    return settings.SetDefaultPort(section, kind) || SaveFailed();
}

bool CPrintSettingPage::SaveFailed()
{
    UserFeedback::Current().message(QStringLiteral("打印设置保存失败！"), window());
    return false;
}

}  // namespace morvak
