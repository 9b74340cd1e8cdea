/*
 * Runs the admission steps for one print item in order. Its serial numbers are taken first, then
 * its keywords are checked in the log. An unconfirmed earlier print asks the user before checking
 * again.
 */
#include "printing/jobs/dialogs/JobItemAdmission.h"

#include <QStringList>

#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/dialogs/SerialNumberTakes.h"

namespace morvak {

namespace {

QString ReprintQuestion(const std::vector<std::string>& keys)
{
    QStringList texts;
    for (const std::string& key : keys) texts << QString::fromStdString(key);
    // Lists every unconfirmed keyword in one question, joined with "、".
    return QStringLiteral("关键词“%1”的标签已发送给打印机，但打印机没有回复打印结果，可能已经打印。\n是否再次打印？")
        .arg(texts.join(QStringLiteral("、")));
}

}  // namespace

QString AdmitJobItem(SerialNumberTakes& serials, JobPrintLog& log, bool uniqueKey, Json::Value& value,
                     std::vector<std::string>& claims, const AdmissionQuestion& ask)
{
    if (!serials.Take(value)) return SerialNumberTakes::FailureMessage();
    JobPrintLog::Keywords check = log.CheckKeywords({&value}, uniqueKey, true).front();
    if (check.unconfirmed) {
        if (!ask || !ask(ReprintQuestion(check.keys))) return QStringLiteral("打印结果未知，未再次打印！");
        // After a yes, the check runs again with the extra flag, and its result replaces the first
        // one.
        check = log.CheckKeywords({&value}, uniqueKey, true, true).front();
    }
    // claims is written only when the item is admitted. On a refusal the caller's vector is left
    // untouched.
    if (check.refusal.isEmpty()) claims = std::move(check.claims);
    return check.refusal;
}

}  // namespace morvak
