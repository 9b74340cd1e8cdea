#pragma once
// One print job: everything its thread needs, owned by that thread once it has started.
// The thread reports to the listener through the bridge; while the job may still call it, the
// listener must outlive the bridge's receiver, or its owner invalidates the bridge before
// deleting it. Calls to a receiver that is gone return at once and the job runs on to its end.

#include "printing/jobs/ChannelContext.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/PrintJobControl.h"
#include "printing/jobs/PrintJobItem.h"
#include "printing/jobs/PrintJobListener.h"
#include "printing/jobs/PrintParams.h"
#include "ui/bridge/UiBridge.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace morvak {

class PrintThreadParams {
public:
    // Waits the given milliseconds on the job's thread.
    using Sleeper = std::function<void(int32_t ms)>;
    // Another print context with the job's label loaded as in context; null when it cannot load.
    using ContextMaker = std::function<std::unique_ptr<ChannelContext>()>;

    PrintThreadParams();
    // Deletes the context, then the channel.
    virtual ~PrintThreadParams();
    PrintThreadParams(const PrintThreadParams&) = delete;
    PrintThreadParams& operator=(const PrintThreadParams&) = delete;

    // The pause between items of a direct channel for an interval in seconds: 10 ms below one
    // second, else the seconds in milliseconds (saturated).
    static int32_t IntervalFromSeconds(int32_t seconds);
    // The threads that draw the pages of a file channel when pageWorkers is 0: one fewer than the
    // cores the process may run on, at least one.
    static int32_t DefaultPageWorkers();

    // Stop requests from the job's owner and the job's end; shared with the owner.
    std::shared_ptr<PrintJobControl> control = std::make_shared<PrintJobControl>();
    UiBridge bridge;                          // to the window that listens
    PrintJobListener* listener = nullptr;     // not owned; called only through bridge
    int32_t intervalMs = 10;                  // pause between two items of a direct channel
    std::unique_ptr<PrintParams> channel;     // the output; none fails every item
    std::unique_ptr<ChannelContext> context;  // the label loaded for the channel; needed with one
    QString keyFieldName;                     // the label's first keyword field, or empty
    int32_t itemCount = 0;                    // the items nextItem gives at most; none when 0
    PrintJobItemSource nextItem;              // the items in print-list order
    std::unique_ptr<JobPrintLog> log;         // where printed items are logged; none logs nothing
    Sleeper sleeper;                          // control's Pause unless replaced
    // File channels that draw apart (PrintParams::RendersApart) draw their pages on pageWorkers
    // threads, the first with context and the others with contexts from newContext, while the
    // job's thread adds them in order. Direct channels encode their items on pageWorkers threads,
    // each with a context from newContext, while the job's thread sends them in order with
    // context. One worker, or no newContext, draws and encodes on the job's thread.
    ContextMaker newContext;
    int32_t pageWorkers = 0;  // 0: DefaultPageWorkers()
    // The start and item reports (OnPrintStarted, OnPrintItemBegin, OnPrintItemDone) are awaited
    // like every other report; when clear, they are queued for the listener and the job goes on at
    // once. Queued reports still reach the listener in order, before any later report.
    bool awaitItemReports = true;

    // Gives the job these items.
    void SetItems(std::vector<PrintJobItem> items);
};

}  // namespace morvak
