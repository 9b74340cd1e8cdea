// Takes committed serial numbers from one store with several threads and prints each text on a
// line: flow_taker <store file> <FID> <numbers> <threads>. Takes ask for 1, 2, 3, 1, … numbers.
// A failed take (the file stayed locked) is tried again; failures are counted on stderr.
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/DBFlowHelper.h"

namespace {

std::mutex outputMutex;
std::atomic<int> failures{0};

bool TakeAll(DBFlowHelper& store, const QString& id, int numbers)
{
    int request = 0;
    int failuresInRow = 0;
    while (numbers > 0) {
        const int count = std::min(request % 3 + 1, numbers);
        QStringList texts;
        if (!store.NextSerialNumber(true, id, count, texts)) {
            ++failures;
            if (++failuresInRow == 10) return false;
            continue;
        }
        failuresInRow = 0;
        ++request;
        numbers -= static_cast<int>(texts.size());
        std::lock_guard lock(outputMutex);
        for (const QString& text : texts) std::printf("%s\n", text.toUtf8().constData());
        if (texts.isEmpty()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: flow_taker <store file> <FID> <numbers> <threads>\n");
        return 2;
    }
    DBFlowHelper store(QString::fromLocal8Bit(argv[1]));
    const QString id = QString::fromLocal8Bit(argv[2]);
    const int numbers = std::atoi(argv[3]);
    const int threads = std::max(1, std::atoi(argv[4]));
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        const int share = numbers / threads + (i < numbers % threads ? 1 : 0);
        workers.emplace_back([&, share] {
            if (!TakeAll(store, id, share)) ok = false;
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::fflush(stdout);
    std::fprintf(stderr, "failures %d: %s\n", failures.load(), store.LastError().toUtf8().constData());
    return ok ? 0 : 1;
}
