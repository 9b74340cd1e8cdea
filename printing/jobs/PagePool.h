#pragma once
// Worker threads that draw the items of a file channel, or encode those of a direct channel, each
// with a print context of its own (PrintParams::RenderItem), and hand them back in the order they
// were put in. The pool holds at most its capacity of items at once, so its memory does not grow
// with the job. Put, Oldest and Pop are called on one thread, the job's.

#include "printing/jobs/ChannelContext.h"
#include "printing/jobs/PrintJobItem.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/RenderedPage.h"

#include <QString>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvak {

class PagePool {
public:
    // An item with its page once drawn, and the drawing context's message then.
    struct Slot {
        PrintJobItem item;
        RenderedPage page;
        QString message;
        bool ready = false;
    };

    // One worker per context; the contexts outlive the pool. Capacity is at least one.
    PagePool(const PrintParams& channel, const std::vector<ChannelContext*>& contexts, size_t capacity);
    // Stops the workers once they finish the item they are drawing; items not taken are dropped.
    ~PagePool();
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    bool Full() const { return next_ - oldest_ == slots_.size(); }
    bool Empty() const { return next_ == oldest_; }
    // Hands an item to the workers; the pool must not be full.
    void Put(PrintJobItem item);
    // The oldest item, once drawn; the pool must not be empty. It stays valid until Pop.
    Slot& Oldest();
    // Frees the oldest item's place.
    void Pop();

private:
    void Work(ChannelContext& context);

    const PrintParams& channel_;
    std::vector<Slot> slots_;
    size_t oldest_ = 0;  // item numbers; item n lives in slots_[n % capacity]
    size_t next_ = 0;    // the next item put in
    size_t drawn_ = 0;   // the next item a worker takes
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
};

}  // namespace morvak
