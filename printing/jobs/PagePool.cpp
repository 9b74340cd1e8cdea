/*
 * Items go round a ring of slots, item n living in slot n % capacity. Workers take items strictly
 * in put order under mutex_ and draw them unlocked. Oldest waits on done_ for the next item in
 * that order, so pages come back in the order they were put, whichever worker ends first.
 */
#include "printing/jobs/PagePool.h"

#include <algorithm>
#include <utility>

namespace morvak {

PagePool::PagePool(const PrintParams& channel, const std::vector<ChannelContext*>& contexts, size_t capacity)
    : channel_(channel), slots_(std::max<size_t>(capacity, 1))
{
    workers_.reserve(contexts.size());
    for (ChannelContext* context : contexts) workers_.emplace_back([this, context] { Work(*context); });
}

PagePool::~PagePool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PagePool::Put(PrintJobItem item)
{
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[next_ % slots_.size()];
        slot.item = std::move(item);
        slot.ready = false;
        ++next_;
    }
    work_.notify_one();
}

PagePool::Slot& PagePool::Oldest()
{
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[oldest_ % slots_.size()];
    // Waits only on the oldest slot, so later slots drawn first stay queued until their turn.
    done_.wait(lock, [&] { return slot.ready; });
    return slot;
}

void PagePool::Pop()
{
    std::lock_guard lock(mutex_);
    ++oldest_;
}

// Takes the items in order; a slot is the worker's alone from taking it until it is ready.
void PagePool::Work(ChannelContext& context)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || drawn_ < next_; });
        // Stopping wins over waiting items, which are dropped undrawn.
        if (stopping_) return;
        Slot& slot = slots_[drawn_++ % slots_.size()];
        lock.unlock();
        channel_.RenderItem(context, slot.item.json, slot.item.copies, slot.page);
        slot.message = context.LastMessage();
        lock.lock();
        slot.ready = true;
        done_.notify_all();
    }
}

}  // namespace morvak
