#include "printing/jobs/dialogs/JobItemAdmission.h"

#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/dialogs/SerialNumberTakes.h"

namespace morvak {

QString AdmitJobItem(SerialNumberTakes& serials, JobPrintLog& log, bool uniqueKey, Json::Value& value,
                     std::vector<std::string>& claims)
{
    if (!serials.Take(value)) return SerialNumberTakes::FailureMessage();
    JobPrintLog::Keywords check = log.CheckKeywords({&value}, uniqueKey, true).front();
    if (check.refusal.isEmpty()) claims = std::move(check.claims);
    return check.refusal;
}

}  // namespace morvak
