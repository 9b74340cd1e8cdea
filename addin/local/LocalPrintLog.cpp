/*
 * Builds the path of a label's print log and opens it. GetPrintLogPath checks the id, makes the
 * Logs folder when it is missing and names the file after the id. OpenJobLog gets a store for that
 * path and hands it to JobPrintLog.
 */
#include "addin/local/LocalPrintLog.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/AppFolders.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/SQLiteHelper.h"

namespace morvak {

LocalPrintLog::LocalPrintLog(QString logsFolder, QString labelId)
    : logsFolder_(std::move(logsFolder)), labelId_(std::move(labelId))
{
}

bool LocalPrintLog::GetPrintLogPath(const QString& logsFolder, const QString& labelId, QString& path)
{
    path.clear();
    // path is cleared first, so a caller never keeps an old path when this gives up.
    if (logsFolder.isEmpty() || !IsSafeFileName(labelId)) return false;
    const QFileInfo logs(logsFolder);
    // An existing non-folder fails. A missing folder is made with QDir::mkdir, which makes only
    // the last level, so a missing parent fails as well.
    if (logs.exists() ? !logs.isDir() : !QDir().mkdir(logsFolder)) return false;
    path = logsFolder + QLatin1Char('/') + labelId + QStringLiteral(".db");
    return true;
}

std::unique_ptr<JobPrintLog> LocalPrintLog::OpenJobLog(const QString& keyField) const
{
    QString path;
    // store stays null when no path could be had. The third argument tells JobPrintLog whether the
    // label could have had a log, so a null store with a safe id counts as a failure rather than
    // as no log.
    SQLiteHelper* store = GetPrintLogPath(logsFolder_, labelId_, path) ? SQLiteHelper::GetInstance(path) : nullptr;
    // A label with a log that cannot be opened writes none: the run says so.
    return std::make_unique<JobPrintLog>(store, keyField, IsSafeFileName(labelId_));
}

}  // namespace morvak
