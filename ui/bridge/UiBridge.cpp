#include "ui/bridge/UiBridge.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace morvak {

// The receiver while it can take calls. Posting happens under the mutex, and the receiver's
// destruction (its destroyed signal, on its own thread) clears it under the same mutex, so no call
// is ever posted to an object being torn down.
struct UiBridge::Token {
    std::mutex mutex;
    QObject* receiver = nullptr;
    QMetaObject::Connection watch;

    ~Token() { QObject::disconnect(watch); }

    void close()
    {
        std::lock_guard lock(mutex);
        receiver = nullptr;
    }
    bool alive()
    {
        std::lock_guard lock(mutex);
        return receiver != nullptr;
    }
};

namespace {

// What a waiting caller waits for: the queued call's end, after it ran or dropped unrun.
struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ran = false;

    void wait()
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return done; });
    }
};

// Held only by the queued call, so it is destroyed with it, whether it ran or not.
struct Release {
    explicit Release(Completion& c) : completion(c) {}
    ~Release()
    {
        std::lock_guard lock(completion.mutex);
        completion.done = true;
        completion.ended.notify_one();
    }
    Completion& completion;
};

}  // namespace

UiBridge::UiBridge(QObject* receiver) : token_(std::make_shared<Token>())
{
    if (!receiver) return;
    token_->receiver = receiver;
    std::weak_ptr<Token> weak = token_;
    token_->watch = QObject::connect(receiver, &QObject::destroyed, [weak] {
        if (auto token = weak.lock()) token->close();
    });
}

bool UiBridge::invokeBlocking(const std::function<void()>& fn) const
{
    if (!token_) return false;
    std::unique_lock lock(token_->mutex);
    QObject* receiver = token_->receiver;
    if (!receiver) return false;
    if (receiver->thread() == QThread::currentThread()) {
        lock.unlock();
        fn();
        return true;
    }
    Completion completion;
    auto release = std::make_shared<Release>(completion);
    QMetaObject::invokeMethod(
        receiver,
        [token = token_, &fn, &completion, release] {
            if (!token->alive()) return;
            fn();
            completion.ran = true;
        },
        Qt::QueuedConnection);
    release.reset();  // the queued call holds the last reference
    lock.unlock();
    completion.wait();
    return completion.ran;
}

bool UiBridge::post(std::function<void()> fn) const
{
    if (!token_) return false;
    std::lock_guard lock(token_->mutex);
    if (!token_->receiver) return false;
    QMetaObject::invokeMethod(
        token_->receiver,
        [token = token_, fn = std::move(fn)] {
            if (token->alive()) fn();
        },
        Qt::QueuedConnection);
    return true;
}

void UiBridge::invalidate() const
{
    if (token_) token_->close();
}

bool UiBridge::isAlive() const
{
    return token_ && token_->alive();
}

}  // namespace morvak
