/*
 * Shares a stop flag and an end flag between a job's owner and its thread under one mutex, with
 * one condition variable to wake both kinds of waiter.
 */
#include "printing/jobs/PrintJobControl.h"

#include <chrono>

namespace morvak {

void PrintJobControl::RequestStop()
{
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
}

bool PrintJobControl::StopRequested() const
{
    std::lock_guard lock(mutex_);
    return stop_;
}

void PrintJobControl::Pause(int32_t ms)
{
    std::unique_lock lock(mutex_);
    // The predicate returns at once if a stop is already requested, ends the wait early when one
    // arrives, and ignores spurious wakeups.
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

void PrintJobControl::MarkEnded()
{
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

bool PrintJobControl::Ended() const
{
    std::lock_guard lock(mutex_);
    return ended_;
}

bool PrintJobControl::WaitForEnd(int32_t ms)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return ended_; });
}

}  // namespace morvak
