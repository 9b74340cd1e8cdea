// Serial-number takes on a "Flow.db" file: one process committing or previewing one number at a
// time, and 8 processes of 2 threads each sharing one store (4,000 numbers per iteration, taken
// 1, 2 or 3 at a time; the stored index must end 4,000 further on).
#include "data/DBFlowHelper.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The counts must divide evenly: each child takes 4,000 / 8 = 500 numbers and each of its threads
// 500 / 2 = 250. Any remainder from the integer divisions would never be taken, and the final
// index check would then fail.
constexpr int kProcesses = 8;
constexpr int kThreads = 2;
constexpr int kNumbers = 4000;

// A temporary database holding one flow, "F", which every benchmark below takes from.
struct Store {
    Store() : path(dir.filePath("Flow.db")), helper(path)
    {
        helper.EnsureTable(DBFlowHelper::kCreateTable);
        morvak::FlowNO flow;
        flow.FID = "F";
        flow.FDateFormat.clear();
        flow.FIndexType = 0;
        flow.FIndexMax = 99999999;
        flow.FIndexLength = 8;
        helper.InsertFlow(flow);
    }
    // Reads the stored index back. The multi-process benchmark compares it before and after each
    // iteration.
    int32_t Index()
    {
        morvak::FlowNO flow;
        helper.GetFlow("F", flow);
        return flow.FIndex;
    }

    // dir must stay declared before path and helper. Members are built in declaration order, and
    // the constructor's initialisers read dir through path.
    QTemporaryDir dir;
    QString path;
    DBFlowHelper helper;
};

void BM_CommittedTake(benchmark::State& state)
{
    Store store;
    QStringList texts;
    // true commits each number; BM_PreviewTake passes false for the same single-number take.
    for (auto _ : state)
        if (!store.helper.NextSerialNumber(true, "F", 1, texts)) state.SkipWithError("take failed");
    state.SetItemsProcessed(state.iterations());
}
// Measured in wall time, so time spent waiting on the database file counts, not only CPU.
BENCHMARK(BM_CommittedTake)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PreviewTake(benchmark::State& state)
{
    Store store;
    QStringList texts;
    for (auto _ : state)
        if (!store.helper.NextSerialNumber(false, "F", 1, texts)) state.SkipWithError("take failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreviewTake)->Unit(benchmark::kMicrosecond);

// One child process: kThreads threads take `numbers` committed numbers between them.
int TakeInChild(const QString& path, int numbers)
{
    // Each child opens its own helper on the shared file, and both of its threads take through
    // that one helper.
    DBFlowHelper store(path);
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread gets its own copy of the quota (250), counted down in the mutable lambda. ok
        // is shared, so one failure stops both threads.
        threads.emplace_back([&, left = numbers / kThreads]() mutable {
            for (int request = 0; left > 0 && ok; ++request) {
                QStringList texts;
                // Request sizes cycle 1, 2, 3 and are clipped to what is left. From 250, 123
                // requests leave 4, then 1, 2 and min(3, 1) = 1 finish at 0. texts is fresh for
                // each request, so its size is exactly that take.
                if (store.NextSerialNumber(true, "F", std::min(request % 3 + 1, left), texts))
                    left -= static_cast<int>(texts.size());
                else
                    ok = false;
            }
        });
    }
    // Both threads must be joined before returning, because they capture ok and store from this
    // frame.
    for (std::thread& thread : threads) thread.join();
    return ok ? 0 : 1;
}

void BM_CommittedTakes8Processes(benchmark::State& state)
{
    Store store;
    for (auto _ : state) {
        // Read every iteration, because the index keeps growing across iterations.
        const int32_t before = store.Index();
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t pid = fork();
            // _exit skips unwinding and exit handlers, so the child never destroys its copy of
            // Store or the temporary folder the parent still uses.
            if (pid == 0) _exit(TakeInChild(store.path, kNumbers / kProcesses));
            children.push_back(pid);
        }
        bool ok = true;
        for (const pid_t pid : children) {
            int status = 0;
            // ok is tested last, so every child is still reaped after one has failed.
            ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
        }
        // An ending index other than exactly 4,000 further on means numbers were lost or taken
        // twice.
        if (!ok || store.Index() != before + kNumbers) state.SkipWithError("numbers lost or taken twice");
    }
    state.SetItemsProcessed(state.iterations() * kNumbers);
}
// Fixed at 3 iterations, since each iteration forks 8 processes and takes 4,000 numbers.
BENCHMARK(BM_CommittedTakes8Processes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
