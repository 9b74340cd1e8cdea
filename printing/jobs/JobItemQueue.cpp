/*
 * Fill makes items on the window's thread and Take hands them out on the job's thread. The deque
 * and every flag sit under mutex_, and changed_ wakes whoever waits. Take asks for one refill at a
 * time through AskRefill, and the RefillCall carried by the posted call clears refillAsked_ once
 * that call is gone. Closing sets closed_ and then waits until no Fill runs.
 */
#include "printing/jobs/JobItemQueue.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "printing/jobs/PrintJobControl.h"

namespace morvak {

namespace {

// Held only by a posted refill, so it goes with the call whether the call ran or was dropped.
struct RefillCall {
    explicit RefillCall(std::function<void()> ended) : ended(std::move(ended)) {}
    // Runs ended, which is RefillEnded, when the posted call lets go of the last reference, so
    // refillAsked_ cannot stay set.
    ~RefillCall() { ended(); }
    RefillCall(const RefillCall&) = delete;
    RefillCall& operator=(const RefillCall&) = delete;
    std::function<void()> ended;
};

// How often a job waiting for items looks at its stop request.
constexpr std::chrono::milliseconds kStopPoll{10};

}  // namespace

// A mostAhead below ahead, such as the default 0, fixes the window: ahead 8 with mostAhead 0 gives
// mostAhead_ 8, so ahead_ never grows.
JobItemQueue::JobItemQueue(UiBridge bridge, std::shared_ptr<PrintJobControl> control, Maker make, size_t ahead,
                           size_t mostAhead)
    : bridge_(std::move(bridge)),
      control_(std::move(control)),
      make_(std::move(make)),
      mostAhead_(std::max(ahead, mostAhead)),
      ahead_(ahead)
{
}

size_t JobItemQueue::Ahead()
{
    std::lock_guard lock(mutex_);
    return ahead_;
}

void JobItemQueue::Fill()
{
    std::unique_lock lock(mutex_);
    // A Fill started while one runs, for example from within make_, returns at once.
    if (filling_ || closed_ || exhausted_) return;
    filling_ = true;
    while (!closed_ && items_.size() < ahead_) {
        lock.unlock();
        PrintJobItem item;
        const bool made = make_(item);
        lock.lock();
        if (!made) {
            exhausted_ = true;
            break;
        }
        items_.push_back(std::move(item));
        changed_.notify_all();
    }
    filling_ = false;
    changed_.notify_all();
}

bool JobItemQueue::Take(PrintJobItem& item)
{
    std::unique_lock lock(mutex_);
    bool grown = false;
    for (;;) {
        if (!items_.empty()) {
            item = std::move(items_.front());
            items_.pop_front();
            // With ahead_ 8, a refill is asked for once 4 or fewer items stay queued.
            if (items_.size() <= ahead_ / 2) AskRefill(lock);
            return true;
        }
        if (exhausted_ || closed_) return EndTaking(lock);
        if (!grown) {
            ahead_ = std::min(ahead_ * 2, mostAhead_);  // the window was busy longer than the queue lasted
            grown = true;
        }
        if (!refillAsked_ && !filling_) {
            AskRefill(lock);
            continue;
        }
        if (!bridge_.isAlive() || (control_ && control_->StopRequested())) return EndTaking(lock);
        // Times out every kStopPoll so the stop request and the window are checked again even
        // without a notify.
        changed_.wait_for(lock, kStopPoll);
    }
}

void JobItemQueue::AskRefill(std::unique_lock<std::mutex>& lock)
{
    if (refillAsked_ || filling_ || exhausted_ || closed_) return;
    refillAsked_ = true;
    lock.unlock();
    auto call = std::make_shared<RefillCall>([self = shared_from_this()] { self->RefillEnded(); });
    const bool posted = bridge_.post([self = shared_from_this(), call] { self->Fill(); });
    call.reset();  // the posted call holds the last reference
    lock.lock();
    // A refill that cannot be posted closes the queue, so the next empty Take ends with false
    // instead of waiting.
    if (!posted) closed_ = true;
}

void JobItemQueue::RefillEnded()
{
    std::lock_guard lock(mutex_);
    refillAsked_ = false;
    changed_.notify_all();
}

void JobItemQueue::Close()
{
    std::unique_lock lock(mutex_);
    EndTaking(lock);
}

PrintJobItemSource JobItemQueue::Source(std::shared_ptr<JobItemQueue> queue)
{
    // The deleter only closes the queue; its captured queue keeps the queue alive until the last
    // copy of the source is gone.
    const std::shared_ptr<JobItemQueue> taker(queue.get(), [queue](JobItemQueue* q) { q->Close(); });
    return [taker](PrintJobItem& item) { return taker->Take(item); };
}

bool JobItemQueue::EndTaking(std::unique_lock<std::mutex>& lock)
{
    closed_ = true;
    // Waits out a running Fill, which stops after its current item once it sees closed_.
    changed_.wait(lock, [this] { return !filling_; });
    return false;
}

}  // namespace morvak
