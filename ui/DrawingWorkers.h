#pragma once
// A few threads that take the objects' looks and draw their pictures of one paint side by side. The calling thread is
// one of the lanes; with one lane every task runs on it, in order.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvak {

class DrawingWorkers {
public:
    // The pool the design surfaces share: one lane fewer than the cores this process may run on,
    // at least one.
    static DrawingWorkers& Shared();

    explicit DrawingWorkers(size_t lanes);
    ~DrawingWorkers();
    DrawingWorkers(const DrawingWorkers&) = delete;
    DrawingWorkers& operator=(const DrawingWorkers&) = delete;

    size_t Lanes() const { return threads_.size() + 1; }
    // Stops the threads and starts lanes − 1 new ones; not while Run is under way.
    void SetLanes(size_t lanes);

    // Runs task(0) … task(count − 1), each once, on the lanes; returns when all have ended. Tasks
    // must not call Run.
    void Run(size_t count, const std::function<void(size_t)>& task);

private:
    void Start(size_t lanes);
    void Stop();
    void Serve(uint64_t seen);  // seen: the last round begun before the thread
    void Drain();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t round_ = 0;  // counts the calls of Run that used the threads
    bool stop_ = false;
    const std::function<void(size_t)>* task_ = nullptr;
    size_t count_ = 0;
    size_t next_ = 0;     // the next task to take
    size_t waiting_ = 0;  // threads that have not finished this round
};

}  // namespace morvak
