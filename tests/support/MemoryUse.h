#pragma once
// Memory of one piece of work, two ways. RunInChild: the peak resident memory, in a child
// process, since getrusage's ru_maxrss is a high-water mark for the whole process; the work runs
// in a fork of the test, whose own peak starts at what it has resident. Under AddressSanitizer
// that figure includes the allocator's quarantine (up to 256 MB of freed blocks) and shadow
// memory, so it is an upper bound of what a normal build uses. LiveHeapBytes: the heap the
// program holds at one moment, without the allocator's caches or quarantine, for work that frees
// much more than it keeps.

#include <cstdint>
#include <functional>
#include <string>

namespace qdktest {

struct ChildRun {
    bool finished = false;     // the child ended by itself before the time-out
    int64_t peakGrowthKb = 0;  // its peak resident memory above its start
    std::string text;          // what the work returned
};

// Runs work in a forked child and reports its text and peak growth; the child is killed when it
// runs past timeoutMs.
ChildRun RunInChild(const std::function<std::string()>& work, int timeoutMs = 60000);

// Bytes handed out by the allocator and not yet given back (AddressSanitizer's count in a
// sanitized build, glibc's otherwise), in every thread of the process.
int64_t LiveHeapBytes();

}  // namespace qdktest
