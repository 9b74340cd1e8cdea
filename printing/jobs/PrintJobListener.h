#pragma once
// What a print job reports to the window that started it. Every call runs on the thread of the
// job's bridge receiver (the GUI thread) while the job's thread waits for it to return.

#include "printing/jobs/PrintItemResult.h"

#include <QString>
#include <cstdint>

namespace morvak {

class PrintJobListener {
public:
    virtual ~PrintJobListener() = default;

    // First call of every job.
    virtual void OnPrintStarted(int32_t itemCount) = 0;
    // Before an item is printed.
    virtual void OnPrintItemBegin(int32_t recordIndex) = 0;
    // After an item; result is valid only during the call.
    virtual void OnPrintItemDone(int32_t recordIndex, const PrintItemResult& result) = 0;
    // Last call of every job. notLogged: items reported printed and logged whose rows did not read
    // back from the print log at the job's end.
    virtual void OnPrintFinished(int32_t itemCount, int32_t failures, int32_t notLogged) = 0;
    // A message for the user (a failed output file, a picture that could not be saved); the job
    // goes on once the call returns, so a modal message box fits.
    virtual void OnPrintMessage(const QString& text) = 0;
};

}  // namespace morvak
