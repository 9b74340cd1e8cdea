#pragma once
// The print thread: prints a job's items one after another through its channel and reports each
// step to the job's listener, waiting for every report to be handled. A running job stops at the
// next item boundary when its owner asks (PrintThreadParams::control) or its file output fails; it
// always ends with OnPrintFinished, deletes itself and then marks its control ended.

#include "printing/jobs/PrintItemResult.h"
#include "printing/jobs/PrintThreadParams.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace morvak {

// Starts PrintThreadProc on a thread of its own, which owns the job from then on. False when no
// thread could be started; the job is deleted then.
bool StartPrintThread(std::unique_ptr<PrintThreadParams> job);

// Runs the job on the calling thread, then deletes it; returns 0. Reports: OnPrintStarted with the
// job's itemCount, then per item (taken from the job's source one at a time) OnPrintItemBegin and
// OnPrintItemDone, then OnPrintFinished with the items taken, the failures and the items whose
// log rows did not read back from the log file at the end (JobPrintLog::CountItemsNotReadBack). Direct
// channels pause intervalMs between items; file channels open their output first and close it
// last. Each item is settled in the job's log as soon as its output exists (or it failed), before
// it is reported (JobPrintLog); an item a network printer took without answering is reported
// unconfirmed and counts as no failure. A file output that cannot be opened prints nothing: the
// user gets a message and every item fails with it. A file output that fails while writing an item
// (its folder full, read-only or gone) stops the job: the user gets one message with the reason,
// the item and those already drawn fail with it, and no further item is taken. A PDF's pages are
// logged as the complete file is named and reported done after it, and fail when it cannot be
// completed or published.
// The channel's own messages go to the listener as well. A channel that draws apart may draw (a
// file channel) or encode (a direct channel) its items on page workers
// (PrintThreadParams::pageWorkers), ahead of the one being added or sent; the reports, the log,
// the pauses and the output stay in item order and are the same as with one.
int PrintThreadProc(std::unique_ptr<PrintThreadParams> job);

// Prints one item through the job's channel into result; false when it failed.
bool PrintItem(PrintThreadParams& job, std::string_view json, int32_t copies, PrintItemResult& result);

// The result of an item that the channel printed with code, the print context saying message:
// a failure keeps the copies and json of the last success. False when it failed.
bool TakeOutcome(int32_t code, const QString& message, std::string_view json, int32_t copies, PrintItemResult& result);

}  // namespace morvak
