#pragma once
// A job's items made ahead on the window's thread and taken on the job's thread. The job takes
// what is queued without waiting for the window; once half of what the queue holds ahead is taken
// it posts a refill to the window and goes on, and it waits only when the queue is empty, then
// for the refill already asked for. One refill at a time, so items arrive in the order made.
// Each time the job found the queue empty, the queue holds twice as many ahead, up to a most: a
// fast job outruns the window's paints at first, a slow one keeps the few it started with.
//
//   auto queue = std::make_shared<JobItemQueue>(bridge, control, make, 8, 128);
//   queue->Fill();                                            // on the window's thread
//   job->nextItem = JobItemQueue::Source(queue);

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "printing/jobs/PrintJobItem.h"
#include "ui/bridge/UiBridge.h"

namespace morvak {

class PrintJobControl;

class JobItemQueue : public std::enable_shared_from_this<JobItemQueue> {
public:
    // Makes the next item on the window's thread; false once there is none.
    using Maker = std::function<bool(PrintJobItem& item)>;

    // bridge reaches the window's thread; a window that is gone, or control's stop request, ends a
    // wait for items. The queue holds ahead items at first and never more than mostAhead (at least
    // ahead).
    JobItemQueue(UiBridge bridge, std::shared_ptr<PrintJobControl> control, Maker make, size_t ahead,
                 size_t mostAhead = 0);

    // On the window's thread: makes items until ahead are queued or none is left. Makes none once
    // the job has ended taking, or while a refill runs already (a question asked while making one).
    void Fill();
    // On the job's thread: the next item; false once there is none, the window is gone, or a stop
    // was requested while waiting. It never returns false while a refill runs.
    bool Take(PrintJobItem& item);
    // No more items are made; waits for a refill that runs (its maker may use what the job owns).
    void Close();
    // The job's item source over queue (Take); the queue is closed when the job lets go of it.
    static PrintJobItemSource Source(std::shared_ptr<JobItemQueue> queue);
    // How many items the queue holds ahead now.
    size_t Ahead();

private:
    // Posts a refill unless one is asked for or running already, or no more will come. Called locked.
    void AskRefill(std::unique_lock<std::mutex>& lock);
    // A posted refill ran or was dropped unrun.
    void RefillEnded();
    // Closes the queue, locked; gives false.
    bool EndTaking(std::unique_lock<std::mutex>& lock);

    const UiBridge bridge_;
    const std::shared_ptr<PrintJobControl> control_;
    const Maker make_;
    const size_t mostAhead_;
    size_t ahead_;  // doubled each time the job found the queue empty, up to mostAhead_
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PrintJobItem> items_;
    bool refillAsked_ = false;  // posted and not yet run or dropped
    bool filling_ = false;      // Fill runs on the window's thread
    bool exhausted_ = false;    // the maker has no more
    bool closed_ = false;       // the job takes no more: nothing more is made
};

}  // namespace morvak
