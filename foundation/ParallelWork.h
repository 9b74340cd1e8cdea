#pragma once
// Work split into numbered parts, run on a few threads.

#include <cstddef>
#include <functional>

namespace morvak {

// The threads worth starting for parts of work: the machine's cores, at most cap, at least 1.
size_t WorkerThreads(size_t cap = 8);

// Runs work(part) for every part in [0, parts) on up to threads threads, the caller's among
// them; each thread takes the next part not yet taken. Returns when every part has run; when a
// part throws, no further part begins and the first exception is thrown again here.
void RunParallel(size_t parts, size_t threads, const std::function<void(size_t part)>& work);

}  // namespace morvak
