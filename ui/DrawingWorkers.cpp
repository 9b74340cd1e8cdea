/*
 * Runs a batch of numbered tasks on a set of threads plus the calling thread. Run publishes the
 * task and bumps round_, and each thread in Serve wakes on the new round. Every lane then takes
 * indices from next_ under mutex_ in Drain until none are left, and Run returns only once
 * waiting_, the threads still in the round, reaches zero.
 */
#include "ui/DrawingWorkers.h"

#include <sched.h>

#include <algorithm>

namespace morvak {
namespace {

size_t UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the cores this process may use; hardware_concurrency, which
    // may report 0, is the fallback.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max<size_t>(1, std::thread::hardware_concurrency());
}

}  // namespace

DrawingWorkers& DrawingWorkers::Shared()
{
    // Four usable cores give three lanes: the caller and two threads. One core gives max(1, 0) = 1
    // lane and no threads.
    static DrawingWorkers workers(std::max<size_t>(1, UsableCores() - 1));
    return workers;
}

DrawingWorkers::DrawingWorkers(size_t lanes)
{
    Start(lanes);
}

DrawingWorkers::~DrawingWorkers()
{
    Stop();
}

void DrawingWorkers::SetLanes(size_t lanes)
{
    Stop();
    Start(lanes);
}

void DrawingWorkers::Start(size_t lanes)
{
    stop_ = false;
    // round_ is captured here, on the calling thread, so a new thread waits for the next Run
    // rather than serving a round already past.
    for (size_t i = 1; i < lanes; ++i) threads_.emplace_back([this, seen = round_] { Serve(seen); });
}

void DrawingWorkers::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

void DrawingWorkers::Run(size_t count, const std::function<void(size_t)>& task)
{
    if (threads_.empty() || count < 2) {
        for (size_t i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        waiting_ = threads_.size();
        ++round_;
    }
    wake_.notify_all();
    Drain();
    std::unique_lock lock(mutex_);
    // Waiting for every thread keeps the caller's task, held only by pointer, alive until no lane
    // can still call it.
    done_.wait(lock, [&] { return waiting_ == 0; });
    task_ = nullptr;
}

// Takes tasks until none is left.
void DrawingWorkers::Drain()
{
    for (;;) {
        size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_) return;
            index = next_++;
        }
        (*task_)(index);
    }
}

void DrawingWorkers::Serve(uint64_t seen)
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
        }
        Drain();
        std::lock_guard lock(mutex_);
        if (--waiting_ == 0) done_.notify_all();
    }
}

}  // namespace morvak
