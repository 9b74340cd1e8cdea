#pragma once
// What the owner of a running print job holds besides its listener: a request to stop the job at
// the next item boundary (the item being printed is finished and settled, no further one is
// taken, a file output is completed with the items it has), and the job's end, once its thread
// has settled and freed everything of the job.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace morvak {

class PrintJobControl {
public:
    void RequestStop();
    bool StopRequested() const;
    // Waits ms milliseconds on the job's thread, less once a stop is requested.
    void Pause(int32_t ms);

    // The job's thread, as its last act.
    void MarkEnded();
    bool Ended() const;
    // Waits up to ms milliseconds for the end; whether it came.
    bool WaitForEnd(int32_t ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool ended_ = false;
};

}  // namespace morvak
