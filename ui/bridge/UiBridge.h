#pragma once
// Calls from worker threads into the thread of a receiver object (the GUI thread for windows).
// invokeBlocking waits until the call has run there, as a synchronous window message would;
// post queues it and returns. Copies share one alive token: once the receiver is destroyed, or
// invalidate() was called, every call returns false at once, and calls still queued are dropped
// without running (a waiting caller is released).

#include <functional>
#include <memory>

class QObject;

namespace morvak {

class UiBridge {
public:
    // No receiver: every call returns false.
    UiBridge() = default;
    // Make it on the receiver's thread (or while the receiver surely lives).
    explicit UiBridge(QObject* receiver);

    // Runs fn on the receiver's thread and waits until it has run; on that thread it runs at once.
    // False, without running fn, when the receiver is gone before fn could run.
    bool invokeBlocking(const std::function<void()>& fn) const;
    // Queues fn for the receiver's thread (also from that thread). False when the receiver is gone.
    bool post(std::function<void()> fn) const;

    // No later call reaches the receiver, and queued ones are dropped. For the receiver's owner,
    // before it starts tearing the receiver down.
    void invalidate() const;
    bool isAlive() const;

private:
    struct Token;
    std::shared_ptr<Token> token_;
};

}  // namespace morvak
