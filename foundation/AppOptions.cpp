/*
 * Holds one process-wide AppOptions in a function-local static and moves its two values to and
 * from [DEFAULT] of an ini file through CIniFile.
 */
#include "foundation/AppOptions.h"

#include "foundation/CIniFile.h"

#include <QFileInfo>

namespace morvak {

namespace {

const QString kSection = QStringLiteral("DEFAULT");
const QString kAutoSave = QStringLiteral("AutoSave");
const QString kAutoSaveTime = QStringLiteral("AutoSaveTime");

}  // namespace

AppOptions& TheAppOptions()
{
    static AppOptions options;
    return options;
}

bool LoadAppOptions(const QString& iniPath)
{
    AppOptions& options = TheAppOptions();
    // Resetting before the file check means a failed load leaves the defaults rather than earlier
    // values.
    options = AppOptions();
    const QFileInfo info(iniPath);
    if (!info.exists() || info.isDir()) return false;
    const CIniFile ini(iniPath);
    // ReadInt falls back per key, so one missing key does not affect the other.
    options.autoSave = ini.ReadInt(kSection, kAutoSave, AppOptions::kDefaultAutoSave);
    options.autoSaveTime = ini.ReadInt(kSection, kAutoSaveTime, AppOptions::kDefaultAutoSaveTime);
    return true;
}

bool SaveAppOptions(const QString& iniPath)
{
    const AppOptions& options = TheAppOptions();
    const CIniFile ini(iniPath);
    return ini.WriteInt(kSection, kAutoSave, options.autoSave) &&
           ini.WriteInt(kSection, kAutoSaveTime, options.autoSaveTime);
}

}  // namespace morvak
