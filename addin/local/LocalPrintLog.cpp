#include "addin/local/LocalPrintLog.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/AppFolders.h"
#include "printing/jobs/PrintLogEntries.h"
#include "printing/jobs/SQLiteHelper.h"

namespace morvak {

LocalPrintLog::LocalPrintLog(QString logsFolder, QString labelId)
    : logsFolder_(std::move(logsFolder)), labelId_(std::move(labelId))
{
}

bool LocalPrintLog::GetPrintLogPath(const QString& logsFolder, const QString& labelId, QString& path)
{
    path.clear();
    if (logsFolder.isEmpty() || !IsSafeFileName(labelId)) return false;
    const QFileInfo logs(logsFolder);
    if (logs.exists() ? !logs.isDir() : !QDir().mkdir(logsFolder)) return false;
    path = logsFolder + QLatin1Char('/') + labelId + QStringLiteral(".db");
    return true;
}

SQLiteHelper* LocalPrintLog::Store() const
{
    QString path;
    return GetPrintLogPath(logsFolder_, labelId_, path) ? SQLiteHelper::GetInstance(path) : nullptr;
}

void LocalPrintLog::LogPrint(int32_t amount, const Json::Value& item) const
{
    LogPrintWithKey(amount, QString(), item);
}

void LocalPrintLog::LogPrintWithKey(int32_t amount, const QString& keyField, const Json::Value& item) const
{
    const std::vector<PrintLogEntry> entries = PrintLogEntries(item, keyField);
    if (entries.empty()) return;
    SQLiteHelper* store = Store();
    if (store == nullptr) return;
    for (const PrintLogEntry& entry : entries) store->InsertLog(entry.key, entry.data, amount);
}

}  // namespace morvak
