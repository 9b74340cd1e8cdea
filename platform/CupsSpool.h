#pragma once
// The CUPS spooler: raw jobs (bytes the printer reads as they are) and the list of queues.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace morvak {

enum class SpoolStep { Done, FindPrinter, CreateJob, StartDocument, WriteData, FinishDocument };

struct SpoolOutcome {
    SpoolStep failedAt = SpoolStep::Done;  // Done on success
    int cupsError = 0;                     // libcups' last error code
    QString cupsMessage;                   // and its text
};

// One raw job of the bytes, titled title, on the named queue of the default server. A job that
// fails after it was created is cancelled, so nothing half-sent prints.
SpoolOutcome SpoolRawJob(const QString& printer, const QString& title, const uint8_t* bytes, size_t length);

// libcups' last error code on this thread.
int CupsLastErrorCode();

// Whether an IPP status says the spooler took the request: any successful-ok status (0x0000 to
// 0x00FF), those that report ignored, substituted or conflicting attributes included.
bool IppStatusTaken(int status);

// Whether the spooler took the last request libcups sent on this thread (a job held or paused
// counts as taken); when not, message is the spooler's reason.
bool CupsLastRequestTaken(QString& message);

// (queue name, device URI) of every queue the default server offers; false when it cannot be asked.
bool ListCupsQueues(std::vector<std::pair<QString, QString>>& queues);

}  // namespace morvak
