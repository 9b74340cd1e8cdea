#include "foundation/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace morvak {

size_t WorkerThreads(size_t cap)
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(cap, 1));
}

void RunParallel(size_t parts, size_t threads, const std::function<void(size_t part)>& work)
{
    std::atomic<size_t> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    const auto run = [&] {
        try {
            for (size_t part = next++; part < parts; part = next++) work(part);
        } catch (...) {
            next = parts;  // no part is begun after a failure
            const std::lock_guard lock(failed);
            if (!failure) failure = std::current_exception();
        }
    };
    threads = std::clamp<size_t>(threads, 1, std::max<size_t>(parts, 1));
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) workers.emplace_back(run);
    run();
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace morvak
